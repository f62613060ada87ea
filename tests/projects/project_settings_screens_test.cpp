/*
 * Works the settings forms of an open project through a scripted driver and compares what they
 * show with what reaches the tables, the configuration file and the session. A test opens a
 * screen, presses and types as a user would, and takes the message boxes in the order they appear,
 * so the sequence of calls is itself part of what is checked. Driver and assertions share the
 * fixture's files, desktop and session, which lets a test read a table while a form is still open.
 * Screens reached from the hub but not tested here are replaced by simple ones that note their
 * name in `opened`.
 */
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "projects/project_details.h"
#include "projects/project_settings_fixture.h"
#include "projects/screens.h"
#include "support/print_spooler.h"
#include "support/stand_in.h"

namespace korlith::projects {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using test::StandIn;

/// The settings screens of the open project P1, worked through the driver.
class SettingsScreens : public ProjectSettingsTest {
protected:
    // NOTES.BMP has the extension of a bitmap but text for its content, so a check by file name
    // alone would let it through.
    SettingsScreens() {
        addScreens(screens);
        files.makeFolder("C:\\PICS\\");
        files.write("C:\\PICS\\LOGO.BMP", bitmapBytes(120, 40));
        files.write("C:\\PICS\\NOTES.BMP", "These are notes, not a picture.");
    }

    /// Lets a screen of a later subsystem be opened, which records that it was.
    void standIn(Screen screen, std::string name) {
        // The handler runs after this function has returned, so the name is captured by value. Its
        // parameter hides the member of the same name, hence `this->opened`. The name is noted
        // before run(), so the list is right even while the screen is still on show.
        screens.add(screen, [this, name](Session& opened) {
            this->opened.push_back(name);
            StandIn(opened.desktop, name).run();
        });
    }

    // Both helpers look the header row up afresh, so they give what is stored and not what a form
    // holds. The logo is compared byte for byte, while the title is freed of its padding.
    std::string logo() { return session.db().poppj().find(POPPJ::POPPJ, "P1")[POPPJ::LOGO]; }
    std::string title() { return session.db().poppj().find(POPPJ::POPPJ, "P1").trimmed(POPPJ::PROJTITLE); }
    /// The line of Korlith.INI, counted from 1.
    std::string iniLine(size_t number) {
        // at() throws when the file has fewer lines than asked for, and also for a number of 0,
        // which wraps round to the largest size_t.
        return splitLines(files.read(session.installation.iniFile())).at(number - 1);
    }

    // In order of opening, with a repeat for a screen opened twice.
    std::vector<std::string> opened;
};

TEST_F(SettingsScreens, TheDetailsScreenShowsTheDaysAndStoresOnlyOnSave) {
    openScreen(Screen::EDITPROJ, "EDITPROJ", 2);
    EXPECT_EQ(driver.text("ProjectNo"), "P1");
    EXPECT_EQ(driver.focused(), "ProjTitle");
    EXPECT_EQ(driver.text("ProjTitle"), "Library");
    // No days are stored yet, so Saturday and Sunday are off by default: 7 - 2 = 5.
    EXPECT_EQ(driver.text("WorkingDays"), "5");
    EXPECT_EQ(driver.text("TransNoLabel"), "Trans. No.");
    EXPECT_FALSE(driver.isChecked("Sun"));
    EXPECT_EQ(driver.text("SunState"), "Not\nWorking");
    EXPECT_TRUE(driver.isChecked("Mon"));
    EXPECT_EQ(driver.text("MonState"), "Working");
    EXPECT_TRUE(driver.isChecked("Europe (dd/mm/yyyy)"));

    // Sunday on gives 5 + 1 = 6. The loop then turns Sunday to Friday off, and Saturday was off
    // from the start, which leaves 0.
    driver.press("Sun");
    EXPECT_EQ(driver.text("WorkingDays"), "6");
    EXPECT_EQ(driver.text("SunState"), "Working");
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri"})
        driver.press(day);
    EXPECT_EQ(driver.text("WorkingDays"), "0");
    // The title is changed together with the empty week, to show that a refused save holds back
    // the whole form and not just the days.
    driver.type("ProjTitle", "library and archive");
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "You will need to set some days of the week as being 'Working Days'.\n");
    driver.expectForm("EDITPROJ");
    EXPECT_EQ(title(), "Library");

