#pragma once

#include "database/database.h"
#include "platform/table/engine.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A current project database, with ways to put in the rows that name companies.
class CompanyRows {
protected:
    explicit CompanyRows(table::Engine& engine);

    struct Company {
        std::string nameRef, name;
        int fsCopies = 0;
    };
    void addCompany(const Company& company) const;
    void addDocument(std::string_view madeBy, std::string_view clientDrg) const;
    /// Answers the receipt number.
    std::string receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                        std::string_view drgRese = "FC") const;
    /// An issue line of the revision with that receipt number, with its transmittal.
    void issue(std::string_view drgNo, std::string_view issuRef, std::string_view nameRef) const;

    /// The trimmed values of one field in every live row of a table, in stored order.
    std::vector<std::string> column(const table::Table& table, const table::TextField& field) const;
    /// What is wrong with the indexes of the five tables that name companies.
    std::vector<std::string> faults() const;

    const std::string folder = "C:\\PROJECTS\\P1\\";
    std::optional<Database> db;
};

/// A scratch home and its engine.
struct ScratchEngine {
    ScratchHome home;
    table::Engine engine{home.files};
};

/// The company rows of a project in a scratch home, for the rules.
class CompaniesTest : public testing::Test, protected ScratchEngine, protected CompanyRows {
protected:
    CompaniesTest() : CompanyRows(engine) {}
};

} // namespace korlith::test
