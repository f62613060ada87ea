#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// An open project with its code lists in POPPM, and the installation's layouts in the program folder.
class CodeListTest : public testing::Test, public ProgramSession {
protected:
    CodeListTest();

    void putCode(CodeList list, std::string_view code, std::string_view descrip, bool isDefault = false,
                 std::string_view mappedTo = {}, bool flag = false) const;
    /// The list's live rows in code order, as "CODE|DESCRIP|MAPPEDTO|DEFAULT|FLAG" with "x" for true.
    std::vector<std::string> codes(CodeList list) const;
    /// The live rows of POPPM as dbfread reads them:
    /// "DESIGNATOR+CODE|DESCRIP|MAPPEDTO|DEFAULT|FLAG|COMMENT|NOTES".
    std::vector<std::string> readByPeer() const;

    const std::string folder = "C:\\PROJECTS\\P1\\";
};

} // namespace korlith::test
