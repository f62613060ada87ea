#include "projects/forms/new_project_form.h"

#include "core/file_helpers.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "projects/forms/choose_folder.h"
#include "projects/new_project.h"
#include "projects/project_list.h"

namespace korlith::projects {

namespace {

struct Way {
    const char* caption;
    std::string explanation;
    const char* button;
};

const std::vector<Way>& ways() {
    static const std::vector<Way> ways = {
        {"1. Specify Details Below (normally for Completely New Projects)",
         "Use this option to create new projects in new folders based on THE CURRENT BASE FOLDER AND THE PROJECT "
         "NUMBER - WHICH YOU CAN ENTER BELOW.\nIf you are TRYING TO ACCESS AN EXISTING PROJECT FROM THIS "
         "WORKSTATION SELECT OPTION 2.",
         "&Ok Create Me a New Project"},
        {"2. Specify Details On Project List (normally for Existing Projects)",
         "Use this option to gain access to existing projects from this WORKSTATION - YOU WILL BE TAKEN BACK TO THE "
         "LIST OF PROJECTS AND WILL HAVE TO COMPLETE THE PATH AND DESCRIPTION MANUALLY.",
         "&Take Me Back and Let Me Look for The Project"},
        {"3. Add All Projects below specified Data Path",
         std::string("Use this option to get ") + systemName +
             " to look for, and add, any projects THAT ARE BELOW THE DATA PATH YOU SPECIFY.\nTHIS OPTION IS USEFUL "
             "IF YOU HAVE LOST YOUR LIST OF PROJECTS OR WISH TO BRING IT\nUP TO DATE (WHEN OTHER NETWORK USERS HAVE "
             "CREATED PROJECTS).",
         "&Start looking for projects"},
    };
    return ways;
}

std::vector<std::string> captions() {
    std::vector<std::string> captions;
    for (const Way& way : ways())
        captions.emplace_back(way.caption);
    return captions;
}

} // namespace

NewProjectForm::NewProjectForm(Session& session, table::Table list)
    : Form(session.desktop, "NEWPROJ", "New Project"), session_(session), list_(std::move(list)),
      message_(messageLine()), way_(optionGroup("Way", captions())), explanation_(label("Explanation")),
      subDir_(textBox("SubDir", 10)), desc_(textBox("Desc", 60)), dataPath_(textBox("DataPath", 250)),
      getDataPath_(magnifier("GetDataPath", dataPath_, "Choose the folder", [this] { choosePath(); })),
      main_(button("Main", ways()[0].button, [this] { carryOut(); })) {
    explanation_.wrapped(80);
    subDir_.upperCase().onLeave([this] { numberLeft(); });
    desc_.upperCase();
    dataPath_.upperCase().shown(60);
    way_.onChange([this] { chooseWay(); });
    forms::Button& quit = quitButton([this] {
        session_.task.option = 0;
        close();
    });
    setContent(forms::column({
        forms::heading("Add New Project"),
        message_,
        way_,
        explanation_,
        forms::fields({{"Project Number or Abbreviation", subDir_},
                       {"Project Title or Description", desc_},
                       {"Data Path", forms::row({dataPath_, getDataPath_})}}),
        forms::row({main_, forms::stretch(), quit}),
    }));
    desc_.setText(newDatabase);
    dataPath_.setText(session.installation.basePath);
    chooseWay();
    subDir_.focus();
}

void NewProjectForm::choosePath() {
    if (const auto folder = chooseFolderFrom(session_, dataPath_.text()))
        dataPath_.setText(*folder);
}

void NewProjectForm::chooseWay() {
    const int way = way_.value();
    explanation_.setText(ways()[way - 1].explanation);
    main_.setCaption(ways()[way - 1].button);
    subDir_.setEnabled(way == 1);
    desc_.setEnabled(way == 1);
    dataPath_.setEnabled(way == 3);
    getDataPath_.setVisible(way == 3);
}

void NewProjectForm::numberLeft() {
    if (upper(desc_.text()).starts_with(newDatabase))
        desc_.setText(subDir_.text());
    dataPath_.setText(newProjectFolder(session_.installation.basePath, subDir_.text()));
}

void NewProjectForm::carryOut() {
    session_.task.option = way_.value();
    switch (session_.task.option) {
    case 1: createProject(); break;
    case 2: close(); break;
    default: searchFolders(); break;
    }
}

void NewProjectForm::createProject() {
    added_ = addNewProject(list_, session_.installation.basePath, desc_.text(), dataPath_.text());
    close();
}

void NewProjectForm::searchFolders() {
    message_.setText("Checking Base Data Path...");
    const std::string folder = asFolder(dataPath_.text());
    dataPath_.setText(folder);
    if (!session_.files.folderExists(folder))
        throw Refusal("Sorry the path you have specified is NOT valid", "Problem");
    const ProjectSearch search = addProjectsBelow(
        session_.engine, list_, folder, session_.installation.tempDir, [this](std::string_view text) {
            message_.setText(text);
            return true;
        });
    message_.clear();
    desktop().tell(search.report(), "Done");
    close();
}

} // namespace korlith::projects