    // The refusal left the form open with its entries, so one working day is enough for the next
    // save to pass, and the title typed earlier goes in with it.
    driver.press("Wed");
    driver.type("TransNoLabel", "Their Reference No.");
    // The box holds 11 characters and cuts the text while it is typed, so the user sees exactly
    // what will be stored.
    EXPECT_EQ(driver.text("TransNoLabel"), "Their Refer");
    driver.press("WebStore");
    driver.press("US (mm/dd/yyyy)");
    driver.press("Save");
    // A save closes the form, and this is its second opening. What it shows further down was
    // therefore read back from the tables.
    driver.expectForm("EDITPROJ");
    const Database& db = session.db();
    EXPECT_EQ(title(), "library and archive");
    // The row names the days off, so Wednesday, the one working day, is the one it lacks.
    EXPECT_EQ(trimRight(getDescByRef(db, "0-2")), "SUN,MON,TUE,THU,FRI,SAT,");
    EXPECT_EQ(trimRight(getDescByRef(db, "0TR")), "Their Refer");
    EXPECT_EQ(trimRight(getDescByRef(db, "0DT")), "US");
    // The WebStore tick lands in the row 0BP. 0BK was not ticked and shows that the flags are kept
    // apart.
    EXPECT_TRUE(getFlagByRef(db, "0BP"));
    EXPECT_FALSE(getFlagByRef(db, "0BK"));

    EXPECT_EQ(driver.text("WorkingDays"), "1");
    EXPECT_TRUE(driver.isChecked("US (mm/dd/yyyy)"));
    EXPECT_TRUE(driver.isChecked("WebStore"));
    // These edits are dropped by Quit: neither the title nor the extra Thursday reaches the
    // tables.
    driver.type("ProjTitle", "Another title");
    driver.press("Thu");
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(title(), "library and archive");
    EXPECT_EQ(trimRight(getDescByRef(db, "0-2")), "SUN,MON,TUE,THU,FRI,SAT,");
}

TEST_F(SettingsScreens, TheLogoButtonsWriteAtOnceAndTurnDownWhatIsNoPicture) {
    openScreen(Screen::EDITPROJ, "EDITPROJ", 2);
    // This title stays unsaved to the end. It shows that a logo button writes the logo alone, and
    // that Quit drops the title but not the logo.
    driver.type("ProjTitle", "Not to be kept");
    driver.press("ChangeLogo");
    // An empty choice is a file dialog left without a file. It brings up no message and leaves the
    // logo as it was.
    driver.choose("");
    EXPECT_EQ(logo(), "");
    driver.press("ChangeLogo");
    driver.choose("C:\\PICS\\NOTES.BMP");
    const test::BoxText refusal = driver.answer();
    EXPECT_EQ(refusal.title, "Problem");
    EXPECT_EQ(refusal.text, "The file chosen is not a bitmap picture, and cannot be the report logo.\n");
    EXPECT_EQ(logo(), "");
    driver.press("ChangeLogo");
    driver.choose("C:\\PICS\\LOGO.BMP");
    EXPECT_EQ(logo(), bitmapBytes(120, 40));
    driver.press("Quit");
    EXPECT_EQ(logo(), bitmapBytes(120, 40));
    EXPECT_EQ(title(), "Library");

    // The second opening shows that clearing, too, is stored before the form is left.
    driver.expectForm("EDITPROJ");
    driver.press("ClearLogo");
    EXPECT_EQ(logo(), "");
    driver.press("Quit");
}

TEST_F(SettingsScreens, TheProjectSelectionOpensTheDetailsOfItsProject) {
    setReportLogo(session.db(), "P1", bitmapBytes(120, 40));
    // With no project open, the details have to take their number from the row selected in the
    // list. The session must still have no open project after the save.
    session.project.project.clear();
    openScreen(Screen::MENUPROJ, "MENUPROJ");
    EXPECT_TRUE(driver.isEnabled("EditDetails"));
    driver.press("EditDetails");
    driver.expectForm("EDITPROJ");
    EXPECT_EQ(driver.text("ProjectNo"), "P1");
    driver.type("ProjTitle", "Library annex");
    driver.press("Save");
    driver.expectForm("MENUPROJ");
    EXPECT_EQ(title(), "Library annex");
    // The table keeps the case that was typed, while the selection shows the title in capitals.
    EXPECT_EQ(driver.text("ProjTitle"), "LIBRARY ANNEX");
    EXPECT_EQ(session.project.project, "");
    driver.press("Quit");
    driver.answer("No");
    EXPECT_TRUE(driver.finished());
}

