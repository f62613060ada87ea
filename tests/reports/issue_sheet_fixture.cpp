/*
 * Builds the small project on which the issue sheet tests run and turns finished sheets into text
 * that is easy to compare. The constructor opens a new project with reasons and companies; tests
 * then add documents and issues themselves or take the ready-made history. A sheet is built from
 * the options, and its page rows are written out as fields joined by bars.
 */
#include "reports/issue_sheet_fixture.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/locations.h"

#include <filesystem>

namespace korlith::test {

IssueSheetTest::IssueSheetTest() {
    // The same day is later passed to buildSheet, so the clock and the sheet agree on what today
    // is.
    clock.set(today);
    openNewProject(folder, "P1", "Harbour Bridge");
    copyLayouts();
    setDescByRef(db(), {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
    setDescByRef(db(), {CodeList::Reasons, "FI"}, "FOR INFORMATION");
    setDescByRef(db(), {CodeList::Reasons, "FL"}, "FILE");
    addCompany("ARCH", "Harbour Architects");
    addCompany("CLIENT", "Portside Development Corporation");
    addCompany("ENG", "Keel Structural Engineers");
    addCompany("QS", "Barrow Cost Consultants");
    // The one company hidden from the matrix; the history issues a document to it, so that tests
    // can see how a sheet treats it.
    addCompany("HIDE", "Internal Filing", true);
}

void IssueSheetTest::addCompany(std::string_view nameRef, std::string_view name, bool hidden) const {
    table::Row company(POPNM::structure());
    company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name).set(POPNM::HIDEONMTX, hidden);
    db().popnm().append(company);
}

void IssueSheetTest::addDocument(std::string_view clientDrg, std::string_view title) const {
    table::Row row(POPIN::structure());
    DocumentKey("ARCH", clientDrg).writeTo(row);
    // An empty title is replaced by one made from the number, such as "PLAN OF A-001", so
    // documents stay distinguishable without the test naming them.
    row.set(POPIN::DRGTITLE, title.empty() ? "PLAN OF " + std::string(clientDrg) : std::string(title))
        .set(POPIN::DRGSIZE, "A1");
    db().popin().append(row);
}

void IssueSheetTest::issue(std::string_view clientDrg, std::string_view revNo, std::string_view nameRef,
                           Date date, std::string_view drgRese, std::string_view batch, int64_t fsCopies,
                           std::string_view fullSize, int64_t sdCopies, std::string_view shotDown) {
    const std::string revision = std::string(clientDrg) + "/" + std::string(revNo);
    // A revision gets its number at its first issue and keeps it for later ones. The right side is
    // worked out before the new entry is inserted, so the first revision gets 1. In history(),
    // A-001 A, A-001 B, A-002 A and A-002 B get 1 to 4.
    if (!receipts_.contains(revision))
        receipts_[revision] = runningNumber(static_cast<int64_t>(receipts_.size() + 1));
    table::Row line(POPIS::structure());
    RevisionKey(DocumentKey("ARCH", clientDrg), revNo).writeTo(line);
    // DRGNO is shared by the lines of one revision, while ISSUREF goes up with each line and is
    // never repeated within a test.
    line.set(POPIS::DRGNO, receipts_[revision])
        .set(POPIS::ISSUREF, runningNumber(++serial_))
        .set(POPIS::NAMEREF, nameRef)
        .set(POPIS::ISSUDATE, date)
        .set(POPIS::DRGRESE, drgRese)
        .set(POPIS::BATCH, batch)
        .set(POPIS::FSCOPIES, fsCopies)
        .set(POPIS::FULLSIZE, fullSize)
        .set(POPIS::SDCOPIES, sdCopies)
        .set(POPIS::SHOTDOWN, shotDown);
    db().popis().append(line);
}

// Three issue dates a week apart, with uneven cover: A-003 is never issued, A-002 B goes to ENG
// alone, and A-001 B reaches ENG a week after CLIENT.
void IssueSheetTest::history() {
    addDocument("A-001", "GENERAL ARRANGEMENT");
    addDocument("A-002", "SECTIONS");
    addDocument("A-003", "DOOR SCHEDULE");
    issue("A-001", "A", "CLIENT", {2026, 3, 2}, "FI");
    issue("A-001", "A", "ENG", {2026, 3, 2}, "FI", "1", 2);
    issue("A-001", "B", "CLIENT", {2026, 3, 9}, "FC");
    issue("A-002", "A", "CLIENT", {2026, 3, 9}, "FC");
    issue("A-002", "A", "QS", {2026, 3, 9}, "FC", "1", 1, "A1", 1, "A3");
    issue("A-002", "A", "HIDE", {2026, 3, 9}, "FC");
    issue("A-002", "B", "ENG", {2026, 3, 16}, "FL", "1", 2);
    issue("A-001", "B", "ENG", {2026, 3, 16}, "FC", "2", -1);
}

reports::IssueSheetOptions IssueSheetTest::options() const {
    reports::IssueSheetOptions options = reports::loadIssueSheetOptions(db(), DateOrder::DayMonthYear);
    options.madeBy = companyRef("ARCH");
    return options;
}

reports::Sheet IssueSheetTest::build(const reports::IssueSheetOptions& options) const {
    // The result is dereferenced unchecked, so use this only with options for which a sheet is
    // built.
    return *reports::buildSheet(db(), options, today);
}

namespace {

// The last column is included: columns = 2 writes cols[0], cols[1] and cols[2] after the section's
// character and the reference. Recipient rows show the company, all others the document number.
std::string describe(const reports::Sheet& sheet, const reports::PageRow& row, int columns) {
    std::string text(1, static_cast<char>(row.section));
    text +=
        "|" + trim(row.section == reports::Section::Recipient ? sheet.nameRef(row) : sheet.clientDrg(row));
    for (int column = 0; column <= columns; ++column)
        text += "|" + trim(row.cols[column]);
    return text;
}

} // namespace

// Keeps the rows of the page that name no document or recipient too, so the layout of a whole page
// can be checked.
std::vector<std::string> IssueSheetTest::rowsOf(const reports::Sheet& sheet, int page, int columns) {
    std::vector<std::string> rows;
    for (const reports::PageRow& row : sheet.pages)
        if (row.pageNo == page)
            rows.push_back(describe(sheet, row, columns));
    return rows;
}

std::vector<std::string> IssueSheetTest::filledRowsOf(const reports::Sheet& sheet, int page,
                                                      reports::Section section, int columns) {
    std::vector<std::string> rows;
    // A negative index means that the row refers to nothing. One index of zero or more, document
    // or recipient, is enough to count as filled.
    for (const reports::PageRow& row : sheet.pages)
        if (row.pageNo == page && row.section == section && (row.document >= 0 || row.recipient >= 0))
            rows.push_back(describe(sheet, row, columns));
    return rows;
}

} // namespace korlith::test
