#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/net/watch.h"

#include <chrono>

namespace korlith::maintenance {

/// `CHECKUPDATELOCATION`, "Location to Check for System Updates": the folder in which start-up looks for a
/// newer program file, changed only by "Save".
class UpdateLocationForm : public forms::Form {
public:
    explicit UpdateLocationForm(Session& session);

protected:
    void comeIntoView() override { message_.clear(); }

private:
    void chooseFolder();
    void save();

    Session& session_;
    forms::MessageLine& message_;
    forms::TextBox& folder_;
};

/// `ONLINEUPDATE`, "Online Update Check": asks the update site for a newer version and installs it. The
/// progress area shows from the moment a download is accepted.
class OnlineUpdateForm : public forms::Form {
public:
    explicit OnlineUpdateForm(Session& session);

protected:
    void comeIntoView() override { message_.clear(); }

private:
    void check();
    bool zipToolReady();
    void startDownload();
    void follow(const net::TransferProgress& progress);

    Session& session_;
    forms::MessageLine& message_;
    forms::Button& check_;
    forms::Group& progressArea_;
    forms::NumberBox& fileSize_;
    forms::NumberBox& downloaded_;
    forms::NumberBox& percent_;
    forms::TextBox& started_;
    forms::TextBox& remaining_;
    forms::ProgressBar& squares_;
    std::chrono::steady_clock::time_point startedAt_;
};

/// `SYSTEMUPDATES`, "System Updates": the update tasks that are run from the project list, before any
/// project is open, and the structure update of every listed project in one run.
class SystemUpdatesForm : public forms::Form {
public:
    explicit SystemUpdatesForm(Session& session);

private:
    void updateAllProjects();

    Session& session_;
};

/// Opens the update site's modification history page in the browser.
void showModificationHistory(Session& session);

} // namespace korlith::maintenance
