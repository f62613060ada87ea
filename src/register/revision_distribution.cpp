/*
 * Serves the distribution details of one revision: it copies the issue lines into a work list,
 * writes changes to the project's tables and prepares a report over the list.
 * createDistributionList comes first, as distributionReport reads its rows. The list is a copy, so
 * deleteIssueLine removes a line from POPIS and leaves the list as it was.
 */
#include "register/revision_distribution.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "database/issue_type.h"
#include "database/revisions.h"

namespace korlith::documents {
table::Table createDistributionList(const Session& session, std::string_view drgNo) {
    const table::Table list = createWorkTable(session, "TMPIS2", POPIS::structure(), {byIssueDate});
    const std::string receipt = runningNumber(drgNo);
    const table::WriteLock batch(list);
    for (const table::Cursor& line : session.db().popis().rows(POPIS::POPIS, receipt))
        list.append(line);
    return list;
}

void deleteIssueLine(const Database& db, const table::Record& line) {
    table::Cursor stored = db.popis().cursor(POPIS::POPIS1);
    // The three fields joined form the key sought in POPIS1, so they must keep this order.
    if (stored.seekExact(line[POPIS::ISSUREF] + line[POPIS::DRGNO] + line[POPIS::NAMEREF]))
        stored.remove();
}

void setRevisionIssued(const Database& db, std::string_view drgNo, bool issued) {
    // Shared by both ways of finding the row gone: the search misses it, or it is deleted between
    // the search and the write, which raises RowGone.
    const Refusal missing("Sorry, Cannot Locate Revision (PopIV)", "Error");
    // An issue run cut short would otherwise undo the mark when it is taken back.
    recoverIssueRun(db);
    table::Cursor revision = findReceipt(db, runningNumber(drgNo));
    if (!revision)
        throw missing;
    try {
        changeRevision(db, revision, [&](table::Row& row) { row.set(POPIV::ISSUED, issued); });
    } catch (const table::RowGone&) {
        throw missing;
    }
}

// Treats a document deleted before or during the write just as setRevisionIssued treats a
// revision.
void setDocumentTitle(const Database& db, const DocumentKey& document, std::string_view title) {
    const Refusal missing("Sorry, Cannot Locate Document (PopIN)", "Error");
    table::Cursor row = findDocument(db, document);
    if (!row)
        throw missing;
    try {
        row.set(POPIN::DRGTITLE, title);
    } catch (const table::RowGone&) {
        throw missing;
    }
}

report::Job distributionReport(const Session& session, const table::Table& list,
                               const table::Record& revision) {
    report::Job job = reportJob(session, "PRNRDIST", list.cursor(byIssueDate));
    const DocumentKey document(revision);
    job.variables["MADEBY"] = document.madeBy();
    job.variables["CLIENTDRG"] = document.clientDrg();
    job.variables["REVNO"] = revision[POPIV::REVNO];
    job.variables["DRGNO"] = revision[POPIV::DRGNO];
    job.variables["DATERECD"] = revision[POPIV::DATERECD];
    job.variables["DRGTITLE"] = getTitleByDrgNo(session.db(), document);
    const Database& db = session.db();
    // The lookup refers to the session's database rather than holding it, so the job must be run
    // while the session lives.
    job.lookUps["GETDESCBYREF"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        const std::string designator = report::textArgument(arguments, 0);
        // The letter is turned into a CodeList directly, so "" or "RE" is refused before
        // designator[0] is read.
        if (designator.size() != 1)
            throw std::invalid_argument("a designator is one letter");
        return getDescByRef(db, CodeKey(CodeList(designator[0]), report::textArgument(arguments, 1)));
    };
    // Arguments go by position, so the layout must pass them in the order 0 to 3 read here.
    job.lookUps["ISSUETYPE"] = [](std::span<const table::Value> arguments) -> table::Value {
        return issueType({.fsCopies = report::argument<int64_t>(arguments, 0),
                          .fullSize = report::textArgument(arguments, 1),
                          .sdCopies = report::argument<int64_t>(arguments, 2),
                          .shotDown = report::textArgument(arguments, 3)});
    };
    return job;
}

} // namespace korlith::documents
