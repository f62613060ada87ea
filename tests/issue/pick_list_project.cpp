/*
 * Builds the project that the issue tests share: a fixed clock, a new project, three companies and
 * the empty work tables, in that order. The helpers then write documents and receipts straight to
 * the database and read the pick list back as text.
 */
#include "pick_list_project.h"

#include "core/pick_lists.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "support/project_rows.h"

namespace korlith::test {

PickListProject::PickListProject() {
    clock.set(today);
    openNewProject("C:\\P1\\", "P1", "");
    for (const auto& [nameRef, name] :
         {std::pair{"ARCH", "ARCHITECTS"}, {"ARCHIT", "ARCHITECTURE STUDIO"}, {"ENG", "ENGINEERS"}}) {
        table::Row company = db().popnm().blankRow();
        company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name);
        db().popnm().append(company);
    }
    pickList = createIssueTables(session);
}

void PickListProject::addDocument(const DocumentKey& document, std::string_view title) const {
    addDocumentRow(db(), document, title);
}

std::string PickListProject::receive(const DocumentKey& document, std::string_view revNo,
                                     Date received) const {
    return receiveRevision(db(), RevisionKey(document, revNo), received, "FC");
}

std::vector<std::string> PickListProject::pickRows() const {
    std::vector<std::string> rows;
    // The reason for issue follows the tick as a sixth field. A row without one therefore ends in
    // a bar, as in "ARCH|A-1|C|2|ticked|".
    for (const table::Cursor& row : pickList.rows(TMPIS1))
        rows.push_back(row.trimmed(POPIS::MADEBY) + "|" + row.trimmed(POPIS::CLIENTDRG) + "|" +
                       row.trimmed(POPIS::REVNO) + "|" + trim(row[POPIS::DRGNO]) + "|" +
                       (row[POPIS::FLAG] ? "ticked" : "-") + "|" + row.trimmed(POPIS::DRGRESE));
    return rows;
}

} // namespace korlith::test