TEST_F(SettingsScreens, TheHubOffersOnlyTheScreensThatThereAreAndShowsTheWebStoreButtonsWithTheSwitch) {
    standIn(Screen::TESSIVO, "TESSIVO");
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    EXPECT_EQ(driver.text("Pages"), "&Advanced Settings / Utilities");
    // Nothing is registered behind these buttons here. The view-only test adds a screen for BACKUP
    // and finds its button enabled.
    for (const char* unbuilt :
         {"ChangeDocNos", "PrintShopRequests", "BackUp", "ImportCompanies", "ModificationHistory"})
        EXPECT_FALSE(driver.isEnabled(unbuilt)) << unbuilt;
    // TESSIVO has a screen by now, so what hides its button is the web store switch, which is
    // still off.
    EXPECT_FALSE(driver.isVisible("Tessivo"));
    // The designator in the session's task tells the code lists apart. It is the value stored with
    // the rows: a reason is kept under S and a size under Z.
    for (const auto& [button, form, designator] : {std::tuple{"IssueReasons", "RCODES", "S"},
                                                   {"ReturnStatus", "TCODES", "T"},
                                                   {"DocumentSizes", "ZCODES", "Z"}}) {
        driver.press(button);
        driver.expectForm(form);
        EXPECT_EQ(session.task.designator, designator);
        driver.key("Esc");
        driver.expectForm("OTHUTILS");
    }

    // Saving the switch changes the open session as well as the tables, so the hub shows the
    // button on return without being opened again.
    driver.press("ChangeDetails");
    driver.expectForm("EDITPROJ");
    driver.press("WebStore");
    driver.press("Save");
    driver.expectForm("OTHUTILS");
    EXPECT_TRUE(session.project.wwwLink);
    EXPECT_TRUE(driver.isVisible("Tessivo"));
    driver.press("Tessivo");
    driver.expectForm("TESSIVO");
    driver.key("Esc");
    driver.expectForm("OTHUTILS");
    driver.press("Import / Export Back-Up & Restore");
    // Visibility follows the switch, while enabling follows whether there is a screen to open, so
    // this button can be seen but not used.
    EXPECT_TRUE(driver.isVisible("Attachments"));
    EXPECT_FALSE(driver.isEnabled("Attachments"));
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    // The code forms and the details passed on the way are the real ones, which do not add
    // themselves to this list.
    EXPECT_THAT(opened, ElementsAre("TESSIVO"));
}

TEST_F(SettingsScreens, AViewOnlyProjectOpensTheHubOnItsSecondPage) {
    // The user is changed before the hub opens, because the page shown first and the enabled
    // buttons depend on it.
    session.userId = "U";
    // RESTORE gets a screen so that its disabled button can only be due to the view-only state.
    standIn(Screen::BACKUP, "BACKUP");
    standIn(Screen::RESTORE, "RESTORE");
    standIn(Screen::MAILLOC, "MAILLOC");
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    // In a Windows caption a single & marks the access key and && shows one &, so the driver
    // presses this page by its visible text.
    EXPECT_EQ(driver.text("Pages"), "&Import / Export Back-Up && Restore");
    for (const char* disabled : {"Restore", "ExportData", "ImportData", "ImportCompanies", "SaveDefaults"})
        EXPECT_FALSE(driver.isEnabled(disabled)) << disabled;
    for (const char* usable : {"BackUp", "MailServer", "InsertMode", "FindDocument"})
        EXPECT_TRUE(driver.isEnabled(usable)) << usable;
    driver.press("Advanced Settings / Utilities");
    for (const char* disabled : {"ChangeDetails", "SelectPrinter", "PackReindex", "ChangeProjectNo"})
        EXPECT_FALSE(driver.isEnabled(disabled)) << disabled;
    driver.press("Quit");
}

