#pragma once

#include "core/session.h"

#include <array>

// The project header and the settings rows of designator "0" that "Edit Project Details" keeps.

namespace korlith::projects {

/// The three-letter names of the days, from Sunday, as the non-working-days text `POPPM 0-2` lists them.
inline constexpr std::array<std::string_view, 7> dayNames = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

/// A settings row that is one tick box on the screen.
struct SettingFlag {
    /// The row, as "0BK".
    CodeKey row;
    /// The control's object name.
    std::string_view name;
    std::string_view caption;
};

/// The tick boxes, in the order in which they are written.
const std::vector<SettingFlag>& settingFlags();

/// What "Edit Project Details" shows and saves for one project.
struct ProjectDetails {
    /// At its 10 characters.
    std::string number;
    std::string title;
    /// The bytes of the report logo's bitmap; empty for none.
    std::string logo;
    /// From Sunday.
    std::array<bool, 7> working{};
    /// The label of the incoming transmittal number.
    std::string transNoLabel;
    /// Dates are month first.
    bool usDates = false;
    /// By the row's code, as "0BK"; one for each of settingFlags().
    std::map<std::string, bool, std::less<>> flags;

    int workingDayCount() const;
};

/// The working days of a non-working-days text: a day works unless its name occurs in it. A blank text
/// leaves Saturday and Sunday off.
std::array<bool, 7> workingDays(std::string_view nonWorkingDays);
/// The non-working-days text of a week, as "SUN,SAT,"; "NONE" when every day works.
std::string nonWorkingDays(const std::array<bool, 7>& working);

/// The header of project `number` and the project's settings; a missing header shows as an empty one.
ProjectDetails readProjectDetails(const Database& db, std::string_view number);
/// Writes the title to the header of `details.number`, which the session's title then holds, and the
/// settings rows, one by one. Turned down, with nothing written, for a week without a working day or a
/// header that is no longer there.
void saveProjectDetails(Session& session, const ProjectDetails& details);

/// Stores the bytes of a bitmap file as the report logo of project `number`, at once. Turned down when they
/// are no bitmap picture or the header is no longer there.
void setReportLogo(const Database& db, std::string_view number, std::string_view bytes);
void clearReportLogo(const Database& db, std::string_view number);

} // namespace korlith::projects
