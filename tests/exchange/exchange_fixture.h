#pragma once

#include "support/grid_driver.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// Two projects in one home: SEND, whose transmittal 7 carries three revisions to RECV, and RECV, which
/// knows the sender's originator under another reference and lacks one of its sizes.
class ExchangeTest : public testing::Test, public ProgramSession {
protected:
    ExchangeTest();

    /// Makes the project in `folder` the open one.
    void openProject(const std::string& folder, std::string_view number);
    void addCompany(std::string_view nameRef, std::string_view name) const;
    void addCode(CodeList list, std::string_view code, std::string_view descrip) const;
    /// The revisions of the open project in receipt order, as "DRGNO|MADEBY|CLIENTDRG|REVNO|...".
    std::vector<std::string> revisions() const;

    const std::string sender = "C:\\PROJECTS\\SEND\\";
    const std::string receiver = "C:\\PROJECTS\\RECV\\";
    const std::string outgoing = "C:\\OUT\\";
    GridDriver grid{driver};
};

} // namespace korlith::test
