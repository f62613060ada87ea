#pragma once

#include "reports/issue_sheet.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// An open project in C:\P1\ with the installation's layouts, the reasons FC, FI and FL, the originator
/// ARCH and the recipients CLIENT, ENG, QS and HIDE (kept off the issue sheet). history() adds one small
/// history of issues whose issue sheet is worked out by hand in the tests.
class IssueSheetTest : public testing::Test, public ProgramSession {
protected:
    IssueSheetTest();

    const Database& db() const { return session.db(); }
    void addCompany(std::string_view nameRef, std::string_view name, bool hidden = false) const;
    void addDocument(std::string_view clientDrg, std::string_view title = {}) const;
    /// An issue line of ARCH's document to `nameRef`; the revision gets its receipt number when first met.
    void issue(std::string_view clientDrg, std::string_view revNo, std::string_view nameRef, Date date,
               std::string_view drgRese, std::string_view batch = "1", int64_t fsCopies = 1,
               std::string_view fullSize = "A1", int64_t sdCopies = 0, std::string_view shotDown = {});
    /// Documents and eight issue lines, in March 2026.
    void history();

    /// The options of a build of ARCH's sheet, as a project without settings has them.
    reports::IssueSheetOptions options() const;
    /// The sheet built without questions.
    reports::Sheet build(const reports::IssueSheetOptions& options) const;
    /// The rows of one page, each as "section|CLIENTDRG-or-NAMEREF|COL00|COL01|...|COLn", blanks trimmed.
    static std::vector<std::string> rowsOf(const reports::Sheet& sheet, int page, int columns);
    /// The rows of one section of a page, the same way, less the blank rows.
    static std::vector<std::string> filledRowsOf(const reports::Sheet& sheet, int page,
                                                 reports::Section section, int columns);

    static constexpr char folder[] = "C:\\P1\\";
    const Date today{2026, 3, 18};

private:
    mutable std::map<std::string, std::string> receipts_;
    mutable int serial_ = 0;
};

} // namespace korlith::test
