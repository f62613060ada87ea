/*
 * Runs the hub screen of an open project. runForProject() sees that a project is picked and shows
 * the form. comeIntoView() then closes the tables that other screens left open, clears the shared
 * Task, and sets the captions and buttons from the project's data. The button handlers prepare
 * work tables and Task values before they open the next screen, and Session carries that state
 * both ways. Closing the form returns to the caller, which can offer another project, while a
 * thrown ProgramEnd leaves the program altogether.
 */
#include "core/forms/main_menu_form.h"

#include "core/pick_lists.h"
#include "core/project_settings.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

using forms::Item;

/// The explanatory text beside a button.
Item explanation(std::string_view text) {
    return forms::paragraph(text, 60);
}

} // namespace

// The controls are made in the order in which the class declares its members, so a new one goes in
// the same place in both lists. The handlers capture this and run only when a button is pressed,
// by which time every member is built. "Switch to an Alternative Project" just closes the form,
// which makes run() in runForProject() return.
MainMenuForm::MainMenuForm(Session& session)
    : Form(session.desktop, "MENUMAIN", "Main Menu"), session_(session), version_(label("Version")),
      projectNo_(label("Project")), message_(messageLine()),
      register_(lineOfWork("MainRegister", "Main &Document Register", {Screen::DOCUINVT},
                           [this] { openRegister(); })),
      issue_(lineOfWork("Issue", "&Issue and Distribute Documents",
                        {Screen::ISSUCRIT, Screen::RESTISSU, Screen::ISSULIST},
                        [this] { issueDocuments(); })),
      awaiting_(lineOfWork("Awaiting", "Review List of Documents &Awaiting Issue  . . .", {Screen::ISSUOUTS},
                           [this] { reviewAwaitingIssue(); })),
      awaitingFrame_(group("AwaitingFrame")),
      transmittals_(lineOfWork("Transmittals", "Review List of Document &Transmittals", {Screen::TRANSMIT},
                               [this] { reviewTransmittals(); })),
      companies_(lineOfWork("Companies", "Review List of Companies && Individuals", {Screen::COMPANY},
                            [this] { session_.open(Screen::COMPANY); })),
      reports_(lineOfWork("Reports", "Reports", {Screen::REPT01}, [this] { session_.open(Screen::REPT01); })),
      utilities_(lineOfWork("Utilities", "Other Utilities", {Screen::OTHUTILS},
                            [this] { session_.open(Screen::OTHUTILS); })),
      switchProject_(
          button("SwitchProject", "Switch to an Alternative Project", [this] { close(); }).wide(44)),
      switchText_(label("SwitchText",
                        "If you want to go back to the list of projects, click on the 'Switch to "
                        "an Alternative Project' button.")) {
    forms::Button& quit = quitButton([this] { quitSystem(); });
    forms::Label& systemName = label("SystemName", korlith::systemName);
    systemName.large().bold();
    switchText_.wrapped(60);
    awaitingFrame_.holding(forms::row(
        {awaiting_,
         explanation("If you have received some documents, but not yet distributed them, you can "
                     "click on the 'Review List of Documents Awaiting Issue...' button to see a list.")}));

    setContent(forms::column({
        forms::row({add<forms::Picture>("Logo", 64, 64).productLogo(), systemName, forms::stretch(),
                    forms::fields({{"Version", version_}, {"Project", projectNo_}})}),
        message_,
        forms::aligned({
            {register_,
             explanation("When you receive new documents or revisions, click on the 'Main Document "
                         "Register' button and select the 'Add New Documents / Revisions' option.")},
            {issue_,
             explanation("When you wish to send copies of documents that you have received to people, "
                         "click on the 'Issue and Distribute Documents' button.")},
        }),
        awaitingFrame_,
        forms::aligned({
            {transmittals_,
             explanation("If you want to look at the transmittal notes you have sent out, you can "
                         "click on the 'Review List of Document Transmittals' button.")},
            {companies_, Item()},
            {reports_, forms::text("Reports")},
            {utilities_, Item()},
            {switchProject_, switchText_},
            {quit, forms::text("Quit System")},
        }),
    }));
}

// All the screens named must be there, because a handler may pass through several of them: "Issue"
// is disabled if just RESTISSU is lacking, though only one of its choices opens that screen. This
// is decided once, at construction, and comeIntoView() later only disables lines, never enables
// them.
forms::Button& MainMenuForm::lineOfWork(std::string_view name, std::string_view caption,
                                        std::initializer_list<Screen> screens, forms::Handler onPress) {
    forms::Button& line = button(name, caption, std::move(onPress));
    line.wide(44);
    line.setEnabled(std::all_of(screens.begin(), screens.end(),
                                [this](Screen screen) { return session_.screens.has(screen); }));
    return line;
}

