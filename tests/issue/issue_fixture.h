#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A project in C:\P1\ with the installation's layouts, a reason for issue and an originator, opened by the
/// session.
class IssueTest : public testing::Test, public ProgramSession {
protected:
    IssueTest();

    const Database& db() const { return session.db(); }
    /// Receives the revision, with its document when that is new; answers the receipt number.
    std::string receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                        std::string_view drgRese = "FC");
    /// Whether the revision with that receipt number awaits issue.
    bool awaiting(std::string_view drgNo) const;
    /// The pick list's rows in its order, as "MADEBY|CLIENTDRG|REVNO|DRGNO|DRGRESE|FLAG".
    std::vector<std::string> picks(const table::Table& pickList) const;

    static constexpr char folder[] = "C:\\P1\\";
};

} // namespace korlith::test
