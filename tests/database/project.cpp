/*
 * Builds the scratch project that the database tests run against and reads it back for comparison.
 * The constructor either makes a current database and opens it in `db`, or leaves a bare folder
 * for the test to fill. The row helpers write through `db`, so it must be open when they are
 * called, while the two peer readers work on the files in the folder, through dbfread and
 * index_dump. `contents` goes through the table layer instead and turns rows into text that two
 * states can be compared by.
 */
#include "project.h"

#include "database/layouts.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "database/upgrade.h"
#include "platform/base/text.h"
#include "platform/os/path.h"
#include "support/child_process.h"
#include "support/project_rows.h"
#include "support/table_peer.h"

#include <unistd.h>

namespace korlith::test {

namespace {

std::vector<std::string> lines(const std::string& output) {
    std::vector<std::string> found = split(output, '\n');
    // Empty pieces go, such as the one after a closing newline, so that the size of the result is
    // the number of lines with text.
    std::erase(found, "");
    return found;
}

} // namespace

ProjectTest::ProjectTest(bool made) {
    if (!made) {
        home.files.makeFolder(folder);
        return;
    }
    // The tables must exist before the Database opens them.
    createCurrentDatabase(engine, folder);
    db.emplace(engine, folder);
}

ThreeDocumentsTest::ThreeDocumentsTest() {
    addDocument(plan, "Ground floor plan");
    addDocument(longer, "First floor plan");
    addDocument(last, "Roof");
    // The row must have been added above. The text holds an encoded line break: `uncodeText` turns
    // "%/N%" into a newline.
    db->popin().find(POPIN::POPIN1, plan.key()).set(POPIN::COMMENTS, "Check%/N%levels");
}

void ProjectTest::addCompany(std::string_view nameRef, std::string_view name, bool inclDist) const {
    table::Row company = db->popnm().blankRow();
    company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name).set(POPNM::INCLDIST, inclDist);
    db->popnm().append(company);
}

void ProjectTest::addDocument(const DocumentKey& document, std::string_view title) const {
    addDocumentRow(*db, document, title);
}

std::string ProjectTest::receive(const DocumentKey& document, std::string_view revNo, Date received,
                                 std::string_view drgRese) const {
    return receiveRevision(*db, RevisionKey(document, revNo), received, drgRese);
}

void ProjectTest::addCode(CodeList list, std::string_view code, std::string_view descrip,
                          std::string_view mappedTo, bool flag) const {
    table::Row row = db->poppm().blankRow();
    // The value of each `CodeList` entry is the character stored as its designator.
    row.set(POPPM::DESIGNATOR, std::string(1, static_cast<char>(list))).set(POPPM::CODE, code);
    row.set(POPPM::DESCRIP, descrip).set(POPPM::MAPPEDTO, mappedTo).set(POPPM::FLAG, flag);
    db->poppm().append(row);
}

void ProjectTest::addLine(std::string_view drgNo, std::string_view issuRef, std::string_view nameRef,
                          Date issued, std::string_view drgRese) const {
    table::Row line = db->popis().blankRow();
    line.set(POPIS::DRGNO, runningNumber(drgNo)).set(POPIS::ISSUREF, runningNumber(issuRef));
    line.set(POPIS::NAMEREF, nameRef).set(POPIS::ISSUDATE, issued).set(POPIS::DRGRESE, drgRese);
    db->popis().append(line);
}

std::vector<std::string> ProjectTest::readByPeer(std::string_view table, std::string_view fields) const {
    return dbfreadRows(home.files, tablePath(folder, table), fields);
}

std::vector<std::string> ProjectTest::dumpByPeer(std::string_view table, std::string_view tag) const {
    const std::string index = home.files.hostPath(os::asFolder(folder) + std::string(table) + ".CDX");
    const CommandResult result = runCommand({"index_dump", "--type=char", index, std::string(tag)});
    // A fatal ASSERT cannot stand in a function that returns a value, so a failed command is
    // recorded here and its output is still returned.
    EXPECT_EQ(result.status, 0) << result.output;
    return lines(result.output);
}

std::vector<std::string> contents(const table::Table& table) {
    std::vector<std::string> rows;
    table::Cursor row = table.cursor();
    // Deleted rows are walked too, so a row marked as deleted differs from one that is gone.
    row.showDeleted(true);
    for (row.first(); row; row.next()) {
        std::string text = row.isDeleted() ? "*" : "";
        for (const table::Field& field : table.structure().fields()) {
            const table::Value value = row.value(field);
            text += " " + std::string(field.name()) + "=";
            // Padding is trimmed, so a text field that has only become wider still reads the same.
            // The last branch takes what is left to be a bool, and `std::get` throws if a field
            // holds another type.
            if (const auto* bytes = std::get_if<std::string>(&value))
                text += trimRight(*bytes);
            else if (const auto* number = std::get_if<int64_t>(&value))
                text += std::to_string(*number);
            else if (const auto* date = std::get_if<Date>(&value))
                text += date->key();
            else
                text += std::get<bool>(value) ? "T" : "F";
        }
        rows.push_back(text);
    }
    return rows;
}

} // namespace korlith::test