void MainMenuForm::runForProject() {
    desktop().setCaption(systemName);
    // The main loop clears the project number after each round, so a new menu asks again here. A
    // number that is already set skips the selection.
    if (session_.project.project.empty())
        session_.open(Screen::MENUPROJ);
    // Tested a second time because MENUPROJ can be left without a choice. The menu must not run
    // then, since comeIntoView() reads the project's tables.
    if (session_.project.project.empty())
        throw ProgramEnd{};
    run();
}

// The order matters: the tables of the screen before are closed and the Task is emptied, then the
// project's tables are read in one batch and closed again, and only then are the labels set and a
// waiting automatic action started. That action therefore begins with a clean Task and with no
// table held open by the menu.
void MainMenuForm::comeIntoView() {
    message_.setText("Closing Tables ...");
    // The project's own tables, still open from the screen before, serve as well as opened again; the
    // folder is then not looked at once more for drafts left behind.
    session_.closeOtherDatabase();
    showProject();

    // Values of the last job must not leak into the next one. Both dates start as today by the
    // session's clock.
    Task& task = session_.task;
    task.date = task.issuDate = session_.clock.today();
    task.transNo.clear();
    task.drgRese.clear();
    task.drgRete.clear();
    task.mciNo.clear();
    task.picked = 0;

    message_.setText("Opening Tables ...");
    os::FileSystem& files = session_.files;
    files.setCurrentFolder(session_.project.dataLocation);
    // No separator is added, so dataLocation has to end in a backslash.
    attempt([&] { files.makeFolder(session_.project.dataLocation + "IssueLists\\"); });

    {
        // The inner block ends the read batch before closeDatabase() is called below, as the batch
        // works on the engine of the open database.
        const Database& db = session_.db();
        // One step: a file server is asked once for each table whether it changed.
        const table::ReadBatch batch(db.engine());
        message_.setText("Opening Tables POPIV");
        // One row with "N" under the POPIV3 order is enough. Without one, the whole frame with its
        // button and explanation is hidden, so reviewAwaitingIssue() cannot be started from the
        // menu with nothing to show.
        task.issueAwaiting = db.popiv().find(POPIV::POPIV3, "N").onRow();
        awaitingFrame_.setVisible(task.issueAwaiting);
        // Each name is paired with the member function that opens its table, so the message names
        // a table before the opening is tried. The Table returned is dropped at once; only the
        // opening counts here.
        for (const auto& [name, open] :
             std::initializer_list<std::pair<std::string_view, table::Table (Database::*)() const>>{
                 {"POPIS", &Database::popis},
                 {"POPNM", &Database::popnm},
                 {"POPPM", &Database::poppm},
                 {"POPTR", &Database::poptr}}) {
            message_.setText("Opening Tables " + std::string(name));
            (db.*open)();
        }
        // Read while the database is still open and kept in the project for later screens.
        session_.project.inhibitDays = loadInhibitDays(db);
    }
    session_.closeDatabase();
    message_.clear();

    // The version is padded with blanks and subVer is a single blank, so the trimming leaves
    // "1.10".
    version_.setText(trimRight(std::string(version) + " " + subVer));
    projectNo_.setText(shownProjectNumber(session_.project.project));
    switchProject_.setVisible(true);
    switchText_.setVisible(true);
    // Reports, the other utilities, switching and quitting stay available to a user who may only
    // look. Nothing in this class enables the lines again; the main loop builds a new menu for
    // each project.
    if (session_.viewOnly()) {
        for (forms::Button* line : {&register_, &issue_, &awaiting_, &transmittals_, &companies_})
            line->setEnabled(false);
    }

    if (!task.autoAction.empty()) {
        if (task.autoAction == "DOCUMATRIX" && session_.screens.has(Screen::DOCUMATRIX))
            session_.open(Screen::DOCUMATRIX);
        // Cleared also when the action is unknown or its screen is lacking, so that it is not
        // tried again at the next return to the menu.
        task.autoAction.clear();
    }
}

// The number is padded to 10 characters, so for numbers up to that length " Name:" begins after
// the same 26 characters: 7 for the system name, 9 for " Project:" and 10 for the number.
void MainMenuForm::showProject() {
    const Project& project = session_.project;
    desktop().setCaption(std::string(systemName) +
                         " Project:" + padRight(shownProjectNumber(project.project), 10) +
                         " Name:" + padRight(project.projTitle, 80));
}

