#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// An open project with a company register, and the installation's layouts in the program folder.
class CompanyTest : public testing::Test, public ProgramSession {
protected:
    CompanyTest();

    /// Appends a company with those details; the name and address lines follow from the reference.
    void putCompany(std::string_view nameRef, std::string_view name,
                    const std::function<void(table::Row&)>& more = {}) const;

    const std::string folder = "C:\\PROJECTS\\P1\\";
};

} // namespace korlith::test
