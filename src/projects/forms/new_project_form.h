#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::projects {

/// `NEWPROJ`, "New Project": adds a project to the list, in one of three ways.
class NewProjectForm : public forms::Form {
public:
    NewProjectForm(Session& session, table::Table list);

    /// 0 when nothing was done, else the way taken: 1 a new project, 2 by hand on the list, 3 a search.
    int option() const { return session_.task.option; }
    /// After way 1, the row added.
    const table::Cursor& addedRow() const { return added_.value(); }

private:
    void choosePath();
    void chooseWay();
    void numberLeft();
    void carryOut();
    void createProject();
    void searchFolders();

    Session& session_;
    table::Table list_;
    std::optional<table::Cursor> added_;
    forms::MessageLine& message_;
    forms::OptionGroup& way_;
    forms::Label& explanation_;
    forms::TextBox& subDir_;
    forms::TextBox& desc_;
    forms::TextBox& dataPath_;
    forms::Button& getDataPath_;
    forms::Button& main_;
};

} // namespace korlith::projects