// Checks that each of the three code lists has at least one entry in POPPM. Only the first empty
// list is reported; the user meets the next one when trying again.
bool MainMenuForm::codeListsComplete() {
    static constexpr struct {
        CodeList list;
        const char* missing;
        const char* option;
    } lists[] = {
        {CodeList::Reasons, "You must set up some Reasons for Issue",
         "then select the 'Reasons for Issue' option."},
        {CodeList::Statuses, "You must set up some Return Status Codes",
         "then select the 'Return Status Codes' option."},
        {CodeList::Sizes, "You must set up some Document Sizes", "then select the 'Document Sizes' option."},
    };
    const table::Table poppm = session_.db().poppm();
    for (const auto& [list, missing, option] : lists) {
        // The values of CodeList are themselves the characters that POPPM is searched by, so the
        // cast yields the key.
        if (!poppm.find(POPPM::POPPM, std::string(1, static_cast<char>(list))).onRow()) {
            // Closed before the message appears, so that the tables are not held open while it
            // waits for an answer.
            session_.closeDatabase();
            desktop().tell(std::string(missing) + CRLF + CRLF + "Click on the 'Other Utilities' button," +
                               CRLF + option,
                           "Set-Up Incomplete");
            return false;
        }
    }
    session_.closeDatabase();
    return true;
}

// DOCUINVT finds its work table already made, so createWorkTable() has to come first. An
// incomplete set of code lists leaves the user on the menu.
void MainMenuForm::openRegister() {
    if (!codeListsComplete())
        return;
    createWorkTable(session_, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
    session_.open(Screen::DOCUINVT);
}

// Control goes through two screens: ISSUCRIT settles what is to be issued, the switch fills the
// work tables to match, and ISSULIST shows the result. ISSULIST opens even when nothing was
// picked.
void MainMenuForm::issueDocuments() {
    Task& task = session_.task;
    task.printed = false;
    // The choice that ISSUCRIT starts with. The value is read again after that screen returns, and
    // None there means that the user backed out.
    task.option = static_cast<int>(IssueOption::AwaitingIssue);
    session_.open(Screen::ISSUCRIT);
    task.drgRese = "  ";
    if (task.option == static_cast<int>(IssueOption::None))
        return;

    message_.setText("Extracting Data...");
    const Database& db = session_.db();
    {
        // The block lets go of pickList before the database is closed and ISSULIST opens.
        const table::Table pickList = createIssueTables(session_);
        task.picked = 0;
        const Progress found = [this](std::string_view text) {
            message_.setText(text);
            return true;
        };
        switch (static_cast<IssueOption>(task.option)) {
        case IssueOption::AwaitingIssue:
            // Only this choice stores a count here. A re-issue leaves picked at the 0 set above,
            // although its list is filled.
            task.picked = pickDocumentsAwaitingIssue(db, pickList, task.madeBy, found);
            break;
        case IssueOption::ReIssue: listLatestRevisions(db, pickList, task.madeBy, found); break;
        // RESTISSU needs the work tables made above, so it is opened inside the block.
        case IssueOption::SavedList: session_.open(Screen::RESTISSU); break;
        default: break;
        }
    }
    session_.closeDatabase();
    message_.clear();
    session_.open(Screen::ISSULIST);
}

// Unlike issueDocuments(), this asks for no criteria and does not pass on madeBy. The picking is
// again done in a block, so that pickList is gone before the database is closed.
void MainMenuForm::reviewAwaitingIssue() {
    message_.setText("Extracting Data...");
    Task& task = session_.task;
    {
        const table::Table pickList = createIssueTables(session_);
        task.picked = pickRevisionsAwaitingIssue(session_.db(), pickList, [this](std::string_view text) {
            message_.setText(text);
            return true;
        });
    }
    session_.closeDatabase();
    message_.clear();
    session_.open(Screen::ISSUOUTS);
}

void MainMenuForm::reviewTransmittals() {
    // The same work table name as in openRegister(), but with a different index, so each handler
    // makes the table anew instead of relying on one left by the other.
    createWorkTable(session_, "TMPPICK", POPIN::structure(), {TMPPICK::bySerial});
    session_.open(Screen::TRANSMIT);
}

void MainMenuForm::quitSystem() {
    // A "no" leaves the menu as it was.
    if (desktop().askYesNo("Quit System", "Exit Now"))
        throw ProgramEnd{};
}

} // namespace korlith
