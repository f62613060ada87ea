/*
 * Builds a small project database from nothing and puts transmittals in it by writing the rows
 * directly, without the program's own issuing code. The constructor makes the tables and fills in
 * companies, codes, documents and three revisions, whose receipt numbers it keeps. transmittal()
 * then uses those numbers to find each revision and copy it into an issue line. lines() and
 * stored() read the result back, and deleteElsewhere() changes it through a second engine.
 */
#include "register_rows.h"

#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/table/table.h"
#include "support/project_rows.h"

namespace korlith::test {

namespace {

// Member order matters, as the table below fills it by position. A fsCopies of -1 stands for the
// original, not for a count.
struct Company {
    const char* nameRef;
    const char* name;
    int fsCopies, sdCopies;
    const char* email;
};

// The copy defaults differ on purpose of coverage: both kinds (2 and 1), the original (-1),
// reduced copies alone (0 and 3), and none.
constexpr Company companies[] = {
    {ownOrganisation, "Our Practice", 0, 0, ""},
    {"ARCH", "Architects", 2, 1, "arch@example.com"},
    {"ENG", "Engineers", 0, 0, ""},
    {"ORIG", "Keeps Originals", -1, 0, ""},
    {"QS", "Surveyors", 0, 0, ""},
    {"RED", "Reduced Only", 0, 3, ""},
};

} // namespace

// The tables must exist before the database is opened on them, which is why `db` is optional and
// filled in here. The engine is held by reference and has to outlive this object.
TransmittalRows::TransmittalRows(table::Engine& engine) : engine_(engine) {
    createCurrentDatabase(engine, folder);
    db.emplace(engine, folder);
    for (const Company& company : companies) {
        table::Row row = db->popnm().blankRow();
        row.set(POPNM::NAMEREF, company.nameRef)
            .set(POPNM::NAME, company.name)
            .set(POPNM::EMAIL, company.email);
        row.set(POPNM::FSCOPIES, company.fsCopies).set(POPNM::SDCOPIES, company.sdCopies);
        db->popnm().append(row);
    }
    // Each entry is list letter, code, description and mapped code; A1 is mapped to A3, and A3 to
    // nothing.
    const std::tuple<char, const char*, const char*, const char*> codes[] = {
        {'S', "FC", "For Construction", ""}, {'S', "FI", "For Information", ""}, {'S', "TN", "Tender", ""},
        {'Z', "A1", "A1 Sheet", "A3"},       {'Z', "A3", "A3 Sheet", ""},
    };
    for (const auto& [list, code, descrip, mappedTo] : codes) {
        table::Row row = db->poppm().blankRow();
        row.set(POPPM::DESIGNATOR, std::string(1, list)).set(POPPM::CODE, code);
        row.set(POPPM::DESCRIP, descrip).set(POPPM::MAPPEDTO, mappedTo);
        db->poppm().append(row);
    }
    // Documents go in before their revisions. E-300 gets no revision here, so it stands for a
    // document not yet received.
    for (const char* clientDrg : {"E-100", "E-200", "E-300"})
        addDocumentRow(*db, DocumentKey("ENG", clientDrg), std::string("PLAN ") + clientDrg, "A1");
    e100a = receive("E-100", "A", Date(2025, 3, 1));
    e100b = receive("E-100", "B", Date(2025, 4, 1));
    e200 = receive("E-200", "1", Date(2025, 3, 1));
}

std::string TransmittalRows::receive(std::string_view clientDrg, std::string_view revNo,
                                     Date received) const {
    table::Row revision = revisionRow(*db, RevisionKey(DocumentKey("ENG", clientDrg), revNo), received, "FC");
    return addRevision(*db, revision.set(POPIV::ISSUED, true));
}

void TransmittalRows::transmittal(int issuRef, std::string_view nameRef, std::string_view drgRese,
                                  const std::vector<Line>& lines) const {
    // The serial doubles as the day in May 2025, so it must lie between 1 and 31, and a higher
    // serial has a later date.
    const Date issued(2025, 5, issuRef);
    table::Row transmittal = db->poptr().blankRow();
    transmittal.set(POPTR::ISSUREF, runningNumber(issuRef)).set(POPTR::NAMEREF, nameRef);
    transmittal.set(POPTR::ISSUDATE, issued).set(POPTR::MCINO, recipientNumber(issuRef));
    transmittal.set(POPTR::DRGRESE, drgRese);
    db->poptr().append(transmittal);
    for (const Line& line : lines) {
        const table::Cursor revision = db->popiv().find(POPIV::POPIV2, line.drgNo);
        table::Row row = db->popis().blankRow();
        // The receipt number and document details come from the revision. The line's own values
        // are set afterwards, so that they win over anything taken from it.
        row.takeFrom(revision);
        row.set(POPIS::ISSUREF, runningNumber(issuRef)).set(POPIS::NAMEREF, nameRef);
        row.set(POPIS::ISSUDATE, issued).set(POPIS::MCINO, recipientNumber(issuRef));
        row.set(POPIS::DRGRESE, line.drgRese).set(POPIS::FSCOPIES, line.fsCopies).set(POPIS::FULLSIZE, "A1");
        db->popis().append(row);
    }
}

void TransmittalRows::storeThreeTransmittals() const {
    // A line given by its receipt number alone takes reason FC and one copy.
    transmittal(1, "ARCH", "FC", {{e100a}, {e200, "FI"}});
    transmittal(2, "QS", "FC", {{e100a}});
    transmittal(3, "ARCH", "TN", {{e100b, "FC", -1}});
}

table::Cursor TransmittalRows::stored(int issuRef) const {
    return db->poptr().find(POPTR::POPTR, runningNumber(issuRef));
}

// Gives "receipt number:value" for each line, so FSCOPIES on transmittal 3 ends in ":-1".
std::vector<std::string> TransmittalRows::lines(int issuRef, const table::Field& field) const {
    std::vector<std::string> found;
    for (const table::Cursor& line : db->popis().rows(POPIS::POPIS1, runningNumber(issuRef))) {
        const table::Value value = line.value(field);
        std::string text;
        // Text, whole numbers and dates are turned into text; a value of any other type leaves the
        // part after the colon empty.
        if (const auto* string = std::get_if<std::string>(&value))
            text = trimRight(*string);
        else if (const auto* number = std::get_if<int64_t>(&value))
            text = std::to_string(*number);
        else if (const auto* date = std::get_if<Date>(&value))
            text = date->text(DateOrder::DayMonthYear);
        found.push_back(trim(line[POPIS::DRGNO]) + ":" + text);
    }
    return found;
}

void TransmittalRows::deleteElsewhere(const table::Order& order, std::string_view key,
                                      const table::Table& table) const {
    // A separate engine on the same files, with the table opened shared, so the first engine has
    // to discover for itself that the row is gone.
    table::Engine other(engine_.files());
    const table::Table theirs = other.open(table.path(), table::Sharing::Shared);
    theirs.find(order, key).remove();
}

} // namespace korlith::test
