/*
 * Carries a project's base data out to a folder or in from one, with one form for both directions.
 * The direction picks a row of the wording table, and that row supplies the texts and the starting
 * state of the tick boxes. Running gathers the three ticks, calls the export or the import with
 * callbacks for progress and problems, and ends with a message saying whether it completed.
 */
#include "maintenance/forms/base_data_form.h"

#include "maintenance/base_data.h"
#include "platform/base/text.h"

namespace korlith::maintenance {
namespace {

// The texts of one direction, from the screen name down to the closing message, and whether its
// boxes start ticked.
struct Way {
    const char* name;
    const char* caption;
    const char* title;
    const char* folder;
    const char* what;
    const char* header;
    const char* settings;
    const char* companies;
    const char* run;
    const char* completed;
    bool ticked;
};

// Indexed by the numeric value of BaseDataWay, so the rows must stay in the order of that enum:
// Export is 0 and takes the first row, Import is 1 and takes the second.
const Way ways[] = {
    {"EXPTDATA", "Export Data From Korlith", "Export Data", "Where to Export to:", "What Data To Export:",
     "Project Base Details (Logo etc.)", "General Defaults (Look up tables)", "Company && Recipient Details",
     "E&xport Data", "Export Completed", true},
    {"IMPTDATA", "Import Data to Korlith", "Import Data", "Where to Import from:", "What Data To Import:",
     "Project Base Details (Logo, Working Days, 'Normal' Settings etc.)",
     "General Defaults (Look up tables, Document Sizes etc.)", "Company and Recipient Details",
     "&Import Data", "Import Completed", false},
};

} // namespace

BaseDataForm::BaseDataForm(Session& session, BaseDataWay way)
    : Form(session.desktop, ways[static_cast<int>(way)].name, ways[static_cast<int>(way)].caption),
      session_(session), way_(way), message_(messageLine()), folder_(textBox("ExportPath", 250)),
      header_(checkBox("Header", ways[static_cast<int>(way)].header)),
      settings_(checkBox("Settings", ways[static_cast<int>(way)].settings)),
      companies_(checkBox("Companies", ways[static_cast<int>(way)].companies)) {
    const Way& words = ways[static_cast<int>(way)];
    folder_.readOnly().upperCase().shown(50);
    // This box and the next are local references because nothing after the constructor touches
    // them, whereas the folder and the ticks are read again when the run starts.
    forms::TextBox& project = textBox("Project", 10).readOnly();
    forms::TextBox& data = textBox("DataLocation", 250).readOnly().shown(50);
    forms::Button& choose = magnifier("GetPath", folder_, "Path To Export", [this] { chooseFolder(); });
    forms::Button& go = button("Run", words.run, [this] { carryOver(); });
    go.emphasised();
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading(words.title),
        message_,
        forms::fields({
            {"Project Ref.", project},
            {"Path To Korlith Data", data},
            {words.folder, forms::row({folder_, choose})},
        }),
        forms::framed(words.what, forms::column({header_, settings_, companies_})),
        forms::row({forms::stretch(), go, quit}),
    }));
    message_.clear();
    project.setText(session.project.project);
    data.setText(session.project.dataLocation);
    folder_.setText(upper(session.installation.exportPath));
    // An export starts with all three boxes ticked and an import with none, so an import brings in
    // no table that the user has not picked.
    for (forms::CheckBox* box : {&header_, &settings_, &companies_})
        box->setChecked(words.ticked);
    go.focus();
}

void BaseDataForm::chooseFolder() {
    std::optional<std::string> chosen;
    attempt([&] { chosen = desktop().chooseFolder("Path To Export", folder_.text()); });
    // Cancelling empties the box instead of keeping the earlier folder, and the run is then given
    // an empty path.
    folder_.setText(chosen ? upper(*chosen) : "");
}

void BaseDataForm::carryOver() {
    const BaseDataTables tables{header_.checked(), settings_.checked(), companies_.checked()};
    // Steps overwrite one another in the message line, while a problem stops for the user in a box
    // of its own.
    const BaseDataEvents events{[this](const std::string& step) { message_.setText(step); },
                                [this](const std::string& problem) { desktop().tell(problem, "Error"); }};
    const bool completed = way_ == BaseDataWay::Export
                               ? exportBaseData(session_, folder_.text(), tables, events)
                               : importBaseData(session_, folder_.text(), tables, events);
    const bool exporting = way_ == BaseDataWay::Export;
    // Replaces the last step's text, so the line ends on the result and not on a step.
    message_.setText(completed   ? ways[static_cast<int>(way_)].completed
                     : exporting ? "Export Not Completed"
                                 : "Import Not Completed");
}

} // namespace korlith::maintenance
