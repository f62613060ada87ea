#pragma once

#include "core/work_tables.h"
#include "issue/distribution_builder.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A project with its code lists, an originator ARCH and the history of what earlier transmittals sent,
/// opened by a session whose temp folder holds the work tables of an issue.
class IssueProject : public testing::Test, public ProgramSession {
protected:
    IssueProject();

    const Database& db() const { return session.db(); }
    /// A recipient with its default copies.
    void addCompany(std::string_view nameRef, int64_t fsCopies, int64_t sdCopies, bool finished = false,
                    std::string_view email = {}) const;
    void addDocument(const DocumentKey& document, std::string_view size) const;
    /// Answers the receipt number.
    std::string receive(const DocumentKey& document, std::string_view revNo, Date received,
                        std::string_view drgRese = "FC") const;
    /// An issue line of an earlier transmittal.
    void addLine(std::string_view drgNo, std::string_view nameRef, std::string_view drgRese) const;
    /// Makes the work tables as the main menu does, with a ticked pick-list row for each receipt number.
    void pick(const std::vector<std::string>& drgNos);
    /// Each pending transmittal as "NAMEREF DRGRESE", and each pending line as
    /// "NAMEREF CLIENTDRG REVNO DRGRESE issue-type", both in their orders.
    std::vector<std::string> transmittals() const;
    std::vector<std::string> lines() const;
    /// What dbfread makes of a project table: one line per live row, its fields joined with "|".
    std::vector<std::string> readByPeer(std::string_view table, std::string_view fields) const;

    const Date today{2026, 3, 16};
    issue::IssueTables tables;
};

/// The issue's work tables as a workstation makes them afresh in its own scratch folder with its own engine,
/// with those received revisions ticked in the pick list.
issue::IssueTables pickAtWorkstation(table::Engine& engine, const Database& project,
                                     const std::string& tempDir, const std::vector<std::string>& drgNos);

} // namespace korlith::test
