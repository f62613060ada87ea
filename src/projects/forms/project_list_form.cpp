/*
 * Shows the workstation's project list and records the chosen project in the session. The form is
 * in one of two states: `browse()` lets the user move through the grid and choose, and `edit()`
 * locks the grid and opens the description and path boxes for the current row. `row_` is the
 * cursor the grid is built on, and `showRow()` copies it into the boxes, from which
 * `selectProject()` and `save()` take their values. The outcome reaches the caller only through
 * the session: a folder in `dataLocation` when a project was selected, an empty one when the user
 * quit.
 */
#include "projects/forms/project_list_form.h"

#include "core/file_helpers.h"
#include "platform/base/text.h"
#include "platform/os/process.h"
#include "projects/forms/choose_folder.h"
#include "projects/forms/find_project_form.h"
#include "projects/forms/new_project_form.h"
#include "projects/project_list.h"

namespace korlith::projects {

// Members are set up in the order the class declares them, so `list_` must stay ahead of `row_`,
// and `row_` ahead of `grid_`. The parameter `list` has been moved from, so the cursor is taken
// from `list_`.
ProjectListForm::ProjectListForm(Session& session, table::Table list)
    : Form(session.desktop, "PICKDATA", "Pick Database"), session_(session), list_(std::move(list)),
      row_(list_.cursor(DTAFILES::DTAFILES)), version_(label("Version")),
      grid_(add<forms::Grid>("Grid1", row_)), desc_(textBox("Desc", 60)), dataPath_(textBox("DataPath", 250)),
      getDataPath_(magnifier("GetDataPath", dataPath_, "Choose the folder", [this] { choosePath(); })),
      add_(button("Add", "&Add", [this] { addProject(); })),
      edit_(button("Edit", "&Edit", [this] { edit(); })),
      delete_(button("Delete", "&Delete", [this] { deleteRow(); })),
      select_(button("SelectProject", "&Select Project", [this] { selectProject(); })),
      find_(button("Find", "&Find", [this] { find(); })),
      updates_(button("SystemUpdates", "System &Updates...", [this] { systemUpdates(); })),
      save_(button("Save", "&Save", [this] { save(); })),
      abandon_(button("Abandon", "&Abandon Changes", [this] { abandon(); })) {
    grid_.column(forms::Column("Desc", DTAFILES::DESC).stretch()).lines(12).setReadOnly(true);
    // Activating a grid row does not go through the Select button, so the handler checks the
    // button's state itself. Otherwise a row without a path could be selected.
    grid_.onRowChange([this] { showRow(); }).onActivate([this] {
        if (select_.isEnabled())
            selectProject();
    });
    desc_.upperCase();
    // Tidies the path as the user leaves the box. `save()` applies `listedPath` again, so the
    // stored path does not depend on this handler having run.
    dataPath_.upperCase().shown(60).onLeave([this] { dataPath_.setText(listedPath(dataPath_.text())); });
    updates_.setEnabled(session.screens.has(Screen::SYSTEMUPDATES));
    forms::Button& quit = quitButton([this] { this->quit(); });
    forms::Label& systemName = label("SystemName", korlith::systemName);
    systemName.large().bold();

    setContent(forms::column({
        forms::row({add<forms::Picture>("Logo", 64, 64).productLogo(), systemName,
                    forms::heading("Project Databases Available from This Workstation"), forms::stretch()}),
        forms::fields({{"Version", version_}}),
        forms::row({forms::above("&Grid", grid_),
                    forms::column({add_, edit_, delete_, select_, find_, updates_, forms::stretch(), quit})}),
        forms::fields({{"Description", desc_}, {"Data Path", forms::row({dataPath_, getDataPath_})}}),
        forms::row({forms::stretch(), save_, abandon_}),
    }));

    // `selectProject()` stores the last project padded to the full width of `DESC`, and that
    // padded text is what is sought here.
    if (!session.installation.lastProject.empty())
        row_.seekExact(session.installation.lastProject);
    else
        row_.first();
    browse();
}

void ProjectListForm::comeIntoView() {
    version_.setText(trimRight(trimRight(version) + " " + subVer) + "\n" + os::systemDescription());
    grid_.refresh();
    if (!editing_)
        grid_.focus();
}

// Overwrites whatever the boxes hold. Select is enabled only while browsing, on a real row with a
// path, so an empty list leaves it disabled.
void ProjectListForm::showRow() {
    desc_.setText(row_.trimmed(DTAFILES::DESC));
    dataPath_.setText(row_.trimmed(DTAFILES::PATH));
    select_.setEnabled(!editing_ && row_.onRow() && !isBlank(row_[DTAFILES::PATH]));
}

// `editing_` is cleared first because `showRow()`, called at the end, reads it. Select is missing
// from the enabled controls on purpose: `showRow()` decides it from the row.
void ProjectListForm::browse() {
    editing_ = false;
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{&grid_, &add_, &edit_, &delete_, &find_})
        control->setEnabled(true);
    updates_.setEnabled(session_.screens.has(Screen::SYSTEMUPDATES));
    desc_.setEnabled(false);
    dataPath_.setEnabled(false);
    for (forms::Control* control : std::initializer_list<forms::Control*>{&save_, &abandon_, &getDataPath_})
        control->setVisible(false);
    showRow();
}

