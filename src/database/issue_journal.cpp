/*
 * Keeps the note that lets a half-stored issue run be undone. A run calls writeIssueJournal()
 * before its first row and settleIssueJournal() after its last; a note still there later means
 * that the run did not finish. Taking back can itself be interrupted and started again, because
 * the note goes last and rows already removed or unmarked are simply passed over.
 */
#include "database/issue_journal.h"

#include "database/document_lookups.h"
#include "database/revisions.h"
#include "database/tables.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

// One line a value: "T" and a serial, or "R" and a receipt number, each as stored: eight characters.
constexpr char serialMark = 'T', receiptMark = 'R';

// The values without their marks, at their full eight characters.
struct IssueJournal {
    std::vector<std::string> issuRefs, drgNos;
};

/// A stored running number: eight characters, digits after any leading blanks.
bool isRunningNumber(std::string_view value) {
    // The digits must reach the end of the value: "     123" passes, "123     " does not.
    const std::string digits = trim(value);
    return value.size() == size_t(POPTR::ISSUREF.width()) && !digits.empty() && value.ends_with(digits) &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The note's values; an Error, and nothing taken back, for a note that is not wholly one.
IssueJournal readJournal(std::string_view bytes, const std::string& path) {
    IssueJournal journal;
    // The line end that closes the note yields one empty piece, which is skipped.
    for (std::string line : split(bytes, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::string value = line.substr(1);
        if ((line.front() != serialMark && line.front() != receiptMark) || !isRunningNumber(value))
            throw Error("The note " + path + " that an issue run left is damaged (\"" + line +
                        "\"), so what that run stored has not been taken back. Remove the note once the "
                        "transmittals it names have been checked.");
        (line.front() == serialMark ? journal.issuRefs : journal.drgNos).push_back(value);
    }
    return journal;
}

} // namespace

std::string issueJournalPath(std::string_view folder) {
    // The name is appended as it is, so the folder has to end in its separator, as
    // Database::folder() does.
    return std::string(folder) + issueJournalName;
}

void writeIssueJournal(const Database& db, const std::vector<std::string>& issuRefs,
                       const std::vector<std::string>& drgNos) {
    // Serial "     123" gives the line "T     123". Values must come in their stored form, since
    // readJournal() refuses a note with any other.
    std::string bytes;
    for (const std::string& issuRef : issuRefs)
        bytes += serialMark + issuRef + '\n';
    for (const std::string& drgNo : drgNos)
        bytes += receiptMark + drgNo + '\n';
    os::Replacement note(db.engine().files(), issueJournalPath(db.folder()));
    note.append(bytes);
    note.commit();
}

void settleIssueJournal(const Database& db) {
    // The tables come before the erasing. If the note went first and the process or machine then
    // stopped, rows could be on the disk in part with nothing left to name them.
    for (const table::Table& table : {db.poptr(), db.popis(), db.popiv(), db.popin()})
        table.sync();
    db.engine().files().erase(issueJournalPath(db.folder()));
}

bool takeBackInterruptedIssue(const Database& db) {
    const os::FileSystem& files = db.engine().files();
    const std::string path = issueJournalPath(db.folder());
    if (!files.fileExists(path))
        return false;
    // The whole note is checked before the first row is touched, so a damaged one changes nothing.
    const IssueJournal journal = readJournal(files.read(path), path);
    for (const std::string& issuRef : journal.issuRefs) {
        for (table::Cursor& line : db.popis().rows(POPIS::POPIS1, issuRef)) {
            // Only a row with exactly the noted serial is removed, whatever else the search brings
            // up.
            if (line[POPIS::ISSUREF] == issuRef)
                line.remove();
        }
        for (table::Cursor& transmittal : db.poptr().rows(POPTR::POPTR, issuRef)) {
            if (transmittal[POPTR::ISSUREF] == issuRef)
                transmittal.remove();
        }
    }
    // The note names only revisions that were awaiting issue when the run began.
    for (const std::string& drgNo : journal.drgNos) {
        table::Cursor revision = findReceipt(db, drgNo);
        // A revision that is missing or was never marked before the run ended needs no change.
        if (revision && revision[POPIV::ISSUED])
            changeRevision(db, revision, [](table::Row& row) { row.set(POPIV::ISSUED, false); });
    }
    // Also erases the note, and must stay last: until then another attempt can begin from it.
    settleIssueJournal(db);
    return true;
}

bool recoverIssueRun(const Database& db) {
    // Looks before locking, so that the usual case without a note takes no lock.
    // takeBackInterruptedIssue() looks again under the lock, as another process may have settled
    // the note meanwhile.
    if (!db.engine().files().fileExists(issueJournalPath(db.folder())))
        return false;
    const table::WriteLock lock({db.popin(), db.popiv(), db.popis(), db.popnm(), db.poptr()});
    return takeBackInterruptedIssue(db);
}

} // namespace korlith
