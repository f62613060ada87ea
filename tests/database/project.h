#pragma once

#include "database/database.h"
#include "support/older_project.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A current project database in a scratch home, and ways to put rows in it.
class ProjectTest : public testing::Test {
protected:
    ProjectTest() : ProjectTest(true) {}
    /// With `made` false, the folder is left empty and there is no Database.
    explicit ProjectTest(bool made);

    void addCompany(std::string_view nameRef, std::string_view name, bool inclDist = false) const;
    void addDocument(const DocumentKey& document, std::string_view title) const;
    /// Answers the receipt number.
    std::string receive(const DocumentKey& document, std::string_view revNo, Date received,
                        std::string_view drgRese = "FC") const;
    void addCode(CodeList list, std::string_view code, std::string_view descrip,
                 std::string_view mappedTo = {}, bool flag = false) const;
    void addLine(std::string_view drgNo, std::string_view issuRef, std::string_view nameRef, Date issued,
                 std::string_view drgRese = "FC") const;

    /// What dbfread makes of a table: one line per live row, its fields joined with "|".
    std::vector<std::string> readByPeer(std::string_view table, std::string_view fields) const;
    /// What index_dump makes of one order: one line per row, its key then its row number.
    std::vector<std::string> dumpByPeer(std::string_view table, std::string_view tag) const;

    ScratchHome home;
    mutable table::Engine engine{home.files};
    const std::string folder = "C:\\PROJECTS\\P1\\";
    std::optional<Database> db;
};

/// Three documents: ARCH's A-1, commented, and A-10, whose number begins with the other's, and ZED's Z-9.
class ThreeDocumentsTest : public ProjectTest {
protected:
    ThreeDocumentsTest();

    const DocumentKey plan{"ARCH", "A-1"};
    const DocumentKey longer{"ARCH", "A-10"};
    const DocumentKey last{"ZED", "Z-9"};
};

/// What each row of a table holds, as "field=value" joined by blanks, in stored order, deleted rows marked.
std::vector<std::string> contents(const table::Table& table);

} // namespace korlith::test
