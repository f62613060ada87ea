/*
 * Confirms or creates the project header in the open folder and loads its settings into the
 * session. `comeIntoView()` looks for the header and offers one of two sets of controls: number,
 * title and Save when there is none, Edit and Select when there is one. `saveDetails()` calls it
 * again to pass from the first to the second. Settings are loaded on the way out, by
 * `selectProject()` or `quit()`, and `modified_` and `headerSaved_` tell `quit()` what has
 * happened meanwhile.
 */
#include "projects/forms/project_selection_form.h"

#include "core/project_settings.h"
#include "platform/base/text.h"
#include "projects/project_header.h"

namespace korlith::projects {

namespace {

/// `RELOAD_PROJECT`: the settings of the header row in view, and the back-up warning when it is due.
void reloadProject(Session& session, const table::Cursor& header, bool warn) {
    // The settings are loaded before the overdue test, so the test is made on the session as the
    // new project leaves it.
    loadProjectSettings(session, &header);
    if (warn && isBackupOverdue(session) && session.screens.has(Screen::WARNBACK))
        session.open(Screen::WARNBACK);
}

} // namespace

ProjectSelectionForm::ProjectSelectionForm(Session& session)
    : Form(session.desktop, "MENUPROJ", "Select Project"), session_(session), message_(messageLine()),
      projectNo_(textBox("ProjectNo", 10)), projTitle_(textBox("ProjTitle", 80)),
      save_(button("SaveDetails", "&Save Project Details", [this] { saveDetails(); })),
      edit_(button("EditDetails", "&Edit Project Details", [this] { editDetails(); })),
      select_(button("SelectProject", "&Select Project", [this] { selectProject(); })) {
    projectNo_.upperCase().onLeave([this] { projectNo_.setText(projectNumber(projectNo_.text())); });
    projTitle_.upperCase().shown(60);
    forms::Button& quit = quitButton([this] { this->quit(); });
    setContent(forms::column({
        forms::heading("Project Selection Menu"),
        message_,
        forms::fields({{"Project No.", projectNo_}, {"Title", projTitle_}}),
        forms::row({save_, edit_, select_, forms::stretch(), quit}),
    }));
}

void ProjectSelectionForm::comeIntoView() {
    const table::Cursor header = findHeader(session_.db(), session_.project.project);
    // A header row whose number is blank counts as no header, so the user is asked to complete it.
    const bool hasHeader = header.onRow() && !isBlank(header[POPPJ::PROJECTNO]);
    const bool viewOnly = session_.viewOnly();
    if (hasHeader) {
        projectNo_.setText(shownProjectNumber(header[POPPJ::PROJECTNO]));
        projTitle_.setText(header.trimmed(POPPJ::PROJTITLE));
        message_.setText("Click 'Select Project' to continue, or 'Edit Project' to set Defaults ");
    } else {
        projectNo_.setText(proposedNumber(session_.project.dataLocation));
        // A title already typed is kept when the screen comes into view again; the session's title
        // only fills an empty box.
        if (projTitle_.text().empty())
            projTitle_.setText(trimRight(session_.project.projTitle));
        message_.setText("Complete Project No. & Title - Then Click on 'Save Project Details' to Save.");
    }
    projectNo_.setEnabled(!hasHeader && !viewOnly);
    projTitle_.setEnabled(!hasHeader && !viewOnly);
    save_.setVisible(!hasHeader);
    save_.setEnabled(!viewOnly);
    edit_.setVisible(hasHeader);
    edit_.setEnabled(!viewOnly && session_.screens.has(Screen::EDITPROJ));
    select_.setVisible(hasHeader);
    if (hasHeader)
        select_.focus();
    else
        projectNo_.focus();
}

void ProjectSelectionForm::saveDetails() {
    saveProjectHeader(session_, projectNumber(projectNo_.text()), projTitle_.text());
    // Reached only when the header was written, so a refused save leaves both flags as they were.
    modified_ = headerSaved_ = true;
    comeIntoView();
}

void ProjectSelectionForm::editDetails() {
    const std::string project = session_.project.project;
    // The details editor takes its project from the session, which may still name another project
    // or none. The header's number is lent to it for the visit and the former value put back,
    // since this project's settings are not loaded yet.
    session_.project.project = findHeader(session_.db(), session_.project.project)[POPPJ::PROJECTNO];
    session_.open(Screen::EDITPROJ);
    session_.project.project = project;
    modified_ = true;
}

void ProjectSelectionForm::selectProject() {
    const table::Cursor header = findHeader(session_.db(), session_.project.project);
    if (!header.onRow())
        throw Refusal("Sorry, You Must have a Project to go further", "Select a Project");
    reloadProject(session_, header, true);
    close();
}

void ProjectSelectionForm::quit() {
    bool apply = false;
    // Also asked when the session has no project yet, even if nothing was changed here.
    if (modified_ || session_.project.project.empty()) {
        apply = desktop().askYesNo(std::string("You May Have Modified The Project Details.") + CRLF +
                                       "Do you want to apply them from Now",
                                   "Modified Details");
    }
    // A header saved here is loaded in any case, so that nothing of the project before carries over.
    const table::Cursor header = findHeader(session_.db(), session_.project.project);
    // After an edit alone, answering No loads nothing. After a header was saved, No still loads
    // it. The back-up warning is left out on this path.
    if ((apply || headerSaved_) && header.onRow())
        reloadProject(session_, header, false);
    close();
}

} // namespace korlith::projects
