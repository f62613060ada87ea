#include "database/issue_journal.h"

#include "database/document_lookups.h"
#include "database/revisions.h"
#include "database/tables.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

// One line a value: "T" and a serial, or "R" and a receipt number, each as stored, blanks and all.
constexpr char serialMark = 'T', receiptMark = 'R';

struct IssueJournal {
    std::vector<std::string> issuRefs, drgNos;
};

IssueJournal readJournal(std::string_view bytes) {
    IssueJournal journal;
    for (const std::string& line : split(bytes, '\n')) {
        if (line.empty())
            continue;
        if (line.front() == serialMark)
            journal.issuRefs.push_back(line.substr(1));
        else if (line.front() == receiptMark)
            journal.drgNos.push_back(line.substr(1));
    }
    return journal;
}

} // namespace

std::string issueJournalPath(std::string_view folder) {
    return std::string(folder) + "ISSUERUN.JNL";
}

void writeIssueJournal(const Database& db, const std::vector<std::string>& issuRefs,
                       const std::vector<std::string>& drgNos) {
    std::string bytes;
    for (const std::string& issuRef : issuRefs)
        bytes += serialMark + issuRef + '\n';
    for (const std::string& drgNo : drgNos)
        bytes += receiptMark + drgNo + '\n';
    os::Replacement note(db.engine().files(), issueJournalPath(db.folder()));
    note.append(bytes);
    note.commit();
}

void eraseIssueJournal(const Database& db) {
    db.engine().files().erase(issueJournalPath(db.folder()));
}

bool takeBackInterruptedIssue(const Database& db) {
    const os::FileSystem& files = db.engine().files();
    const std::string path = issueJournalPath(db.folder());
    if (!files.fileExists(path))
        return false;
    const IssueJournal journal = readJournal(files.read(path));
    for (const std::string& issuRef : journal.issuRefs) {
        for (table::Cursor& line : db.popis().rows(POPIS::POPIS1, issuRef))
            line.remove();
        for (table::Cursor& transmittal : db.poptr().rows(POPTR::POPTR, issuRef))
            transmittal.remove();
    }
    // A revision stays issued while any line of another transmittal still carries it.
    for (const std::string& drgNo : journal.drgNos) {
        table::Cursor revision = findReceipt(db, drgNo);
        if (revision && revision[POPIV::ISSUED] && !db.popis().find(POPIS::POPIS, drgNo))
            changeRevision(db, revision, [](table::Row& row) { row.set(POPIV::ISSUED, false); });
    }
    for (const table::Table& table : {db.poptr(), db.popis(), db.popiv(), db.popin()})
        table.sync();
    eraseIssueJournal(db);
    return true;
}

bool recoverIssueRun(const Database& db) {
    if (!db.engine().files().fileExists(issueJournalPath(db.folder())))
        return false;
    const table::WriteLock lock({db.popin(), db.popiv(), db.popis(), db.popnm(), db.poptr()});
    return takeBackInterruptedIssue(db);
}

} // namespace korlith
