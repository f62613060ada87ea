/*
 * Settles what happens to a project whose stored structure differs from the program's.
 * updateStru() compares the versions and builds the form only when they differ. The constructor
 * then chooses between view-only use of a newer project and the offer to upgrade an older one, and
 * update() does the upgrade. The outcome is kept in usable_, which updateStru() reads after the
 * form has closed.
 */
#include "core/forms/structure_form.h"

#include "database/upgrade.h"
#include "platform/base/text.h"

namespace korlith {

StructureForm::StructureForm(Session& session, std::string storedVersion, bool unattended)
    : Form(session.desktop, "STRUCTUR", "Updating Database Structure"), session_(session),
      storedVersion_(std::move(storedVersion)), unattended_(unattended), message_(messageLine()),
      steps_(editBox("Steps", 60, 12)),
      updateNow_(button("UpdateNow", "Update Structure Now", [this] { update(); })),
      notNow_(button("NotNow", "Do Not Update Structure Now", [this] { close(); })),
      done_(button("Done", "Done", [this] { close(); })) {
    steps_.readOnly();
    forms::Button& exit = button("ExitSystem", "Exit System", [] { throw ProgramEnd{}; });
    setContent(forms::column({
        message_,
        forms::text(session.project.dataLocation),
        steps_,
        forms::row({updateNow_, notNow_, forms::stretch(), done_, exit}),
    }));

    // The parameter has been moved from, so the member is used from here on.
    message_.setText("System Version: " + trimRight(version) + "  Database Version:" + storedVersion_);
    updateNow_.setVisible(false);
    notNow_.setVisible(false);
    done_.setVisible(false);
    // updateStru() has already dealt with a current structure, so whatever is not newer is treated
    // as older.
    if (structureAge(storedVersion_) == StructureAge::Newer) {
        steps_.setText(
            "This copy of the system is out-of-date.\r\nContact support to get it updated ASAP. \r\n"
            "Your User Rights Have been set to View Only.");
        // Set on the session and not on the form, so it still holds after the screen closes, when
        // the main loop asks viewOnly().
        session.userId = "U";
        usable_ = true;
        done_.setVisible(true);
        done_.focus();
    } else {
        steps_.setText("Database Structure Not up-to-date, Update It Now");
        updateNow_.setVisible(true);
        notNow_.setVisible(true);
        updateNow_.focus();
    }
}

void StructureForm::comeIntoView() {
    // The button is visible only for an older project. A newer one is therefore never upgraded
    // unattended; its message waits for "Done".
    if (unattended_ && !started_ && updateNow_.isVisible()) {
        started_ = true;
        update();
        close();
    }
}

void StructureForm::update() {
    // Together with the two hidden buttons, this keeps the upgrade from being started twice or
    // left by "Done" midway.
    done_.setEnabled(false);
    updateNow_.setVisible(false);
    notNow_.setVisible(false);
    UpgradeEvents events;
    events.message = [this](std::string_view text) { message_.setText(text); };
    events.line = [this](std::string_view text) { steps_.addLine(text); };
    session_.closeDatabase();
    try {
        upgradeStructure(session_.engine, session_.project.dataLocation, events);
        // Reached only when the upgrade has run to its end without an exception.
        usable_ = true;
    } catch (const UnknownVersion& refusal) {
        // usable_ stays false, so updateStru() answers false and the main loop goes back to the
        // project list without opening the menu.
        steps_.addLine(refusal.what());
    } catch (const Refusal& refusal) {
        // The project is locked or in use elsewhere: nothing was changed, and there is no way on.
        desktop().tell(refusal.what(), refusal.title(),
                       dynamic_cast<const CannotLock*>(&refusal) ? forms::Sign::None
                                                                 : forms::Sign::Exclamation);
        throw ProgramEnd{};
    }
    done_.setVisible(true);
    done_.setEnabled(true);
    done_.focus();
    if (unattended_)
        close();
}

bool updateStru(Session& session, bool unattended) {
    const std::string stored = storedVersion(session.engine, session.project.dataLocation);
    if (structureAge(stored) == StructureAge::Current)
        return true;
    StructureForm form(session, stored, unattended);
    form.run();
    // "Do Not Update Structure Now" merely closes the form, which leaves this false.
    return form.usable();
}

} // namespace korlith
