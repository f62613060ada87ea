#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::projects {

/// `PICKDATA`, "Pick Database": the workstation's list of projects, from which one is chosen.
class ProjectListForm : public forms::Form {
public:
    ProjectListForm(Session& session, table::Table list);

protected:
    void comeIntoView() override;

private:
    void showRow();
    void browse();
    void addProject();
    void edit();
    void save();
    void abandon();
    void choosePath();
    void deleteRow();
    void selectProject();
    void find();
    void systemUpdates();
    void quit();

    Session& session_;
    table::Table list_;
    table::Cursor row_;
    bool editing_ = false;
    forms::Label& version_;
    forms::Grid& grid_;
    forms::TextBox& desc_;
    forms::TextBox& dataPath_;
    forms::Button& getDataPath_;
    forms::Button& add_;
    forms::Button& edit_;
    forms::Button& delete_;
    forms::Button& select_;
    forms::Button& find_;
    forms::Button& updates_;
    forms::Button& save_;
    forms::Button& abandon_;
};

/// Shows the list until a project is chosen, leaving its folder in `project.dataLocation`, or until the user
/// leaves, which leaves that empty.
void pickData(Session& session);

} // namespace korlith::projects
