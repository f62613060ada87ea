/*
 * Reads the header row and the settings rows of a project into one ProjectDetails, and writes such
 * a record back field by field. The week is kept as text, so workingDays and nonWorkingDays
 * translate between that text and seven booleans from Sunday. settingFlags drives both reading and
 * writing of the tick boxes, and its order fixes the order of the writes. Writers go through
 * headerOf, which refuses a missing header, while reading tolerates one.
 */
#include "projects/project_details.h"

#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/displays.h"
#include "projects/project_header.h"

namespace korlith::projects {

namespace {

/// The header row of the project, or a Refusal.
table::Cursor headerOf(const Database& db, std::string_view number) {
    // Padding turns a blank number into spaces rather than an empty text, so findHeader looks for
    // it exactly instead of falling back to the first header.
    table::Cursor header = findHeader(db, POPPJ::PROJECTNO.padded(number));
    if (!header.onRow())
        throw Refusal("Project Has Vanished");
    return header;
}

} // namespace

const std::vector<SettingFlag>& settingFlags() {
    static const std::vector<SettingFlag> flags = {
        {"0BK", "BackupWarning", "Display warning if not backed up after 7 Days"},
        {"0RI", "IssueReason", "Include 'Issue Reason (to us)' on Transmittals"},
        {"0ST", "ReturnStatus", "Include 'Document Status' on 'Return to Sender' Transmittals"},
        {"0OA", "OwnAddress", "Include Own Address on All Tansmittals"},
        {"0FD", "FullDistribution", "Print Distribution for all documents on transmittals (when required)"},
        {"0NP", "NoTransmittalNotes", "Do not normally Print Transmittal  Notes"},
        {"0AS", "AllStatus", "Include 'Document Status' on All Transmittals"},
        {"0SD", "SameDayDistribution",
         "Limit distribution printed on transmittals to those sent on 'same day' or later"},
        {"0BP", "WebStore", "Show 'Tessivo' Features"},
    };
    return flags;
}

int ProjectDetails::workingDayCount() const {
    return static_cast<int>(std::count(working.begin(), working.end(), true));
}

std::array<bool, 7> workingDays(std::string_view nonWorkingDays) {
    // "SUN,SAT," gives true for MON to FRI only. "NONE" holds no day name, so all seven days work.
    const std::string text = isBlank(nonWorkingDays) ? "SAT,SUN" : std::string(nonWorkingDays);
    std::array<bool, 7> working{};
    for (size_t day = 0; day < dayNames.size(); ++day)
        working[day] = !contains(text, dayNames[day]);
    return working;
}

std::string nonWorkingDays(const std::array<bool, 7>& working) {
    std::string text;
    for (size_t day = 0; day < dayNames.size(); ++day) {
        if (!working[day])
            text += std::string(dayNames[day]) + ",";
    }
    // An empty text would be read back by workingDays as Saturday and Sunday off, so a full week
    // needs a word of its own.
    return text.empty() ? "NONE" : text;
}

ProjectDetails readProjectDetails(const Database& db, std::string_view number) {
    ProjectDetails details;
    const table::Cursor header = findHeader(db, POPPJ::PROJECTNO.padded(number));
    // The stored number is preferred; without a header the number asked for is kept, so the record
    // still names its project.
    details.number = POPPJ::PROJECTNO.padded(header.onRow() ? header.view(POPPJ::PROJECTNO) : number);
    details.title = header.trimmed(POPPJ::PROJTITLE);
    details.logo = header[POPPJ::LOGO];
    details.working = workingDays(getDescByRef(db, "0-2"));
    details.transNoLabel = trimRight(getDescByRef(db, "0TR"));
    if (details.transNoLabel.empty())
        details.transNoLabel = "Trans. No.";
    // Any other text, a blank one included, means day first.
    details.usDates = getDescByRef(db, "0DT").starts_with("US");
    for (const SettingFlag& flag : settingFlags())
        details.flags[std::string(flag.row.key())] = getFlagByRef(db, flag.row);
    return details;
}

void saveProjectDetails(Session& session, const ProjectDetails& details) {
    if (details.workingDayCount() == 0)
        throw Refusal("You will need to set some days of the week as being 'Working Days'.");
    const Database& db = session.db();
    // headerOf throws before the first write, so a vanished header leaves the settings rows
    // untouched too.
    headerOf(db, details.number).set(POPPJ::PROJTITLE, details.title);
    session.project.projTitle = POPPJ::PROJTITLE.padded(details.title);

    // In the order in which the settings load reads them back, one row at a time.
    setDescByRef(db, "0-2", nonWorkingDays(details.working));
    setDescByRef(db, "0TR", details.transNoLabel);
    for (const SettingFlag& flag : settingFlags()) {
        // The date row is no tick box and so is not in settingFlags; it is slipped in just ahead
        // of "0OA" to keep the order.
        if (flag.row.key() == "0OA")
            setDescByRef(db, "0DT", details.usDates ? "US" : "UK");
        // The flags must hold an entry for every settings row, as readProjectDetails fills them:
        // at() throws on a missing one, after earlier rows have been written.
        setFlagByRef(db, flag.row, details.flags.at(std::string(flag.row.key())));
    }
}

void setReportLogo(const Database& db, std::string_view number, std::string_view bytes) {
    // A bitmap file begins with the letters "BM"; the bytes must pass this and the picture test
    // before the header is looked up.
    if (!bytes.starts_with("BM") || !forms::isPicture(bytes))
        throw Refusal("The file chosen is not a bitmap picture, and cannot be the report logo.", "Problem");
    headerOf(db, number).set(POPPJ::LOGO, bytes);
}

void clearReportLogo(const Database& db, std::string_view number) {
    headerOf(db, number).set(POPPJ::LOGO, std::string_view());
}

} // namespace korlith::projects