TEST_F(SettingsScreens, ThePrinterAndTheTwoTicksAreWrittenToTheConfigurationAtOnce) {
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    // Both places that hold a printer name start from the same value, so a change in either would
    // show.
    desktop.printer = "Office";
    session.installation.printerName = "Office";
    driver.press("SelectPrinter");
    // No means choosing from a list instead of taking the default. With an empty list this ends in
    // a message, and neither the printer nor the configuration file is touched.
    EXPECT_EQ(driver.answer("No").title, "Select Default");
    // There is nothing to choose from.
    EXPECT_EQ(driver.answer().text, "No printer is installed on this computer.\n");
    EXPECT_EQ(desktop.printer, "Office");
    EXPECT_FALSE(files.fileExists(session.installation.iniFile()));
    driver.press("SelectPrinter");
    driver.answer("Yes");
    // The desktop holds an empty name for the default printer, which the configuration spells
    // DEFAULT.
    EXPECT_EQ(desktop.printer, "");
    EXPECT_EQ(iniLine(4), "DEFAULT");

    driver.press("Import / Export Back-Up & Restore");
    EXPECT_FALSE(driver.isChecked("InsertMode"));
    // Set to off by hand, so that the value after the press must come from the tick. The tick acts
    // on the desktop and on the file, where .T. is the xBase way of writing true.
    desktop.insertMode = false;
    driver.press("InsertMode");
    EXPECT_TRUE(desktop.insertMode);
    EXPECT_EQ(iniLine(18), ".T.");
    driver.press("FindDocument");
    EXPECT_TRUE(session.installation.findDocument);
    EXPECT_EQ(iniLine(19), ".T.");
    driver.press("Quit");
}

TEST_F(SettingsScreens, ThePrinterChosenIsRememberedAndPrintsTheReportsThatFollow) {
    // The spooler provides the two queues from which the hub lets the user choose.
    test::PrintSpooler spooler({"Office_Laser", "Plotter"});
    copyLayouts();
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    driver.press("SelectPrinter");
    driver.answer("No");
    driver.choose("Plotter");
    EXPECT_EQ(desktop.printer, "Plotter");
    EXPECT_EQ(iniLine(4), "Plotter");
    // The report is printed from a different form, to show that the choice holds beyond the hub.
    driver.press("DocumentSizes");
    driver.expectForm("ZCODES");
    driver.press("Print");
    driver.expectForm("Preview");
    driver.press("Print");
    driver.printFromDialog();
    driver.expectForm("Preview");
    driver.press("Quit");
    driver.expectForm("ZCODES");
    driver.key("Esc");
    driver.expectForm("OTHUTILS");
    driver.press("Quit");
    const std::vector<test::PrintedJob> jobs = spooler.jobs(1);
    // The sizes are asserted and not merely expected, because going on would index an empty
    // vector.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "Plotter");
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    EXPECT_THAT(jobs[0].pages[0], testing::HasSubstr("Document Sizes"));
}

TEST_F(SettingsScreens, TheBackUpWaitsForTheZipTool) {
    standIn(Screen::BACKUP, "BACKUP");
    standIn(Screen::ZIPLOC, "ZIPLOC");
    // The configuration names a tool that does not exist, so the search has to fail until one is
    // put into the program folder.
    session.installation.zipPath = "C:\\TOOLS\\";
    session.installation.zipExe = "ZIP.EXE";
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    driver.press("Import / Export Back-Up & Restore");
    driver.press("BackUp");
    const test::BoxText asked = driver.answer();
    EXPECT_EQ(asked.title, "Can't back-up Without VELZIP");
    EXPECT_EQ(asked.text, "Korlith Needs to know the location of the VELZIP program\n");
    // The message leads straight to the screen for the tool's location. Leaving that without an
    // answer returns to the hub and does not start the back-up.
    driver.expectForm("ZIPLOC");
    driver.key("Esc");
    driver.expectForm("OTHUTILS");

    // The search is repeated at each press, so the new tool is found without a restart, and the
    // session then names it in place of C:\TOOLS\ZIP.EXE.
    files.write("C:\\Korlith\\VELZIP.EXE", "tool");
    driver.press("BackUp");
    driver.expectForm("BACKUP");
    driver.key("Esc");
    driver.press("Quit");
    EXPECT_THAT(opened, ElementsAre("ZIPLOC", "BACKUP"));
    EXPECT_EQ(session.installation.zipPath + session.installation.zipExe, "C:\\Korlith\\VELZIP.EXE");
}

