/*
 * Prepares a project with a fixed day, code lists and two companies, and lets the screen tests
 * write rows and read them back without going through a form. The readers turn table rows into
 * short strings, so a test can compare what a screen stored with what its grid shows.
 */
#include "register_project.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "register/screens.h"
#include "support/project_rows.h"

namespace korlith::test {

RegisterProject::RegisterProject() {
    // Set before the project is opened, so that anything the opening takes from the clock already
    // has the fixed day.
    clock.set(today);
    openNewProject("C:\\P1\\", "P1", "");
    session.task.date = today;
    documents::addScreens(screens);

    const Database& db = this->db();
    for (const auto& [list, code, description] :
         std::initializer_list<std::tuple<CodeList, const char*, const char*>>{
             {CodeList::Reasons, "FC", "FOR CONSTRUCTION"},
             {CodeList::Reasons, "FI", "FOR INFORMATION"},
             {CodeList::Statuses, "A", "APPROVED"},
             {CodeList::Statuses, "B", "COMMENTS"},
             {CodeList::Sizes, "A1", "A1 SHEET"},
             {CodeList::Sizes, "A3", "A3 SHEET"}})
        setDescByRef(db, {list, code}, description);
    // The label of the incoming number. The receipt form shows its TransNo box only while this
    // text is there.
    setDescByRef(db, "0TR", "Trans No.");
    // Both keys are written out to eight characters, the same form in which addLine is given them.
    for (const auto& [nameRef, name] : {std::pair{"ARCH    ", "ARCHITECTS"}, {"ENG     ", "ENGINEERS"}}) {
        table::Row company = db.popnm().blankRow();
        company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name);
        db.popnm().append(company);
    }
}

void RegisterProject::addDocument(const DocumentKey& document, std::string_view title,
                                  std::string_view size) const {
    addDocumentRow(db(), document, title, size);
}

std::string RegisterProject::receive(const DocumentKey& document, std::string_view revNo, Date received,
                                     std::string_view drgRese) const {
    return receiveRevision(db(), RevisionKey(document, revNo), received, drgRese);
}

void RegisterProject::addLine(std::string_view drgNo, std::string_view nameRef) const {
    const table::Cursor revision = db().popiv().find(POPIV::POPIV2, runningNumber(drgNo));
    table::Row line = db().popis().blankRow();
    line.takeFrom(revision);
    // The line goes under issue number 1 whatever the revision, and no transmittal is added. That
    // is enough for the revision to count as issued to somebody when its deletion is tried.
    line.set(POPIS::ISSUREF, runningNumber(1)).set(POPIS::NAMEREF, nameRef).set(POPIS::ISSUDATE, today);
    db().popis().append(line);
}

std::vector<std::string> RegisterProject::revisions() const {
    std::vector<std::string> rows;
    // The receipt number is trimmed but REVNO keeps its stored width of three, so revision A reads
    // as "A  " and a change in padding would fail the comparison.
    for (const table::Cursor& row : db().popiv().rows(POPIV::POPIV2))
        rows.push_back(trim(row[POPIV::DRGNO]) + "|" + row.trimmed(POPIV::MADEBY) + "|" +
                       row.trimmed(POPIV::CLIENTDRG) + "|" + row[POPIV::REVNO] + "|" + row[POPIV::DRGRESE] +
                       "|" + (row[POPIV::ISSUED] ? "T" : "F"));
    return rows;
}

std::vector<std::string> RegisterProject::documentsIn(const table::Order& order) const {
    std::vector<std::string> rows;
    for (const table::Cursor& row : db().popin().rows(order))
        rows.push_back(row.trimmed(POPIN::MADEBY) + "|" + row.trimmed(POPIN::CLIENTDRG));
    return rows;
}

} // namespace korlith::test
