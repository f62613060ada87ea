/*
 * Opens the workstation's project list, creating its container and table on first use. The folder
 * is settled first, then the container, then a tidy-up that needs exclusive use, and finally the
 * table is opened for normal work. Trouble with the folder or container is told to the user and
 * ends the program through ProgramEnd.
 */
#include "projects/project_list.h"

#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/table/container.h"

namespace korlith::projects {

namespace {

[[noreturn]] void endProgram(Session& session, const std::string& text, const std::string& title) {
    session.desktop.tell(text, title);
    throw ProgramEnd{};
}

} // namespace

table::Table openProjectList(Session& session) {
    const Installation& installation = session.installation;
    const std::string& folder = installation.docLocation;
    // The outcome is not looked at here; the test for the folder that follows decides, which also
    // covers a folder that was there before.
    attempt([&] { session.files.makeFolder(folder); });
    if (!session.files.folderExists(folder)) {
        endProgram(
            session,
            installation.docDefault
                ? std::string("Unable to use the default location for creating list of Document Registers.") +
                      CRLF + "Try specifying one on the command line e.g. -PS:\\APPS\\KORLITH\\"
                : std::string("Unable to use the location specified as a parameter on the command line") +
                      CRLF + "for creating list of Document Registers.",
            "Folder : " + folder + " Does not exist.");
    }
    const std::string container = folder + "POPFILES.DBC";
    const std::string tableFile = folder + "POPFILES.DBF";
    table::Engine& engine = session.engine;
    try {
        if (!session.files.fileExists(container)) {
            // The container comes first because the table is created as belonging to it.
            table::Container::create(engine, container).addTable("DTAFILES");
            engine.create(tableFile, DTAFILES::structure(), {DTAFILES::DTAFILES}, table::Sharing::Exclusive,
                          "POPFILES.DBC");
        }
        table::Container::open(engine, container);
    } catch (const Error&) {
        endProgram(session,
                   std::string("Unable to Access the list of Document Registers.") + CRLF +
                       "It seems to be locked!",
                   "File: " + folder + "POPFILES" + ".dbc is Not Available.");
    }
    // Packed and re-indexed only when nobody else has the list open; a failure after that is unexpected.
    std::optional<table::Table> alone;
    // Leaves `alone` empty when the list is in use elsewhere, and the tidy-up is skipped.
    attempt([&] { alone = engine.open(tableFile, table::Sharing::Exclusive); });
    if (alone) {
        alone->pack();
        // Dropping the order and adding it again builds the index afresh from the packed rows.
        alone->removeOrders();
        alone->addOrder(DTAFILES::DTAFILES);
        // The exclusive opening has to be given up before the list is opened again below.
        alone.reset();
    }
    return engine.open(tableFile);
}

} // namespace korlith::projects