TEST_F(SettingsScreens, TheDefaultsAreCalledSavedOnlyWhenAllThreeWereWritten) {
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    driver.press("Import / Export Back-Up & Restore");
    driver.press("SaveDefaults");
    EXPECT_EQ(driver.answer("No").title, "Are You Sure");
    // A No must leave no file of the defaults behind.
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\POPPM.DBF"));
    driver.press("SaveDefaults");
    EXPECT_EQ(driver.answer("Yes").text, "Save current project settings as defaults for new projects\n");
    EXPECT_EQ(driver.answer().text, "Saved Project Settings\n");

    // A second engine over the same files plays another workstation. Its exclusive hold lasts
    // until `held` goes out of scope and makes the copy of this one table fail.
    table::Engine elsewhere(files);
    const table::Table held = elsewhere.open("C:\\Korlith\\POPPJ.DBF", table::Sharing::Exclusive);
    driver.press("SaveDefaults");
    driver.answer("Yes");
    const test::BoxText failed = driver.answer();
    EXPECT_EQ(failed.title, "Problem");
    EXPECT_THAT(failed.text, HasSubstr("could not all be saved"));
    EXPECT_THAT(failed.text, HasSubstr("POPPJ.DBF"));
    driver.press("Quit");
}

TEST_F(SettingsScreens, PackingEndsTheProgram) {
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    driver.press("PackReindex");
    driver.expectForm("MAKETABL");
    driver.press("DoIt");
    // Control does not come back to the hub after this message, so there is no form left to quit.
    EXPECT_EQ(driver.answer().text, "Sorry - You Now Have To Exit and ReLoad Korlith System\n");
    EXPECT_TRUE(driver.programEnded());
}

TEST_F(SettingsScreens, ANumberChangeRenamesTheFolderOnAgreementAndEndsTheProgram) {
    // The workstation's list gets a row for the project, so that the test can see its path follow
    // the folder.
    addListRow("LIBRARY", folder);
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    driver.press("ChangeProjectNo");
    driver.expectForm("CHANPROJ");
    EXPECT_EQ(driver.text("NewNumber"), "P1");
    EXPECT_EQ(driver.text("DataPath"), folder);
    driver.press("ChangeNumber");
    EXPECT_EQ(driver.answer().text, "Current and New Project Numbers are the same!\n");
    // The entry is turned into capitals before it is checked, so a reserved number is caught in
    // lower case too.
    driver.type("NewNumber", "copyshop");
    driver.press("ChangeNumber");
    EXPECT_THAT(driver.answer().text, HasSubstr("'COPYSHOP' is not allowed"));
    driver.type("NewNumber", "p2");
    EXPECT_EQ(driver.text("NewNumber"), "P2");
    driver.press("ChangeNumber");
    // A No keeps the form open and the header row at P1.
    EXPECT_EQ(driver.answer("No").title, "Are You Sure");
    driver.expectForm("CHANPROJ");
    EXPECT_THAT(headerNumbers(), ElementsAre("P1"));

    // Two questions follow each other, first about the number and then about the folder. After
    // both are agreed to, the header, the folder and the list's path change together, and two
    // messages come before the end of the program.
    driver.press("ChangeNumber");
    driver.answer("Yes");
    EXPECT_EQ(driver.answer("Yes").text,
              "Attempt to Change Data Location:\nFrom:C:\\DATA\\P1\\\nTo:C:\\DATA\\P2\\\n");
    EXPECT_EQ(driver.answer().title, "Changed");
    const test::BoxText quit = driver.answer();
    EXPECT_EQ(quit.title, "Quit");
    EXPECT_TRUE(driver.programEnded());
    EXPECT_THAT(listed(), ElementsAre("LIBRARY|C:\\DATA\\P2\\"));
    EXPECT_THAT(headerNumbers(), ElementsAre("P2"));
}

TEST_F(SettingsScreens, ANumberChangeTurnedDownForAProjectInUseSaysNothingOfChanging) {
    openScreen(Screen::OTHUTILS, "OTHUTILS");
    driver.press("ChangeProjectNo");
    driver.expectForm("CHANPROJ");
    driver.type("NewNumber", "p2");
    table::Engine elsewhere(files);
    // A second user has the project's tables open. The optional lets the test close them halfway
    // through by reset() instead of at the end of the scope.
    std::optional<Database> open(std::in_place, elsewhere, folder);
    driver.press("ChangeNumber");
    driver.answer("Yes");
    EXPECT_THAT(driver.answer().text, HasSubstr("in use by another user"));
    driver.expectForm("CHANPROJ");
    // The form must not go on announcing a change that was refused.
    EXPECT_EQ(driver.text("Message"), "");
    open.reset();
    EXPECT_THAT(headerNumbers(), ElementsAre("P1"));
    // The first Quit leaves the number form and the second the hub.
    driver.press("Quit");
    driver.press("Quit");
}

} // namespace
} // namespace korlith::projects
