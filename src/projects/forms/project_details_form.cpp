/*
 * Edits one project's title, working days, report logo and other settings. The constructor reads
 * the project named in the session into `details_` and fills the controls from that copy. Pressing
 * a day changes the copy at once, while the other settings stay in their controls until `save()`
 * collects them, writes the copy and closes the form. The logo buttons write straight to the
 * database, so leaving without saving does not undo them.
 */
#include "projects/forms/project_details_form.h"

#include "core/project_settings.h"
#include "platform/base/text.h"

namespace korlith::projects {

namespace {

constexpr forms::Colour black{0, 0, 0}, red{255, 0, 0};

/// The caption of a day's button: "Sun" for "SUN".
std::string dayCaption(std::string_view name) {
    return std::string(name.substr(0, 1)) + lower(name.substr(1));
}

} // namespace

ProjectDetailsForm::ProjectDetailsForm(Session& session)
    : Form(session.desktop, "EDITPROJ", "Edit Project Details"), session_(session),
      details_(readProjectDetails(session.db(), session.project.project)),
      projectNo_(textBox("ProjectNo", 10)), projTitle_(textBox("ProjTitle", 80)),
      logo_(add<forms::Picture>("Logo", 240, 96)), workingDays_(textBox("WorkingDays", 1)),
      transNoLabel_(textBox("TransNoLabel", 11)),
      dateFormat_(optionGroup("DateFormat", {"Europe (dd/mm/yyyy)", "US (mm/dd/yyyy)"})) {
    projectNo_.readOnly();
    projTitle_.shown(60);
    workingDays_.readOnly();
    forms::Button& changeLogo = button("ChangeLogo", "Change Report Logo", [this] { this->changeLogo(); });
    forms::Button& clearLogo = button("ClearLogo", "Clear Report Logo", [this] { this->clearLogo(); });

    std::vector<forms::Item> week;
    // The handler captures `day` by value, because the loop variable is gone by the time a button
    // is pressed. The same index serves `dayNames`, `days_` and `details_.working`, so all three
    // must keep one order.
    for (size_t day = 0; day < dayNames.size(); ++day) {
        const std::string caption = dayCaption(dayNames[day]);
        forms::Button& toggle = button(caption, caption, [this, day] { toggleDay(day); });
        toggle.toggles();
        forms::Label& state = label(caption + "State");
        days_.push_back({&toggle, &state});
        week.push_back(forms::column({toggle, state}));
    }
    week.push_back(forms::fields({{"Working Days", workingDays_}}));

    std::vector<forms::Item> ticks;
    // `flags_` is filled in the order of `settingFlags()`. The loops that load and save the ticks
    // pair the two by position alone.
    for (const SettingFlag& flag : settingFlags()) {
        forms::CheckBox& box = checkBox(flag.name, flag.caption);
        flags_.push_back(&box);
        ticks.emplace_back(box);
    }
    forms::Button& save = button("Save", "&Save Project Details", [this] { this->save(); });
    forms::Button& quit = quitButton();

    const forms::Item logoButtons = forms::column({changeLogo, clearLogo, forms::stretch()});
    setContent(forms::column({
        forms::heading("Edit Project Details"),
        forms::row({forms::fields({{"Project", projectNo_}, {"Title", projTitle_}}), forms::stretch()}),
        forms::row({forms::framed("Report Logo", forms::row({logo_, logoButtons})), forms::stretch()}),
        forms::framed("Normal Working Days :", forms::row(week)),
        forms::row({forms::fields({{"Alternative Label For Incoming Transmittal No.", transNoLabel_}}),
                    forms::stretch()}),
        forms::row({forms::column(ticks),
                    forms::column({forms::framed("Date Format", dateFormat_), forms::stretch()})}),
        forms::row({save, forms::stretch(), quit}),
    }));

    projectNo_.setText(shownProjectNumber(details_.number));
    projTitle_.setText(details_.title);
    logo_.setBytes(details_.logo);
    for (size_t day = 0; day < days_.size(); ++day)
        showDay(day);
    transNoLabel_.setText(details_.transNoLabel);
    // `at` throws for a key that is absent, so `details_.flags` must arrive with an entry for
    // every setting flag.
    for (size_t place = 0; place < flags_.size(); ++place)
        flags_[place]->setChecked(details_.flags.at(std::string(settingFlags()[place].row.key())));
    // The group numbers its options from 1 in the order they were given: 1 is Europe, 2 is US.
    // `save()` tests for the same 2.
    dateFormat_.setValue(details_.usDates ? 2 : 1);
    projTitle_.focus();
}

// Draws the day from `details_`, not from the button, so the copy must be changed first. The total
// is counted afresh on each call.
void ProjectDetailsForm::showDay(size_t day) {
    const bool working = details_.working[day];
    days_[day].button->setDown(working);
    days_[day].button->setCaptionColour(working ? black : red);
    days_[day].state->setText(working ? "Working" : "Not\nWorking");
    workingDays_.setText(std::to_string(details_.workingDayCount()));
}

void ProjectDetailsForm::toggleDay(size_t day) {
    details_.working[day] = days_[day].button->isDown();
    showDay(day);
}

void ProjectDetailsForm::changeLogo() {
    const std::optional<std::string> file =
        desktop().chooseFile("Select Logo file", session_.installation.graphPath, "Bitmap files (*.bmp)");
    if (!file || !session_.files.fileExists(*file))
        return;
    const std::string bytes = session_.files.read(*file);
    // The database is written before the picture changes, so if reading or writing throws, the
    // form still shows the earlier logo.
    setReportLogo(session_.db(), details_.number, bytes);
    logo_.setBytes(bytes);
}

void ProjectDetailsForm::clearLogo() {
    clearReportLogo(session_.db(), details_.number);
    logo_.setBytes({});
}

// The working days are not collected here because `toggleDay()` has already put them in
// `details_`. If the write throws, `close()` is not reached and the form stays open with the
// user's entries.
void ProjectDetailsForm::save() {
    details_.title = projTitle_.text();
    details_.transNoLabel = transNoLabel_.text();
    details_.usDates = dateFormat_.value() == 2;
    for (size_t place = 0; place < flags_.size(); ++place)
        details_.flags[std::string(settingFlags()[place].row.key())] = flags_[place]->checked();
    saveProjectDetails(session_, details_);
    close();
}

} // namespace korlith::projects
