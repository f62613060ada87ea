#include "issue/issue_run.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "database/revisions.h"
#include "database/running_numbers.h"
#include "platform/base/text.h"

#include <set>

namespace korlith::issue {

namespace {

std::string rebuildAdvice() {
    return std::string(CRLF) + CRLF + "Nothing has been issued. Please build the distribution again.";
}

/// Refuses the run when what a pending row names is no longer as the distribution found it.
void checkStillThere(const Database& db, const IssueTables& tables) {
    std::set<std::string> recipients;
    const auto checkRecipient = [&](const std::string& nameRef) {
        if (recipients.contains(nameRef))
            return;
        if (!findCompany(db, nameRef))
            throw Refusal("The company " + trimRight(nameRef) +
                              " has been deleted or re-referenced at another workstation since this "
                              "distribution was built." +
                              rebuildAdvice(),
                          "Problem");
        recipients.insert(nameRef);
    };
    for (const table::Cursor& transmittal : tables.transmittals.rows(TMPIS))
        checkRecipient(transmittal[POPTR::NAMEREF]);
    for (const table::Cursor& line : tables.lines.rows(TMPIS2)) {
        checkRecipient(line[POPIS::NAMEREF]);
        const table::Cursor revision = findReceipt(db, line[POPIS::DRGNO]);
        if (!revision || RevisionKey(revision) != RevisionKey(line))
            throw Refusal(
                "Revision " + line.trimmed(POPIS::REVNO) + " of " + line.trimmed(POPIS::MADEBY) + " " +
                    line.trimmed(POPIS::CLIENTDRG) +
                    " has been deleted or renumbered at another workstation since this distribution "
                    "was built." +
                    rebuildAdvice(),
                "Problem");
    }
}

bool hasCopies(const table::Record& line) {
    return line[POPIS::FSCOPIES] != 0 || line[POPIS::SDCOPIES] != 0;
}

/// Gives each pending transmittal and its lines their numbers, and drops the lines without copies.
std::vector<IssuedTransmittal> number(const Database& db, const IssueTables& tables,
                                      const Progress& progress) {
    std::vector<IssuedTransmittal> numbered;
    int64_t serial = leadingNumber(nextSerialNumber(db));
    for (table::Cursor& transmittal : tables.transmittals.rows(TMPIS)) {
        const std::string nameRef = transmittal[POPTR::NAMEREF];
        progress(nameRef);
        const IssuedTransmittal issued{nameRef, runningNumber(serial++), nextRecipientNumber(db, nameRef)};
        progress("Creating Transmital For:" + nameRef);
        transmittal.update([&](table::Row& row) {
            row.set(POPTR::ISSUREF, issued.issuRef).set(POPTR::MCINO, issued.mciNo);
        });
        const std::string reason = transmittal[POPTR::DRGRESE];
        const bool asIncoming = isIncomingReason(db, reason);
        for (table::Cursor& line : tables.lines.rows(TMPIS2, nameRef)) {
            if (!hasCopies(line)) {
                line.remove();
                continue;
            }
            line.update([&](table::Row& row) {
                row.set(POPIS::ISSUREF, issued.issuRef).set(POPIS::MCINO, issued.mciNo);
                if (asIncoming && row[POPIS::DRGRESE] == reason)
                    row.set(POPIS::DRGRESE, getReseByDocNo(db, row[POPIS::DRGNO]));
            });
        }
        numbered.push_back(issued);
    }
    // A line whose recipient the review took off has no transmittal to go on.
    for (table::Cursor& line : tables.lines.rows(TMPIS2)) {
        if (isBlank(line[POPIS::ISSUREF]))
            line.remove();
    }
    return numbered;
}

/// What a run has stored so far, so that a failure part of the way can take it back.
struct Stored {
    table::RowNumber transmittals = 0, lines = 0;
    std::vector<std::string> issuedDrgNos;
};

/// The receipt numbers of the lines' revisions that are not marked issued yet.
std::vector<std::string> awaitingIssue(const Database& db, const table::Table& lines) {
    std::set<std::string> drgNos;
    for (const table::Cursor& line : lines.rows())
        drgNos.insert(line[POPIS::DRGNO]);
    std::vector<std::string> awaiting;
    for (const std::string& drgNo : drgNos) {
        const table::Cursor revision = findReceipt(db, drgNo);
        if (revision && !revision[POPIV::ISSUED])
            awaiting.push_back(drgNo);
    }
    return awaiting;
}

void markIssued(const Database& db, const std::vector<std::string>& drgNos, Stored& stored) {
    for (const std::string& drgNo : drgNos) {
        table::Cursor revision = findReceipt(db, drgNo);
        changeRevision(db, revision, [](table::Row& row) { row.set(POPIV::ISSUED, true); });
        stored.issuedDrgNos.push_back(drgNo);
    }
}

/// Removes the rows appended after the first `kept` rows.
void removeAppended(const table::Table& table, table::RowNumber kept) {
    table::Cursor row = table.cursor();
    for (table::RowNumber number = table.rowCount(); number > kept; --number) {
        if (row.goTo(number))
            row.remove();
    }
}

/// Takes back what a run that failed while storing had stored: its serials and numbers are free again and
/// its revisions still await issue.
void takeBack(const Database& db, const Stored& stored) {
    for (const std::string& drgNo : stored.issuedDrgNos) {
        table::Cursor revision = findReceipt(db, drgNo);
        if (revision)
            changeRevision(db, revision, [](table::Row& row) { row.set(POPIV::ISSUED, false); });
    }
    removeAppended(db.popis(), stored.lines);
    removeAppended(db.poptr(), stored.transmittals);
}

/// Runs one output; a failure is shown and the run goes on.
template <typename Step>
void output(TransmittalOutputs& outputs, Step&& step) {
    try {
        step();
    } catch (const Error& failure) {
        outputs.failed(failure);
    }
}

void sendOut(const Database& db, const std::vector<IssuedTransmittal>& issued, const IssueRunChoices& choices,
             TransmittalOutputs& outputs, const Progress& progress) {
    progress("Printing Transmittals");
    if (choices.print)
        output(outputs, [&] { outputs.choosePrinter(); });
    for (const IssuedTransmittal& transmittal : issued) {
        if (choices.print) {
            progress("Printing Transmittal :" + transmittal.issuRef);
            output(outputs, [&] { outputs.print(transmittal.issuRef); });
        }
        if (!choices.email)
            continue;
        // A recipient without an address, or without a row, is passed over without a word.
        const table::Cursor recipient = findCompany(db, transmittal.nameRef);
        if (!recipient || isBlank(recipient[POPNM::EMAIL]))
            continue;
        output(outputs, [&] {
            progress("Creating HTML Transmittal :" + transmittal.issuRef);
            const std::string page = outputs.writePage(transmittal.issuRef);
            progress("Sending Transmittal :" + transmittal.issuRef);
            outputs.mail(page, recipient.trimmed(POPNM::EMAIL), trimRight(transmittal.mciNo));
        });
    }
}

} // namespace

IssueRunResult runIssue(const Database& db, const IssueTables& tables, const IssueRunChoices& choices,
                        TransmittalOutputs& outputs, const Progress& progress) {
    IssueRunResult result;
    {
        // POPNM too, so that no recipient can go between the check and the storing.
        const table::WriteLock lock({db.popin(), db.popiv(), db.popis(), db.popnm(), db.poptr()});
        // A run whose process ended while it stored is taken back first, freeing its numbers.
        try {
            takeBackInterruptedIssue(db);
        } catch (const Error& failure) {
            throw Error(std::string(failure.what()) + CRLF + CRLF + "Nothing has been issued.");
        }
        checkStillThere(db, tables);
        result.transmittals = number(db, tables, progress);
        Stored stored{db.poptr().rowCount(), db.popis().rowCount(), {}};
        std::vector<std::string> issuRefs;
        for (const IssuedTransmittal& transmittal : result.transmittals)
            issuRefs.push_back(transmittal.issuRef);
        const std::vector<std::string> awaiting = awaitingIssue(db, tables.lines);
        try {
            writeIssueJournal(db, issuRefs, awaiting);
            progress("Making Transmittals Permanent");
            db.poptr().appendFrom(tables.transmittals);
            progress("Making Transmittals Details Permanent");
            db.popis().appendFrom(tables.lines);
            progress("Updating System...");
            markIssued(db, awaiting, stored);
            // On the disk before the lock goes, so that a write that cannot be completed is still taken
            // back here.
            settleIssueJournal(db);
        } catch (const Error& failure) {
            try {
                takeBack(db, stored);
                settleIssueJournal(db);
            } catch (const Error&) {
                // What could not be taken back the message below still covers: nothing was sent, and the
                // note left in the project folder has the next run take it back.
            }
            throw Error(std::string(failure.what()) + CRLF + CRLF +
                        "Nothing has been issued. Please try again when the problem is put right.");
        }
    }
    std::vector<std::string> serials;
    for (const IssuedTransmittal& transmittal : result.transmittals)
        serials.push_back(trim(transmittal.issuRef));
    result.copyShopTransList = join(serials, ", ");
    if (!result.transmittals.empty()) {
        const table::Cursor first = db.popis().find(POPIS::POPIS1, result.transmittals.back().issuRef);
        result.autoMadeBy = first[POPIS::MADEBY];
        result.autoIssuDate = first[POPIS::ISSUDATE];
    }

    sendOut(db, result.transmittals, choices, outputs, progress);
    return result;
}

} // namespace korlith::issue
