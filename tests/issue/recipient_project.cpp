/*
 * Sets up a distribution ready for review: companies, documents, picked receipts and two
 * recipients. The steps depend on each other, since adding a recipient makes its lines from the
 * ticked rows.
 */
#include "recipient_project.h"

#include "issue/recipient_review.h"
#include "support/locations.h"

#include <filesystem>

namespace korlith::test {

RecipientProject::RecipientProject() {
    copyLayouts();
    addCompany("ENG", 1, 0);
    addCompany("QS", 0, 2);
    addCompany("MEP", 2, 1);
    addCompany("OLD", 1, 0, true);
    addDocument(a1, "A1");
    addDocument(a2, "A3");
    addDocument(a3, "A1");
    pick({receive(a1, "B", today), receive(a2, "1", today), receive(a3, "A", today)});
    // A-2 is unticked before the recipients are added, so it gets no line, and the picked count is
    // set to match the two ticks left.
    tables.pickList.find(TMPIS1, a2.key()).set(POPIS::FLAG, false);
    session.task.picked = 2;
    session.task.issuDate = issued;
    // QS goes in ahead of ENG, so a list starting with ENG shows key order.
    issue::addRecipient(db(), tables, "QS", "FI", issued);
    issue::addRecipient(db(), tables, "ENG", "FC", issued);
}

table::Cursor RecipientProject::recipient(std::string_view nameRef) const {
    return tables.transmittals.find(issue::TMPIS, companyRef(nameRef));
}

std::vector<std::string> RecipientProject::linesOf(std::string_view nameRef) const {
    std::vector<std::string> rows;
    for (const table::Cursor& line : tables.lines.rows(TMPIS2, companyRef(nameRef)))
        rows.push_back(line.trimmed(POPIS::CLIENTDRG) + " " + line[POPIS::DRGRESE] + " " +
                       line[POPIS::BATCH] + " " + session.dateText(line[POPIS::ISSUDATE]));
    return rows;
}

} // namespace korlith::test
