#include "pick_list_project.h"

#include "core/pick_lists.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"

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
    table::Row row = db().popin().blankRow();
    document.writeTo(row);
    row.set(POPIN::DRGTITLE, title);
    db().popin().append(row);
}

std::string PickListProject::receive(const DocumentKey& document, std::string_view revNo,
                                     Date received) const {
    table::Row revision = db().popiv().blankRow();
    RevisionKey(document, revNo).writeTo(revision);
    revision.set(POPIV::DATERECD, received).set(POPIV::DRGRESE, "FC");
    return addRevision(db(), revision);
}

std::vector<std::string> PickListProject::pickRows() const {
    std::vector<std::string> rows;
    for (const table::Cursor& row : pickList.rows(TMPIS1))
        rows.push_back(row.trimmed(POPIS::MADEBY) + "|" + row.trimmed(POPIS::CLIENTDRG) + "|" +
                       row.trimmed(POPIS::REVNO) + "|" + trim(row[POPIS::DRGNO]) + "|" +
                       (row[POPIS::FLAG] ? "ticked" : "-") + "|" + row.trimmed(POPIS::DRGRESE));
    return rows;
}

} // namespace korlith::test
