/*
 * Makes or re-indexes the tables of the project in dataLocation and shows the progress of each
 * table in a box of its own. Both ways of starting lead to doIt(), which hands makeTables() a set
 * of callbacks for messages, table statuses and one question. At once, the form closes afterwards
 * and its caller goes on; with buttons, finished work ends the program.
 */
#include "core/forms/make_tables_form.h"

#include "core/notices.h"
#include "database/make_tables.h"

namespace korlith {

MakeTablesForm::MakeTablesForm(Session& session, bool atOnce)
    : Form(session.desktop, "MAKETABL", "Make Tables"), session_(session), atOnce_(atOnce),
      message_(messageLine()) {
    std::vector<forms::LabelledItem> boxes;
    for (const TableLayout& layout : projectTables()) {
        forms::TextBox& status = textBox(layout.name, 40);
        status.readOnly();
        // The map keeps a view of the name and not a copy, so the text behind layout.name must
        // outlive the form.
        statuses_[layout.name] = &status;
        boxes.push_back({std::string(layout.caption), status});
    }
    forms::Button& doIt = button("DoIt", "Do It!", [this] { this->doIt(); });
    forms::Button& quit = quitButton();
    doIt.setVisible(!atOnce);
    quit.setVisible(!atOnce);

    setContent(forms::column({
        forms::heading("Make/Index Tables"),
        message_,
        forms::fields(boxes),
        forms::row({forms::stretch(), doIt, quit}),
    }));
    if (!atOnce)
        doIt.focus();
}

void MakeTablesForm::comeIntoView() {
    message_.setText("Database in: " + session_.project.dataLocation);
    if (atOnce_ && !done_) {
        // Set before the work starts, so that coming into view again cannot start it a second
        // time.
        done_ = true;
        doIt();
        close();
    }
}

void MakeTablesForm::doIt() {
    MakeTablesEvents events;
    events.message = [this](std::string_view text) { message_.setText(text); };
    events.status = [this](std::string_view tableName, std::string_view text) {
        // A status for a table that has no box is dropped.
        if (const auto status = statuses_.find(tableName); status != statuses_.end())
            status->second->setText(text);
    };
    events.importDefaultNames = [this] {
        return desktop().askYesNo("A default list of Name & Addresses has been found.\r\n\r\n"
                                  "DO YOU WISH TO IMPORT THEM, OR WORK FROM AN EMPTY LIST",
                                  "Import Default Names");
    };
    // The session's own open tables must not stand in the way of the rebuilding.
    session_.closeDatabase();
    std::vector<std::string> mended;
    try {
        mended = makeTables(session_.engine, session_.project.dataLocation, session_.installation.whereAmI,
                            events);
    } catch (const CannotLock& refusal) {
        desktop().tell(refusal.what(), refusal.title(), forms::Sign::None);
        // A lock that could not be made, or one met while making a new database, leaves no way on.
        if (!refusal.lockExists() || atOnce_)
            throw ProgramEnd{};
        // Another workstation holds the lock: the form stays open, and "Do It!" can be pressed
        // again later.
        return;
    } catch (const ProjectInUse& refusal) {
        // Without buttons the screen would offer no way on.
        if (!atOnce_)
            throw;
        desktop().tell(refusal.what(), refusal.title());
        throw ProgramEnd{};
    }
    // Only indexes that had to be mended are reported; an empty list shows nothing.
    if (!mended.empty())
        korlith::show(desktop(), indexesRebuilt(mended));
    if (!atOnce_) {
        desktop().tell("Sorry - You Now Have To Exit and ReLoad Korlith System", "Quit", forms::Sign::None);
        throw ProgramEnd{};
    }
}

} // namespace korlith