// The new project form answers through its option: 1 means it has already added a row, which
// becomes the current one, and 2 means the user will fill in a row by hand. Any other value leaves
// the list as it was.
void ProjectListForm::addProject() {
    session_.task.option = 0;
    NewProjectForm form(session_, list_);
    form.run();
    switch (form.option()) {
    case 1: row_ = form.addedRow(); break;
    case 2:
        // A placeholder row that is already in the list is used again, so a second one is not
        // added.
        if (!row_.seek(newDatabase)) {
            table::Row placeholder(list_.structure());
            placeholder.set(DTAFILES::DESC, newDatabase);
            row_.goTo(list_.append(placeholder));
        }
        grid_.refresh();
        edit();
        return;
    default: break;
    }
    grid_.refresh();
    grid_.focus();
}

void ProjectListForm::edit() {
    editing_ = true;
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{&grid_, &add_, &edit_, &delete_, &select_, &find_, &updates_})
        control->setEnabled(false);
    desc_.setEnabled(true);
    dataPath_.setEnabled(true);
    for (forms::Control* control : std::initializer_list<forms::Control*>{&save_, &abandon_, &getDataPath_})
        control->setVisible(true);
    desc_.focus();
}

void ProjectListForm::save() {
    // If this throws, the form stays in the editing state with the typed text. After a successful
    // write the row is read again before `browse()` copies it back into the boxes.
    saveListRow(row_, desc_.text(), listedPath(dataPath_.text()));
    row_.reread();
    browse();
    grid_.refresh();
    grid_.focus();
}

// Refuses to leave while the description box still begins with the placeholder text from
// `addProject()`. Otherwise `browse()` refills the boxes from the row, which drops what was typed.
void ProjectListForm::abandon() {
    if (upper(desc_.text()).starts_with(newDatabase))
        throw Refusal("You must change the project description to something more meaningful.", "Error",
                      "Desc");
    browse();
}

void ProjectListForm::choosePath() {
    if (const std::optional<std::string> folder = chooseFolderFrom(session_, dataPath_.text()))
        dataPath_.setText(*folder);
}

void ProjectListForm::deleteRow() {
    if (!row_.onRow() || !desktop().askYesNo("Are You Sure", "Delete DataLocation"))
        return;
    // Only the entry in the list goes; the project's folder is not touched. The cursor then moves
    // to the row before, or to the first row when there is none before.
    row_.remove();
    if (!row_.previous())
        row_.first();
    grid_.refresh();
    grid_.focus();
}

void ProjectListForm::selectProject() {
    const std::string folder = trimRight(dataPath_.text());
    const std::string description = desc_.text();
    os::FileSystem& files = session_.files;
    if (!files.folderExists(folder)) {
        if (!desktop().askYesNo(
                "The data path specified [" + folder + "] does not exist." + CRLF + CRLF +
                    "THIS IS NORMAL FOR NEW PROJECTS, BUT COULD INDICATE A PROBLEM HAS OCCURRED FOR "
                    "A PROJECT THAT HAS BEEN USED PREVIOUSLY." +
                    CRLF + CRLF + "DO YOU WANT TO CREATE IT NOW",
                "Data Path Does Not Exist"))
            return;
        // A failure to make the folder is not reported from here. The test that follows decides,
        // so the user gets one message whatever the cause.
        attempt([&] { files.makeFolder(folder); });
        if (!files.folderExists(folder)) {
            desktop().tell(
                std::string("System Problem - Unable to Access/Create Folder.") + CRLF + "[" + folder + "]" +
                    CRLF + CRLF +
                    "IF THIS IS A NETWORK DRIVE, IT MAY BE THAT YOU ARE NOT CONNECTED TO THE NETWORK," +
                    CRLF + "OR THAT YOU HAVE NOT LOGGED IN - CHECK FOR THE DRIVE IN YOUR 'MY COMPUTER'.",
                "Error");
            return;
        }
    }
    // The session is changed only once the folder is known to exist. Each earlier return leaves it
    // untouched and the list open.
    session_.project.dataLocation = folder;
    session_.project.projTitle = DTAFILES::DESC.padded(description);
    session_.installation.lastProject = session_.project.projTitle;
    close();
}

void ProjectListForm::find() {
    FindProjectForm(session_.desktop, row_).run();
    grid_.refresh();
    grid_.focus();
}

void ProjectListForm::systemUpdates() {
    // Cleared first, so that a 1 left by an earlier task is not taken for this screen's answer.
    session_.task.option = 0;
    session_.open(Screen::SYSTEMUPDATES);
    // After every listed project has been brought up to date the list starts again at its first.
    if (session_.task.option == 1)
        grid_.goToFirst();
    else
        grid_.refresh();
    showRow();
    grid_.focus();
}

void ProjectListForm::quit() {
    if (!desktop().askYesNo(std::string("Exit ") + systemName, "Leave Now"))
        return;
    // Without this, the folder of a project opened earlier would remain and look like a choice.
    session_.project.dataLocation.clear();
    close();
}

void pickData(Session& session) {
    ProjectListForm(session, openProjectList(session)).run();
}

} // namespace korlith::projects
