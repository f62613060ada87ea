#pragma once

#include "platform/report/job.h"
#include "support/program_session.h"

#include <gmock/gmock.h>

#include <map>

namespace korlith::test {

/// A small project whose history every report is checked against, with the installation's layouts.
///
/// Documents and revisions (receipt number, date received, reason to us, return status):
///   ARCH A-100 GROUND FLOOR PLAN   P1 #1 05/01/2026 PR      A #2 02/02/2026 FC A   B #3 02/03/2026 FC
///              comments "Architect's note: check the stair." and a second line "Lift core & risers"
///   ARCH A-101 FIRST FLOOR PLAN    P1 #4 05/01/2026 PR      A #5 16/02/2026 FI B
///   ARCH A-102 ROOF PLAN           A  #6 (no date)  FI
///   STRUCT S-200 FOUNDATION LAYOUT 1  #7 12/01/2026 FC A    2 #8 16/02/2026 FC
///   STRUCT S-201 PILE CAPS         1  #9 16/02/2026 FI
/// Transmittals (serial, recipient and its number, date: revisions and reasons from us):
///   1 QS 000001 06/01/2026: A-100 P1 PR, A-101 P1 PR        2 CLIENT 000001 06/01/2026: A-100 P1 PR
///   3 QS 000002 13/01/2026: S-200 1 FC                      4 QS 000003 03/02/2026: A-100 A FC
///   5 CLIENT 000002 03/02/2026: A-100 A FI                  6 QS 000004 17/02/2026: A-101 A FI, S-200 2 FC,
///                                                             S-201 1 FI
///   7 QS 000005 20/02/2026: A-100 A FC                      8 CLIENT 000003 (no date): S-201 1 FI
/// A-100 B and A-102 A were never issued.
class ReportHistory : public testing::Test, public ProgramSession {
protected:
    ReportHistory();

    const Database& db() const { return session.db(); }
    /// The receipt number of a revision, as "A-100 B".
    std::string drgNo(const std::string& revision) const { return drgNos_.at(revision); }
    /// A PDF of the job in the scratch home; answers its host path.
    std::string pdf(const report::Job& job, std::string_view name) const;
    /// Starts the program on the reports menu.
    void openReportsMenu();
    /// The file chooser in front: the label of its name box and the caption of its button, as
    /// "File Name / Select".
    std::string chooserLabels() const;
    /// Where the file chooser in front starts: its folder, and the name in its name box after a "|".
    std::string chooserStart() const;
    /// What dbfread makes of a table of the temp folder: one line per live row, the fields joined by "|".
    std::vector<std::string> readByPeer(std::string_view table, const std::vector<std::string>& fields) const;

    static constexpr char folder[] = "C:\\PROJECTS\\P1\\";
    static constexpr char tempDir[] = "C:\\TEMP\\Korlith\\";

    /// Builders of the history, for a test that needs a little more of it.
    void company(std::string_view nameRef, std::string_view name) const;
    void document(std::string_view madeBy, std::string_view clientDrg, std::string_view title,
                  std::string_view comments = {}) const;
    void revision(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo, Date received,
                  std::string_view drgRese, std::string_view drgRete = {});
    void transmittal(int serial, std::string_view nameRef, int mciNo, Date issued,
                     const std::vector<std::pair<std::string, std::string>>& lines) const;

private:
    std::map<std::string, std::string> drgNos_;
};

} // namespace korlith::test
