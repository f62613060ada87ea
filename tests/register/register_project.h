#pragma once

#include "support/grid_driver.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A project with its code lists and two originators, opened by a session whose clock stands still, and a
/// driver for its screens.
class RegisterProject : public testing::Test, public ProgramSession {
protected:
    RegisterProject();

    const Database& db() const { return session.db(); }
    void addDocument(const DocumentKey& document, std::string_view title, std::string_view size = "A1") const;
    /// Answers the receipt number.
    std::string receive(const DocumentKey& document, std::string_view revNo, Date received,
                        std::string_view drgRese = "FC") const;
    void addLine(std::string_view drgNo, std::string_view nameRef) const;
    /// The revisions of every document in receipt order, as "DRGNO|MADEBY|CLIENTDRG|REVNO|DRGRESE|ISSUED".
    std::vector<std::string> revisions() const;
    /// The documents in an order, as "MADEBY|CLIENTDRG".
    std::vector<std::string> documentsIn(const table::Order& order) const;
    /// Makes the pick list as the main menu does and opens the register.

    const Date today{2026, 3, 16};
    GridDriver grid{driver};
};

} // namespace korlith::test
