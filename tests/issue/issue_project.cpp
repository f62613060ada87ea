/*
 * Supplies issue tests with a project, its issue history and a ready set of work tables. The
 * constructor opens the project and stores reasons, sizes and the originator's company; tests then
 * add companies, documents, receipts and past lines before calling pick(), which ticks receipts
 * and opens the tables that the builder and the screens work on. Other methods turn those tables,
 * or the stored files, into short strings for comparison.
 */
#include "issue_project.h"

#include "core/pick_lists.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "support/project_rows.h"
#include "support/table_peer.h"

namespace korlith::test {

IssueProject::IssueProject() {
    clock.set(today);
    openNewProject("C:\\P1\\", "P1", "");

    const Database& db = this->db();
    setDescByRef(db, {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
    setCommentByRef(db, {CodeList::Reasons, "FC"},
                    "Issued for construction.%/C%%/N%Please destroy the last.");
    setNotesByRef(db, {CodeList::Reasons, "FC"}, "Return the receipt.");
    setDescByRef(db, {CodeList::Reasons, "FI"}, "FOR INFORMATION");
    setCommentByRef(db, {CodeList::Reasons, "FI"}, "For your information.");
    // Only A1 has a reduced size, A3. For A0 and A3 it is blank, and reduced copies of an A3
    // document come out as A3 too.
    for (const auto& [size, reduced] : {std::pair{"A0", ""}, {"A1", "A3"}, {"A3", ""}})
        writeCode(db, {CodeList::Sizes, size},
                  [&](table::Row& row) { row.set(POPPM::DESCRIP, size).set(POPPM::MAPPEDTO, reduced); });
    addCompany("ARCH", 0, 0);
}

void IssueProject::addCompany(std::string_view nameRef, int64_t fsCopies, int64_t sdCopies, bool finished,
                              std::string_view email) const {
    table::Row company = db().popnm().blankRow();
    company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, std::string(nameRef) + " LTD");
    company.set(POPNM::FSCOPIES, fsCopies).set(POPNM::SDCOPIES, sdCopies).set(POPNM::FINISHED, finished);
    company.set(POPNM::EMAIL, email);
    db().popnm().append(company);
}

void IssueProject::addDocument(const DocumentKey& document, std::string_view size) const {
    addDocumentRow(db(), document, "PLAN " + document.clientDrg(), size);
}

std::string IssueProject::receive(const DocumentKey& document, std::string_view revNo, Date received,
                                  std::string_view drgRese) const {
    return receiveRevision(db(), RevisionKey(document, revNo), received, drgRese);
}

void IssueProject::addLine(std::string_view drgNo, std::string_view nameRef, std::string_view drgRese) const {
    // The number may be given short, as "1", or padded, as receive() answers it; runningNumber
    // brings both to the form the index holds.
    const table::Cursor revision = db().popiv().find(POPIV::POPIV2, runningNumber(drgNo));
    table::Row line = db().popis().blankRow();
    line.takeFrom(revision);
    // The revision's fields are taken first and these set afterwards, so the line's own values
    // stand. Each line gets transmittal 1, the same date and one copy; the history varies only in
    // receipt, recipient and reason.
    line.set(POPIS::ISSUREF, runningNumber(1)).set(POPIS::NAMEREF, nameRef).set(POPIS::DRGRESE, drgRese);
    line.set(POPIS::ISSUDATE, Date(2026, 1, 1)).set(POPIS::FSCOPIES, 1);
    db().popis().append(line);
}

void IssueProject::pick(const std::vector<std::string>& drgNos) {
    // The old handles are dropped before the work tables are made again, so no tick is carried
    // over from an earlier pick.
    tables = {};
    const table::Table pickList = createIssueTables(session);
    for (const std::string& drgNo : drgNos) {
        const table::Cursor revision = db().popiv().find(POPIV::POPIV2, runningNumber(drgNo));
        table::Row row = pickList.blankRow();
        row.takeFrom(revision).set(POPIS::FLAG, true);
        pickList.append(row);
    }
    tables = issue::openIssueTables(session);
}

std::vector<std::string> IssueProject::transmittals() const {
    std::vector<std::string> rows;
    for (const table::Cursor& row : tables.transmittals.rows(issue::TMPIS))
        rows.push_back(row.trimmed(POPTR::NAMEREF) + " " + row[POPTR::DRGRESE]);
    return rows;
}

std::vector<std::string> IssueProject::lines() const {
    std::vector<std::string> rows;
    // Rows come in the order of TMPIS2 and not as they were added, so expected lists must be
    // written in that order.
    for (const table::Cursor& row : tables.lines.rows(TMPIS2))
        rows.push_back(row.trimmed(POPIS::NAMEREF) + " " + row.trimmed(POPIS::CLIENTDRG) + " " +
                       row.trimmed(POPIS::REVNO) + " " + row[POPIS::DRGRESE] + " " +
                       issueType(Copies::of(row)));
    return rows;
}

// Makes the three work tables directly through the given engine, without a session, so a test can
// pick in a temporary folder of its own. Lines and transmittals start empty.
issue::IssueTables pickAtWorkstation(table::Engine& engine, const Database& project,
                                     const std::string& tempDir, const std::vector<std::string>& drgNos) {
    issue::IssueTables work;
    work.pickList =
        engine.create(tablePath(tempDir, "TMPIS1"), POPIS::structure(), {TMPIS1}, table::Sharing::Work);
    work.lines =
        engine.create(tablePath(tempDir, "TMPIS2"), POPIS::structure(), {TMPIS2}, table::Sharing::Work);
    work.transmittals =
        engine.create(tablePath(tempDir, "TMPIS"), POPTR::structure(), {issue::TMPIS}, table::Sharing::Work);
    for (const std::string& drgNo : drgNos) {
        table::Row row = work.pickList.blankRow();
        row.takeFrom(findReceipt(project, drgNo)).set(POPIS::FLAG, true);
        work.pickList.append(row);
    }
    return work;
}

std::vector<std::string> IssueProject::readByPeer(std::string_view table, std::string_view fields) const {
    // The folder must stay the one the constructor opens.
    return dbfreadRows(files, tablePath("C:\\P1\\", table), fields);
}

} // namespace korlith::test
