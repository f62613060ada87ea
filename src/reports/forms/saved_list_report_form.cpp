/*
 * Lets the user pick a saved issue list, loads it into the pick table, and previews, prints or
 * exports the result. The folder and name boxes are read-only and carry the choice: chooseList
 * fills them and runList reads them back. Each output loads the list again, so a changed option or
 * file takes effect without choosing anew.
 */
#include "reports/forms/saved_list_report_form.h"

#include "core/file_helpers.h"
#include "core/report_jobs.h"
#include "issue/saved_lists.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "reports/forms/report_screens.h"
#include "reports/report_layouts.h"
#include "reports/saved_list_report.h"

namespace korlith::reports {

SavedListReportForm::SavedListReportForm(Session& session, table::Table pickList)
    : Form(session.desktop, "PRNSAVEDLIST", "Print 'Saved List' of documents"), session_(session),
      pickList_(std::move(pickList)),
      option_(optionGroup(
          "PrnOption", {"Use Document Revisions as found in Saved List", "Use current Document Revisions "})),
      folder_(textBox("Folder", 60).readOnly()), name_(textBox("FileName", 60).readOnly()) {
    folder_.setText(upper(issue::savedListFolder(session)));
    // The boxes start with the default folder and the last list used, so a run is possible even
    // when the first chooser is cancelled.
    name_.setText(session.memories.lastImptExpt);
    forms::Button& choose = magnifier("GetList", name_, "Choose the saved list", [this] { chooseList(); });
    // Answers a pointer because the deduced return type would drop the reference and ask for a
    // copy of the button. The keywords are string literals, so the captured pointer stays valid.
    const auto output = [this](const char* name, forms::Icon icon, const char* tip, const char* keyword) {
        return &pictureButton(name, icon, tip, [this, keyword] { runList(keyword); });
    };
    setContent(forms::column({
        forms::heading("Print 'Saved List' of documents"),
        forms::framed("Print Option", option_),
        forms::fields(
            {{"Location of Saved List", folder_}, {"File Name of Saved List", forms::row({name_, choose})}}),
        forms::row({*output("PrintPrv", forms::Icon::Preview, "Preview", "PREVIEW"),
                    *output("PrintBtn", forms::Icon::Print, "Print", "PRINT"),
                    *output("SaveXLS", forms::Icon::Spreadsheet, "Export to a spreadsheet", "EXPORT"),
                    forms::stretch(), quitButton()}),
    }));
    option_.focus();
}

void SavedListReportForm::comeIntoView() {
    // The list is chosen once as the screen opens.
    if (opened_)
        return;
    // Set before the chooser opens, so coming into view again can't ask a second time, even if the
    // first choice was cancelled.
    opened_ = true;
    chooseList();
}

void SavedListReportForm::chooseList() {
    os::FileSystem& files = session_.files;
    const std::string folder = trimRight(folder_.text());
    if (!folder.empty() && files.folderExists(folder))
        attempt([&] { files.setCurrentFolder(folder); });
    // A folder that is gone leaves the chooser in the current one.
    const std::optional<std::string> chosen =
        desktop().chooseFile("Select", files.currentFolder(), "CSV files (*.csv)", "File Name", "Select");
    // A cancelled choice leaves both boxes alone, and the earlier list stays selected.
    if (chosen) {
        folder_.setText(upper(myFullPath(*chosen)));
        const std::string name = fileNameOf(*chosen);
        // Cuts the last four characters, which the CSV filter leads to expect as the extension:
        // `ISSUE7.csv` becomes `ISSUE7`. The length test keeps the unsigned subtraction from
        // wrapping; a shorter name empties the box, which runList then refuses.
        name_.setText(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
    }
    attempt([&] { files.setCurrentFolder(session_.project.dataLocation); });
}

void SavedListReportForm::runList(const std::string& output) {
    const std::string name = trim(name_.text());
    if (name.empty())
        throw Refusal("You should complete a file name (use the magnifying glass button)",
                      "No File Specified");
    const std::string folder = upper(trimRight(folder_.text()));
    // The option's value is cast straight to ListRevisions, so the order of the two captions in
    // the constructor must match the enumerators.
    const SavedListLoaded loaded = loadSavedList(session_, pickList_, issue::listPath(folder, name),
                                                 static_cast<ListRevisions>(option_.value()));
    // Lines that could not be used are only reported; the run goes on with what was loaded.
    if (!loaded.brokenLines.empty())
        desktop().tell(loaded.brokenLines, "Problem");
    // Remembered only after the load has returned, so a load that throws keeps the former name.
    session_.memories.lastImptExpt = name;

    if (output == "EXPORT") {
        exportSavedList(session_, pickList_);
        return;
    }
    report::Job job = filteredReportJob(session_, {}, "PRNSAVEDLIST", pickList_.cursor(savedListOrder),
                                        pickList_.rowCount());
    job.variables["IMPTPATH"] = folder;
    job.variables["FILENAME"] = name;
    job.variables["CURRENTREVISIONS"] = option_.value() == static_cast<int>(ListRevisions::Current);
    // The keyword here is "PRINT", not the "PRINTER" of the filter frame, so putOut would show a
    // preview for it.
    if (output == "PRINT")
        report::print(desktop(), job);
    else
        report::preview(desktop(), job);
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

} // namespace korlith::reports
