/*
 * Saves a list of documents to a CSV file or restores one, with one class serving three ways. The
 * constructor chooses the texts, boxes and action button by the way; chooseFile fills the
 * read-only folder and name boxes, and the action joins them again with listPath. Saving reads
 * TMPPICK or TMPIS1, while restoring works on TMPIS1 and leaves its count in task.picked. A save
 * leaves the screen open, a finished restore closes it.
 */
#include "issue/forms/saved_list_form.h"

#include "core/work_tables.h"
#include "issue/saved_lists.h"
#include "platform/base/text.h"
#include "platform/os/file_system.h"

namespace korlith::issue {

namespace {

constexpr char kinds[] = "CSV files (*.csv)";

const char* formName(SavedListForm::Way way) {
    switch (way) {
    case SavedListForm::Way::Save: return "SAVISSUE";
    case SavedListForm::Way::SavePicked: return "SAVELIST";
    case SavedListForm::Way::Restore: break;
    }
    return "RESTISSU";
}

const char* firstText(SavedListForm::Way way) {
    switch (way) {
    case SavedListForm::Way::Save:
        return "Korlith can save a list of documents awaiting issue. This can then be used to issue the same "
               "list of documents for a number of reasons. Note that only 'picked' documents will be saved.";
    case SavedListForm::Way::SavePicked:
        return "Korlith can save a list of picked documents. This can then be used to issue the same list of "
               "documents for a number of reasons. ";
    case SavedListForm::Way::Restore: break;
    }
    return "Korlith can restore a list of documents awaiting issue. This can then be used to issue the same "
           "list of documents for a number of reasons.";
}

} // namespace

SavedListForm::SavedListForm(Session& session, Way way)
    : Form(session.desktop, formName(way),
           way == Way::Restore ? "Restore List of Documents" : "Save List of Documents"),
      session_(session), way_(way), folder_(textBox("Folder", 60).readOnly()),
      name_(textBox("FileName", 60).readOnly()),
      option_(optionGroup("PrnOption", {"Use Document Revisions as found in Saved List",
                                        "Use current Document Revisions "})) {
    // Save and SavePicked both count as saving: apart from the form name and the first paragraph
    // their screens are alike, and saveList tells them apart by table.
    const bool saving = way != Way::Restore;
    forms::TextBox& dataPath = textBox("DataPath", 60).readOnly();
    dataPath.setText(session.project.dataLocation);
    folder_.setText(savedListFolder(session));
    // A restore starts from the name used last, a save from an empty one, so that hasName refuses
    // a save until a file is chosen.
    name_.setText(saving ? "" : session.memories.lastImptExpt);
    option_.setValue(1);
    forms::Button& choose = magnifier("GetPathToExpt", name_, "Choose the file", [this] { chooseFile(); });
    choose_ = &choose;
    forms::Button& act = saving ? button("SaveList", "&Save List of Documents", [this] { saveList(); })
                                : button("RestList", "&Restore List of Documents", [this] { restoreList(); });
    forms::Button& quit = quitButton();

    const std::string first = firstText(way);
    const std::string second =
        saving
            ? "The saved file will be in a simple comma separated format (.CSV) and could be modified by the "
              "user - with a spreadsheet package. "
            : "The file being restored from will need to be in a simple comma separated format (.CSV) and "
              "match the structure created by the 'Save List' function on the issue menu.";
    std::vector<forms::LabelledItem> boxes = {
        {saving ? "Where to Save to:" : "Where to Restore From:", folder_},
        {"File Name", forms::row({name_, choose})},
        {"Path To Korlith Data", dataPath},
    };
    // The option group is created for each way, as option_ is set in the initialiser list; a save
    // leaves it out of the layout and hides it.
    if (!saving)
        boxes.push_back({"Restore Option", option_});
    else
        option_.setVisible(false);
    std::vector<forms::Item> content = {
        forms::heading(saving ? "Save List of Documents" : "Restore List of Documents"),
        forms::paragraph(first),
        forms::paragraph(second),
        forms::fields(boxes),
    };
    // A long list shows how far its reading has come.
    if (!saving)
        content.push_back(*(message_ = &messageLine()));
    content.push_back(forms::row({forms::stretch(), act, quit}));
    setContent(forms::column(std::move(content)));
}

void SavedListForm::comeIntoView() {
    choose_->focus();
    // The file dialog opens by itself on the first showing of a restore. opened_ is set before the
    // call, so that the screen coming into view again does not open it a second time.
    if (way_ == Way::Restore && !opened_) {
        opened_ = true;
        chooseFile();
    }
}

void SavedListForm::chooseFile() {
    os::FileSystem& files = session_.files;
    const std::string folder = trimRight(folder_.text());
    // The current folder is moved for the dialog, if the folder exists, and set to the project's
    // data at the end whether or not a file was chosen. A cancelled dialog leaves both boxes as
    // they were.
    if (!folder.empty() && files.folderExists(folder))
        attempt([&] { files.setCurrentFolder(folder); });
    const std::optional<std::string> chosen = way_ != Way::Restore
                                                  ? desktop().chooseNewFile("Select", folder, kinds)
                                                  : desktop().chooseFile("Select", folder, kinds);
    if (chosen) {
        folder_.setText(listFolder(*chosen));
        name_.setText(listName(*chosen));
    }
    attempt([&] { files.setCurrentFolder(session_.project.dataLocation); });
}

bool SavedListForm::hasName() {
    if (!name_.text().empty())
        return true;
    desktop().tell("You should complete a file name (use the magnifying glass button)", "No File Specified");
    return false;
}

void SavedListForm::saveList() {
    if (!hasName())
        return;
    const os::FileSystem& files = session_.files;
    const std::string path = listPath(folder_.text(), name_.text());
    if (files.fileExists(path) && !desktop().askYesNo("Overwrite Existing File", "File already exists"))
        return;
    // The failure is kept as text and not told in the handler, so that the folder is remembered
    // after a failed save too.
    std::string failure;
    try {
        if (way_ == Way::SavePicked)
            saveDocumentList(session_.db(), files, path, openWorkTable(session_, "TMPPICK"));
        else
            saveIssueList(files, path, openWorkTable(session_, "TMPIS1"));
    } catch (const Error& error) {
        failure = error.what();
    }
    rememberListFolder(session_.db(), folder_.text());
    if (failure.empty())
        desktop().tell("List Saved", "Done", forms::Sign::None);
    else
        desktop().tell("Unable to locate saved list\n\n" + failure, "Error");
}

void SavedListForm::restoreList() {
    session_.memories.imptPath = upper(trimRight(folder_.text()));
    // Set to zero before the first check, so that the early returns and a failed read leave no
    // count from an earlier pick.
    session_.task.picked = 0;
    if (!hasName())
        return;
    const os::FileSystem& files = session_.files;
    // The path is tried first as listPath builds it. If no such file exists, it is tried without
    // its last four characters: a path ending in LIST.TXT.CSV would give LIST.TXT. If neither
    // exists, nothing is restored.
    std::string path = listPath(folder_.text(), name_.text());
    // A file chosen with an ending of its own keeps it.
    if (const std::string chosen = path.substr(0, path.size() - 4);
        !files.fileExists(path) && files.fileExists(chosen))
        path = chosen;
    if (!files.fileExists(path))
        return;
    if (!desktop().askYesNo("Import Document List from selected file.", "Import List"))
        return;
    ListRestored restored;
    try {
        restored = restoreIssueList(session_.db(), files, path, openWorkTable(session_, "TMPIS1"),
                                    static_cast<RestoreOption>(option_.value()), progress());
    } catch (const Error& error) {
        // message_ is set only when the screen is built for a restore, which is also the only case
        // where a button calls this method.
        message_->clear();
        throw Refusal(std::string("Unable to read the saved list\n\n") + error.what(), "Import List");
    }
    // Broken lines do not undo the restore: the count stands, the lines are told to the user and
    // the screen goes on to close.
    session_.task.picked = restored.picked;
    if (!restored.brokenLines.empty())
        desktop().tell(restored.brokenLines, "Problem");
    desktop().tell("List Restored", "Done", forms::Sign::None);
    rememberListFolder(session_.db(), folder_.text());
    session_.memories.lastImptExpt = name_.text();
    close();
}

} // namespace korlith::issue
