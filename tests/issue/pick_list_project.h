#pragma once

#include "core/work_tables.h"
#include "database/keys.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// An open project with the originators ARCH, ARCHIT and ENG, and the empty work tables of an issue as the
/// main menu makes them.
class PickListProject : public testing::Test, public ProgramSession {
protected:
    PickListProject();

    const Database& db() const { return session.db(); }
    void addDocument(const DocumentKey& document, std::string_view title) const;
    /// Answers the receipt number.
    std::string receive(const DocumentKey& document, std::string_view revNo, Date received) const;
    /// The pick list in its order, each row as "MADEBY|CLIENTDRG|REVNO|DRGNO|ticked or not".
    std::vector<std::string> pickRows() const;

    const Date today{2026, 3, 16};
    table::Table pickList;
};

} // namespace korlith::test
