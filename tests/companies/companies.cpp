/*
 * Fills a newly made project database with rows that name companies, and reads them back for the
 * tests. The steps build on one another: receive stores a revision and answers its receipt number,
 * and issue takes that number to write an issue line and, if need be, a transmittal. The column
 * and faults methods then show what a rule has done to the tables and their indexes.
 */
#include "companies.h"

#include "database/make_tables.h"
#include "database/revisions.h"
#include "support/project_rows.h"

namespace korlith::test {

CompanyRows::CompanyRows(table::Engine& engine) {
    // The tables must exist before the database is opened on them, so db is an optional that is
    // filled only here.
    createCurrentDatabase(engine, folder);
    db.emplace(engine, folder);
}

void CompanyRows::addCompany(const Company& company) const {
    table::Row row = db->popnm().blankRow();
    row.set(POPNM::NAMEREF, company.nameRef).set(POPNM::NAME, company.name);
    row.set(POPNM::FSCOPIES, company.fsCopies).set(POPNM::SDCOPIES, 1);
    db->popnm().append(row);
}

void CompanyRows::addDocument(std::string_view madeBy, std::string_view clientDrg) const {
    addDocumentRow(*db, DocumentKey(madeBy, clientDrg), "Plan " + std::string(clientDrg));
}

std::string CompanyRows::receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                                 std::string_view drgRese) const {
    table::Row revision =
        revisionRow(*db, RevisionKey(DocumentKey(madeBy, clientDrg), revNo), Date(2025, 3, 1), drgRese);
    return addRevision(*db, revision.set(POPIV::ISSUED, true));
}

void CompanyRows::issue(std::string_view drgNo, std::string_view issuRef, std::string_view nameRef) const {
    // The receipt number has to be one that receive answered, since the line takes its shared
    // fields from that revision. The values set afterwards win over those taken.
    const table::Cursor revision = db->popiv().find(POPIV::POPIV2, runningNumber(drgNo));
    table::Row line = db->popis().blankRow();
    line.takeFrom(revision);
    line.set(POPIS::ISSUREF, runningNumber(issuRef)).set(POPIS::NAMEREF, nameRef);
    line.set(POPIS::ISSUDATE, Date(2025, 3, 2)).set(POPIS::MCINO, recipientNumber(1));
    db->popis().append(line);
    // Lines with the same issue reference share one transmittal, which keeps the company of the
    // first.
    if (!db->poptr().find(POPTR::POPTR, runningNumber(issuRef))) {
        table::Row transmittal = db->poptr().blankRow();
        transmittal.set(POPTR::ISSUREF, runningNumber(issuRef)).set(POPTR::NAMEREF, nameRef);
        transmittal.set(POPTR::ISSUDATE, Date(2025, 3, 2)).set(POPTR::MCINO, recipientNumber(1));
        db->poptr().append(transmittal);
    }
}

std::vector<std::string> CompanyRows::column(const table::Table& table, const table::TextField& field) const {
    std::vector<std::string> values;
    for (const table::Cursor& row : table.rows())
        values.push_back(row.trimmed(field));
    return values;
}

std::vector<std::string> CompanyRows::faults() const {
    std::vector<std::string> found;
    // The path in front tells which table a fault belongs to; an empty answer means that verify
    // found none.
    for (const table::Table& table : {db->popnm(), db->popis(), db->popiv(), db->poptr(), db->popin()})
        for (const std::string& fault : table.verify())
            found.push_back(table.path() + ": " + fault);
    return found;
}

} // namespace korlith::test
