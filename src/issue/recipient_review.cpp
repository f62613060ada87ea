/*
 * Edits a pending distribution in the work tables before it is issued. A recipient is one row in
 * TMPIS plus its lines in TMPIS2, tied together only by NAMEREF, so a change to a recipient's
 * reason, batch or date is written to both tables. New lines are made from the ticked rows of the
 * pick list. The lists and the report at the end read the same tables and leave them as they are.
 */
#include "issue/recipient_review.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_type.h"
#include "platform/base/text.h"

namespace korlith::issue {

namespace {

// The order is added only when the table lacks it, so opening the same work table again for
// another screen does no harm to an order already there.
table::Table withOrder(table::Table table, const table::Order& order) {
    if (!table.hasOrder(order))
        table.addOrder(order);
    return table;
}

/// Changes every line of the recipient.
void changeLines(const table::Table& lines, std::string_view nameRef,
                 const std::function<void(table::Row&)>& change) {
    // The walk follows TMPIS2, which is searched by the recipient's reference, so `change` must
    // leave NAMEREF alone; otherwise the row would move within the order being walked.
    for (table::Cursor& line : lines.rows(TMPIS2, companyRef(nameRef)))
        line.update(change);
}

} // namespace

IssueTables reviewTables(const Session& session) {
    return {.pickList = withOrder(openWorkTable(session, "TMPIS1"), TMPIS1),
            .transmittals = withOrder(openWorkTable(session, "TMPIS"), TMPIS),
            .lines = withOrder(openWorkTable(session, "TMPIS2"), TMPIS2)};
}

std::string documentList(const Database& db, const table::Table& lines, std::string_view nameRef) {
    std::string list;
    // The fields are read untrimmed and the issue type is asked for in its fixed form, which keeps
    // the columns under one another from line to line.
    for (const table::Cursor& line : lines.rows(TMPIS2, companyRef(nameRef)))
        list += line[POPIS::MADEBY] + " " + line[POPIS::CLIENTDRG] + " Rev:" + line[POPIS::REVNO] + " " +
                issueType(db, Copies::of(line), line[POPIS::DRGRESE], IssueTypeForm::Fixed) + CRLF;
    return list;
}

void setRecipientReason(const Database& db, const IssueTables& tables, const table::Cursor& transmittal,
                        std::string_view drgRese) {
    const std::string code = paddedCode(drgRese);
    // The code is not refused here when it is unknown: the row then reads as blank, which empties
    // the comment and notes below. checkReasons() is what stops such a code later.
    const table::Cursor reason = findCode(db, {CodeList::Reasons, code});
    // The caller's cursor is const, so the update goes through a copy standing on the same row.
    table::Cursor row = transmittal;
    row.update([&](table::Row& values) {
        values.set(POPTR::DRGRESE, code)
            .set(POPTR::COMMENT, reason[POPPM::COMMENT])
            .set(POPTR::NOTES, reason[POPPM::NOTES]);
    });
    // Overwrites the reason on lines that had been given a different one of their own.
    changeLines(tables.lines, transmittal[POPTR::NAMEREF],
                [&](table::Row& line) { line.set(POPIS::DRGRESE, code); });
}

void setRecipientBatch(const IssueTables& tables, const table::Cursor& transmittal, std::string_view batch) {
    table::Cursor row = transmittal;
    row.set(POPTR::BATCH, batch);
    // Lines made later take the letter from the transmittal row, so both places must be written to
    // keep old and new lines alike.
    changeLines(tables.lines, transmittal[POPTR::NAMEREF],
                [&](table::Row& line) { line.set(POPIS::BATCH, batch); });
}

void setRecipientIssueDate(const IssueTables& tables, const table::Cursor& transmittal, Date issuDate) {
    table::Cursor row = transmittal;
    row.set(POPTR::ISSUDATE, issuDate);
    changeLines(tables.lines, transmittal[POPTR::NAMEREF],
                [&](table::Row& line) { line.set(POPIS::ISSUDATE, issuDate); });
}

void deleteLines(const table::Table& lines, std::string_view nameRef) {
    for (table::Cursor& line : lines.rows(TMPIS2, companyRef(nameRef)))
        line.remove();
}

void deleteRecipient(const IssueTables& tables, const table::Cursor& transmittal) {
    // The lines go first, while the transmittal row is still there to supply the reference they
    // are found by.
    deleteLines(tables.lines, transmittal[POPTR::NAMEREF]);
    table::Cursor row = transmittal;
    row.remove();
}

void deleteAllRecipients(const IssueTables& tables) {
    // Walks the whole of TMPIS2 instead of going recipient by recipient, so lines whose recipient
    // has no transmittal row are removed as well.
    for (table::Cursor& line : tables.lines.rows(TMPIS2))
        line.remove();
    for (table::Cursor& transmittal : tables.transmittals.rows(TMPIS))
        transmittal.remove();
}

// Lines the recipient already has are neither looked for nor replaced, so a second call doubles
// them unless deleteLines() comes first. With three rows in the pick list and two ticked, it
// appends two lines and answers 2.
int makeLines(const Database& db, const IssueTables& tables, const table::Record& transmittal) {
    int made = 0;
    for (const table::Cursor& pick : tables.pickList.rows(TMPIS1)) {
        if (!pick[POPIS::FLAG])
            continue;
        table::Row line = tables.lines.blankRow();
        line.set(POPIS::ISSUDATE, transmittal[POPTR::ISSUDATE])
            .set(POPIS::NAMEREF, transmittal[POPTR::NAMEREF])
            .set(POPIS::DRGRESE, transmittal[POPTR::DRGRESE])
            .set(POPIS::BATCH, transmittal[POPTR::BATCH]);
        RevisionKey(pick).writeTo(line);
        line.set(POPIS::DRGNO, pick[POPIS::DRGNO]);
        // The line is the only argument that names the recipient, so NAMEREF has to be set before
        // this call for the recipient's defaults to be found.
        setIssueType(db, DocumentKey(pick), line);
        tables.lines.append(line);
        ++made;
    }
    return made;
}

void checkReasons(const Database& db, const table::Table& transmittals) {
    std::vector<std::string> noted;
    for (const table::Cursor& transmittal : transmittals.rows(TMPIS)) {
        const std::string code = transmittal[POPTR::DRGRESE];
        // Gathers the references first and refuses once after the walk, so the user sees all the
        // recipients to correct in one message.
        if (isBlank(code) || !codeExists(db, {CodeList::Reasons, code}))
            noted.push_back(transmittal.trimmed(POPTR::NAMEREF));
    }
    if (!noted.empty())
        throw Refusal(std::string("Some Problems were noted with the following Recipients:") + CRLF +
                          join(noted, ", ") + CRLF + CRLF + "* Invalid or Empty Reason for Issue " + CRLF,
                      "Sorry - Check your recipient list");
}

bool isRecipient(const table::Table& transmittals, std::string_view nameRef) {
    // Asks for an exact match, so a reference that merely begins another one does not count as
    // present.
    return transmittals.cursor(TMPIS).seekExact(companyRef(nameRef));
}

// Does not look whether the reference is already pending; isRecipient() answers that and belongs
// before this call.
void addRecipient(const Database& db, const IssueTables& tables, std::string_view nameRef,
                  std::string_view drgRese, Date issuDate) {
    const std::string code = paddedCode(drgRese);
    const table::Cursor reason = findCode(db, {CodeList::Reasons, code});
    // The batch letter is not set here, so it keeps the blank row's value, and makeLines() copies
    // the same value to the lines.
    table::Row transmittal = tables.transmittals.blankRow();
    transmittal.set(POPTR::ISSUDATE, issuDate)
        .set(POPTR::NAMEREF, companyRef(nameRef))
        .set(POPTR::DRGRESE, code)
        .set(POPTR::COMMENT, reason[POPPM::COMMENT])
        .set(POPTR::NOTES, reason[POPPM::NOTES]);
    tables.transmittals.append(transmittal);
    // Works from the row in memory, which already holds the date, reference and reason that the
    // lines copy.
    makeLines(db, tables, transmittal);
}

std::string recipientList(const table::Table& transmittals) {
    std::string list;
    for (const table::Cursor& transmittal : transmittals.rows(TMPIS))
        list += transmittal[POPTR::NAMEREF] + "  " + transmittal[POPTR::DRGRESE] + CRLF;
    return list;
}

report::Job distributionListReport(const Session& session, const IssueTables& tables) {
    const table::Table list = createWorkTable(session, "TMPIS3", POPIS::structure());
    for (const table::Cursor& pick : tables.pickList.rows(TMPIS1))
        if (pick[POPIS::FLAG])
            list.append(pick);
    for (const table::Cursor& transmittal : tables.transmittals.rows(TMPIS)) {
        // Only two fields are filled, so these rows have no originator or document number, which
        // sets them apart from the document rows above.
        table::Row recipient = list.blankRow();
        recipient.set(POPIS::NAMEREF, transmittal[POPTR::NAMEREF])
            .set(POPIS::DRGRESE, transmittal[POPTR::DRGRESE]);
        list.append(recipient);
    }

    // No order is given, so the report reads the rows as they were appended: documents first, then
    // recipients.
    report::Job job = reportJob(session, "DISTLIST", list.cursor());
    const Database& db = session.db();
    job.lookUps["GETTITLEBYDOCNO"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return getTitleByDocNo(db, report::textArgument(arguments, 0));
    };
    job.lookUps["GETREASON"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return getDescByRef(db, {CodeList::Reasons, report::textArgument(arguments, 0)});
    };
    // Captures its own copy of the table object, so the look-up does not depend on `tables` after
    // this function returns. The lines are counted when the report asks, by walking them.
    job.lookUps["LINESFOR"] = [lines =
                                   tables.lines](std::span<const table::Value> arguments) -> table::Value {
        int64_t count = 0;
        for ([[maybe_unused]] const table::Cursor& line :
             lines.rows(TMPIS2, companyRef(report::textArgument(arguments, 0))))
            ++count;
        return count;
    };
    return job;
}

} // namespace korlith::issue
