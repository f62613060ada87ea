#include "app/wiring/program_screens.h"
#include "core/start_up.h"
#include "database/tables.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "support/child_process.h"
#include "support/grid_driver.h"
#include "support/locations.h"
#include "support/print_spooler.h"
#include "support/program_session.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

namespace korlith::test {
namespace {

using testing::HasSubstr;

std::string mainWindowCaption() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "MainWindow")
            return window->windowTitle().toStdString();
    return {};
}

/// The whole program, started in an empty Korlith home as a user would start it.
class Program : public testing::Test, public ProgramSession {
protected:
    Program() { addProgramScreens(screens); }

    void start(std::vector<std::string> arguments = {}) {
        startWith(arguments, [&](std::string_view name) {
            return files.read(files.fromHostPath(buildPath(
                "support_programs/" + std::string(name == "UPDATER" ? "KorlithUpdater" : name) + ".EXE")));
        });
    }

    void startWith(std::vector<std::string> arguments, Resources resources) {
        driver.start([this, arguments, resources] {
            status = runSystem(session, arguments, resources);
            throw ProgramEnd{status};
        });
        driver.expectForm("AASPLASH");
        driver.press("AASPLASH");
    }

    int status = -1;

    /// The program running in C:\Korlith\ and another waiting in C:\Updates\, each last written at that time.
    void placeUpdate(const std::string& runningWritten, const std::string& waitingWritten) {
        files.makeFolder("C:\\Korlith\\");
        files.write("C:\\Korlith\\Korlith.EXE", "the program running");
        files.makeFolder("C:\\Updates\\");
        files.write("C:\\Updates\\Korlith.EXE", "the program waiting");
        runCommand({"touch", "-d", runningWritten, files.hostPath("C:\\Korlith\\Korlith.EXE")});
        runCommand({"touch", "-d", waitingWritten, files.hostPath("C:\\Updates\\Korlith.EXE")});
    }

    /// From the project list, through a new project's database, to its main menu.
    void openNewProject(std::string_view number, std::string_view title) {
        driver.expectForm("PICKDATA");
        driver.press("Add");
        driver.expectForm("NEWPROJ");
        driver.type("SubDir", number);
        driver.key("Tab");
        driver.press("Main");
        driver.expectForm("PICKDATA");
        driver.press("SelectProject");
        EXPECT_EQ(driver.answer("Yes").title, "Data Path Does Not Exist");
        driver.expectForm("DATAMAKE");
        driver.press("Create");
        driver.expectForm("STRUCTUR");
        driver.press("UpdateNow");
        EXPECT_THAT(driver.text("Steps"), HasSubstr("Update Completed"));
        driver.press("Done");
        driver.expectForm("MENUPROJ");
        driver.type("ProjTitle", title);
        driver.press("SaveDetails");
        driver.press("SelectProject");
        // A new project has never been backed up; the warning is switched off for the rest of the test.
        driver.expectForm("WARNBACK");
        driver.press("DontShow");
        driver.press("Ok");
        driver.expectForm("MENUMAIN");
    }
};

TEST_F(Program, LeadsFromAnEmptyHomeThroughANewProjectToItsMainMenu) {
    start();
    openNewProject("P1", "TEST PROJECT");
    // The folder's own name, made from the number, is what a new project is offered and stored; the
    // number shows as it was typed.
    EXPECT_THAT(session.project.dataLocation, testing::EndsWith("\\P1________\\"));
    EXPECT_EQ(session.project.project, "P1________");
    EXPECT_EQ(mainWindowCaption(), "Korlith Project:P1         Name:TEST PROJECT" + std::string(68, ' '));
    EXPECT_EQ(driver.text("Project"), "P1");
    EXPECT_FALSE(driver.isVisible("AwaitingFrame"));
    EXPECT_TRUE(driver.isEnabled("Issue"));
    EXPECT_TRUE(driver.isEnabled("MainRegister"));
    EXPECT_TRUE(driver.isEnabled("SwitchProject"));
    driver.press("Reports");
    driver.expectForm("REPT01");
    driver.press("Quit");
    driver.expectForm("MENUMAIN");

    driver.press("SwitchProject");
    driver.expectForm("PICKDATA");
    EXPECT_EQ(GridDriver(driver).rows(), std::vector<std::string>{"P1"});
    driver.press("Quit");
    EXPECT_EQ(driver.answer("Yes").title, "Leave Now");
    EXPECT_TRUE(driver.programEnded());

    const std::string project = files.hostPath("C:\\Korlith\\KorlithData\\P1________") + "/";
    for (const char* table : {"POPIN", "POPIV", "POPIS", "POPNM", "POPPJ", "POPPM", "POPTR", "POPLO"})
        EXPECT_TRUE(files.fileExists("C:\\Korlith\\KorlithData\\P1________\\" + std::string(table) + ".DBF"));
    EXPECT_EQ(runPython(R"(
import sys, dbfread
for row in dbfread.DBF(sys.argv[1] + "POPPJ.DBF"):
    print(row["PROJECTNO"], "|", row["PROJTITLE"])
for row in dbfread.DBF(sys.argv[1] + "POPNM.DBF"):
    print(row["NAMEREF"], "|", row["NAME"], "|", row["DESC"])
)",
                        {project}),
              "P1________ | TEST PROJECT\n________ | TEST PROJECT | \nCOPYSHOP |  | Document Print Shop\n");
    // Line 7 holds the folder above the project opened last.
    EXPECT_EQ(split(files.read("C:\\Korlith\\Korlith.INI"), '\n').at(6), "C:\\KORLITH\\KORLITHDATA\\\r");
}

/// Line 4 of the configuration, the printer selected for all output, line 4 as it is written back, and the
/// queue that prints.
struct ConfiguredPrinter {
    /// Of the case, as the test is named.
    const char* name;
    const char* configured;
    const char* selected;
    const char* written;
    const char* printedOn;
};

void PrintTo(const ConfiguredPrinter& printer, std::ostream* out) {
    *out << "line 4 \"" << printer.configured << '"';
}

/// The printer of the configuration, or the beginning of its name, is kept while it is installed and
/// becomes the printer for all output; one that has gone is forgotten, and the default printer serves, as it
/// does for "DEFAULT" and an empty line.
class ProgramOnPrinters : public Program, public testing::WithParamInterface<ConfiguredPrinter> {
protected:
    /// The default printer is neither the first by name nor the one configured.
    PrintSpooler spooler{{"Site_Printer", "Office_Laser", "Plotter"}};
};

TEST_P(ProgramOnPrinters, SelectsTheConfiguredPrinterWhileItIsInstalled) {
    copyLayouts();
    files.write("C:\\Korlith\\Korlith.INI",
                "MULTIPLE\r\n\r\n\r\n" + std::string(GetParam().configured) + "\r\n");
    start();
    openNewProject("P1", "TEST PROJECT");
    EXPECT_EQ(desktop.printer, GetParam().selected);
    EXPECT_EQ(split(files.read("C:\\Korlith\\Korlith.INI"), '\n').at(3),
              GetParam().written + std::string("\r"));

    // The list of transmittals, straight to the printer: none were issued, and it says so.
    driver.press("Reports");
    driver.expectForm("REPT01");
    driver.press("Other Reports");
    driver.press("PRNTRANS");
    driver.expectForm("PRNTRANS");
    driver.press("PrintBtn");
    const std::vector<PrintedJob> jobs = spooler.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, GetParam().printedOn);
    EXPECT_THAT(jobs[0].pages,
                testing::ElementsAre(HasSubstr("No transmittal was issued within these dates.")));
}

INSTANTIATE_TEST_SUITE_P(
    Line4, ProgramOnPrinters,
    testing::Values(ConfiguredPrinter{"BeginningOfAName", "Plot", "Plotter", "Plot", "Plotter"},
                    ConfiguredPrinter{"Gone", "Gone_Printer", "", "DEFAULT", "Site_Printer"},
                    ConfiguredPrinter{"Default", "DEFAULT", "", "DEFAULT", "Site_Printer"},
                    ConfiguredPrinter{"Empty", "", "", "", "Site_Printer"}),
    [](const testing::TestParamInfo<ConfiguredPrinter>& info) { return info.param.name; });

TEST_F(Program, ReceivesADocumentInTheRegisterAndThenHasARevisionAwaitingIssue) {
    start();
    openNewProject("P1", "TEST PROJECT");
    {
        const table::Table poppm = engine.open("C:\\KORLITH\\KORLITHDATA\\P1________\\POPPM.DBF");
        for (const auto& [designator, code] : {std::pair{"S", "FC"}, {"T", "A"}, {"Z", "A1"}}) {
            table::Row row = poppm.blankRow();
            row.set(POPPM::DESIGNATOR, designator).set(POPPM::CODE, code).set(POPPM::DESCRIP, "ANY");
            poppm.append(row);
        }
    }
    driver.press("MainRegister");
    driver.expectForm("DOCUINVT");
    driver.press("AddDocuments");
    driver.expectForm("DOCUADD");
    driver.keys("________");
    driver.key("Return");
    driver.keys("GA-001");
    driver.key("Alt+M");
    driver.keys("general arrangement");
    for (const char* typed : {"1", "fc", "", "", "a1", "a"}) {
        driver.key("Tab");
        driver.keys(typed);
    }
    driver.key("Alt+S");
    driver.expectForm("DOCUINVT");
    EXPECT_THAT(GridDriver(driver).rows(),
                testing::ElementsAre("[ ]|________|GA-001|1|GENERAL ARRANGEMENT|A1|FC|"));
    driver.press("Quit");
    driver.expectForm("MENUMAIN");
    EXPECT_TRUE(driver.isVisible("AwaitingFrame"));
}

TEST_F(Program, AProjectThatAnotherWorkstationIsPackingCannotBeOpened) {
    start();
    openNewProject("P1", "TEST PROJECT");
    driver.press("SwitchProject");
    const os::File packing = files.hold("C:\\KORLITH\\KORLITHDATA\\P1________\\LOCKED.DCT");
    driver.press("SelectProject");
    const BoxText box = driver.answer("Cancel");
    EXPECT_EQ(box.title, "C:\\KORLITH\\KORLITHDATA\\P1________\\\\LOCKED.DCT exists");
    EXPECT_EQ(box.text, "System Is Locked - Try Later\n");
    EXPECT_TRUE(driver.programEnded());
}

TEST_F(Program, ALockLeftBehindIsClearedAndDataNewerThanTheProgramIsOnlyShown) {
    start();
    openNewProject("P1", "TEST PROJECT");
    driver.press("SwitchProject");
    files.write("C:\\KORLITH\\KORLITHDATA\\P1________\\LOCKED.DCT", "");
    {
        const table::Table poppm = engine.open("C:\\KORLITH\\KORLITHDATA\\P1________\\POPPM.DBF");
        table::Cursor version = poppm.find(POPPM::POPPM, "0-1");
        version.set(POPPM::DESCRIP, "1.11");
    }
    // A program older than the data writes nothing, not even to take back an issue run cut short.
    files.write("C:\\KORLITH\\KORLITHDATA\\P1________\\ISSUERUN.JNL", "T       1\n");
    driver.press("SelectProject");
    driver.expectForm("STRUCTUR");
    EXPECT_THAT(driver.text("Steps"), HasSubstr("Your User Rights Have been set to View Only."));
    EXPECT_FALSE(driver.isVisible("UpdateNow"));
    driver.press("Done");
    driver.expectForm("MENUPROJ");
    driver.press("SelectProject");
    driver.expectForm("MENUMAIN");
    EXPECT_FALSE(driver.isEnabled("Companies"));
    EXPECT_FALSE(files.fileExists("C:\\KORLITH\\KORLITHDATA\\P1________\\LOCKED.DCT"));
    EXPECT_TRUE(files.fileExists("C:\\KORLITH\\KORLITHDATA\\P1________\\ISSUERUN.JNL"));
}

TEST_F(Program, OpeningAProjectTakesBackAnIssueRunThatWasCutShort) {
    start();
    openNewProject("P1", "TEST PROJECT");
    driver.press("SwitchProject");
    // A workstation died while its run stored transmittal 1: the note names it.
    const std::string folder = "C:\\KORLITH\\KORLITHDATA\\P1________\\";
    {
        const table::Table poptr = engine.open(folder + "POPTR.DBF");
        poptr.append(poptr.blankRow().set(POPTR::ISSUREF, "       1").set(POPTR::NAMEREF, "ENG"));
    }
    files.write(folder + "ISSUERUN.JNL", "T       1\n");
    driver.press("SelectProject");
    driver.expectForm("MENUPROJ");
    driver.press("SelectProject");
    driver.expectForm("MENUMAIN");
    EXPECT_FALSE(files.fileExists(folder + "ISSUERUN.JNL"));
    EXPECT_THAT(readByPeer(folder + "POPTR.DBF", {"ISSUREF"}), testing::IsEmpty());
}

TEST_F(Program, ADatabaseThatCannotBeMadeBecauseItsTablesAreInUseEndsTheProgram) {
    start();
    openNewProject("P1", "TEST PROJECT");
    driver.press("SwitchProject");
    const std::string folder = "C:\\KORLITH\\KORLITHDATA\\P1________\\";
    files.erase(folder + "Korlith.DBC");
    ChildProcess other([&] {
        table::Engine its(files);
        const table::Table companies = its.open(folder + "POPNM.DBF");
        files.write(folder + "opened", "");
        sleep(60);
    });
    ASSERT_TRUE(awaitFile(files, folder + "opened"));
    driver.press("SelectProject");
    driver.expectForm("DATAMAKE");
    driver.press("Create");
    const BoxText box = driver.answer();
    EXPECT_EQ(box.text, "Cannot Pack - the Project is in use by another User\n");
    EXPECT_TRUE(driver.programEnded());
    other.kill();
    other.wait();
}

TEST_F(Program, ADatabaseDeclinedWithEscIsNotMadeAndTheProjectListShowsAgain) {
    start();
    driver.expectForm("PICKDATA");
    driver.press("Add");
    driver.expectForm("NEWPROJ");
    driver.type("SubDir", "P3");
    driver.key("Tab");
    driver.press("Main");
    driver.expectForm("PICKDATA");
    driver.press("SelectProject");
    driver.answer("Yes");
    driver.expectForm("DATAMAKE");
    driver.key("Esc");
    driver.expectForm("PICKDATA");
    EXPECT_TRUE(files.folderExists("C:\\KORLITH\\KORLITHDATA\\P3________\\"));
    EXPECT_FALSE(files.fileExists("C:\\KORLITH\\KORLITHDATA\\P3________\\Korlith.DBC"));
    EXPECT_EQ(session.project.dataLocation, "MULTIPLE");
    EXPECT_TRUE(session.project.project.empty());
}

TEST_F(Program, ReachesTheCompanyRegisterFromTheMainMenu) {
    start();
    openNewProject("P2", "CLINIC");
    ASSERT_TRUE(driver.isEnabled("Companies"));
    driver.press("Companies");
    driver.expectForm("COMPANY");
    GridDriver grid(driver);
    EXPECT_EQ(grid.column("Ref."), (std::vector<std::string>{"COPYSHOP", "________"}));
    EXPECT_EQ(grid.cell("Description"), "Document Print Shop");
    grid.select("________");
    EXPECT_EQ(driver.text("CompName"), "CLINIC");
    driver.key("Esc");
    driver.expectForm("MENUMAIN");
}

TEST_F(Program, ReachesTheTransmittalRegisterOfANewProjectFromTheMainMenu) {
    start();
    openNewProject("P3", "DEPOT");
    ASSERT_TRUE(driver.isEnabled("Transmittals"));
    driver.press("Transmittals");
    driver.expectForm("TRANSMIT");
    EXPECT_TRUE(GridDriver(driver).rows().empty());
    EXPECT_EQ(driver.text("NoPicked"), "0");
    EXPECT_TRUE(driver.isChecked("By Recipient"));
    driver.press("Details");
    driver.expectForm("TRANSMIT");
    driver.key("Esc");
    driver.expectForm("MENUMAIN");
}

TEST_F(Program, ChangesTheProjectsDetailsAndNumberFromOtherUtilities) {
    start();
    openNewProject("P1", "TEST PROJECT");
    driver.press("Utilities");
    driver.expectForm("OTHUTILS");
    driver.press("ChangeDetails");
    driver.expectForm("EDITPROJ");
    driver.type("ProjTitle", "Test Project Renamed");
    driver.press("Save");
    driver.expectForm("OTHUTILS");
    driver.press("Quit");
    driver.expectForm("MENUMAIN");
    EXPECT_THAT(mainWindowCaption(), HasSubstr("Name:Test Project Renamed"));

    driver.press("Utilities");
    driver.press("ChangeProjectNo");
    driver.expectForm("CHANPROJ");
    EXPECT_EQ(driver.text("NewNumber"), "P1________");
    driver.type("NewNumber", "P2");
    driver.press("ChangeNumber");
    driver.answer("Yes");
    EXPECT_EQ(driver.answer("Yes").title, "Change Data Location");
    EXPECT_EQ(driver.answer().title, "Changed");
    EXPECT_EQ(driver.answer().title, "Quit");
    EXPECT_TRUE(driver.programEnded());

    EXPECT_FALSE(files.folderExists("C:\\Korlith\\KorlithData\\P1________\\"));
    EXPECT_EQ(runPython(R"(
import sys, dbfread
for row in dbfread.DBF(sys.argv[1] + "/POPPJ.DBF"):
    print(row["PROJECTNO"], "|", row["PROJTITLE"])
for row in dbfread.DBF(sys.argv[2] + "/POPFILES.DBF"):
    print(row["DESC"], "|", row["PATH"])
)",
                        {files.hostPath("C:\\Korlith\\KorlithData\\P2\\"),
                         files.hostPath(session.installation.docLocation)}),
              "P2 | Test Project Renamed\nP1 | C:\\KORLITH\\KORLITHDATA\\P2\\\n");
}

TEST_F(Program, ImportsACompanyListFromOtherUtilitiesAndPrintsItsLabelsFromTheRegister) {
    // As ./run installs them.
    copyLayouts();
    files.makeFolder("C:\\IN\\");
    files.write("C:\\IN\\LIST.CSV",
                "\"arch\",\"Linden, Hale & Partners\",\"Architects\",\"12 Quay Street\"\r\n"
                "QS,Barrow Cost Consultants\r\n");
    start();
    openNewProject("P3", "DEPOT");
    driver.press("Utilities");
    driver.expectForm("OTHUTILS");
    driver.press("Import / Export Back-Up & Restore");
    driver.press("ImportCompanies");
    driver.expectForm("IMPORTCOMPANIES");
    driver.press("Find");
    driver.choose("C:\\IN\\LIST.CSV");
    driver.press("Import");
    driver.expectForm("IMPORTNAMEREF");
    driver.press("OK");
    driver.answer("Yes");
    EXPECT_EQ(driver.answer().title, "Done");
    EXPECT_EQ(driver.text("Message"), "Import Complete - Added :2 Updated :0");
    driver.key("Esc");
    driver.expectForm("OTHUTILS");
    driver.press("Quit");
    driver.expectForm("MENUMAIN");

    driver.press("Companies");
    driver.expectForm("COMPANY");
    GridDriver grid(driver);
    EXPECT_EQ(grid.column("Ref."), (std::vector<std::string>{"ARCH", "COPYSHOP", "QS", "________"}));
    grid.select("ARCH");
    driver.press("Preview");
    driver.expectForm("PRNCOMP");
    driver.press("Label (14 per A4 Sheet)");
    driver.expectForm("LABELS");
    driver.press("Whole Sheet");
    driver.press("Preview");
    driver.expectForm("Preview");
    EXPECT_EQ(driver.text("PageCount"), "of 1");
    driver.press("Quit");
    driver.press("Exit");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "ARCH");
    EXPECT_EQ(runPython(R"(
import sys, dbfread
print(len(dbfread.DBF(sys.argv[1])), set(row["NAME"] for row in dbfread.DBF(sys.argv[1])))
)",
                        {files.hostPath(session.installation.tempDir + "TMPLBL.DBF")}),
              "14 {'Linden, Hale & Partners'}\n");
}

TEST_F(Program, SetsTheIncomingFolderFromOtherUtilitiesOnceTheWebStoreIsOn) {
    start();
    openNewProject("P1", "TEST PROJECT");
    files.makeFolder("C:\\ARRIVALS\\");
    driver.press("Utilities");
    driver.expectForm("OTHUTILS");
    driver.press("ChangeDetails");
    driver.press("WebStore");
    driver.press("Save");
    driver.expectForm("OTHUTILS");
    driver.press("Import / Export Back-Up & Restore");
    driver.press("Attachments");
    driver.expectForm("LOCINCOMING");
    EXPECT_EQ(driver.text("Incoming"), "C:\\$INCOMING\\");
    driver.press("GetIncoming");
    driver.choose("C:\\ARRIVALS\\");
    driver.press("Save");
    driver.expectForm("OTHUTILS");
    EXPECT_EQ(split(files.read("C:\\Korlith\\Korlith.INI"), '\n').at(15), "C:\\ARRIVALS\\\r");
    EXPECT_EQ(session.installation.incoming, "C:\\ARRIVALS\\");
}

TEST_F(Program, OpensThePrintShopRequestsFromOtherUtilities) {
    start();
    openNewProject("P1", "TEST PROJECT");
    driver.press("Utilities");
    driver.expectForm("OTHUTILS");
    driver.press("PrintShopRequests");
    driver.expectForm("PRNTSHOP");
    EXPECT_EQ(GridDriver(driver).rows(), std::vector<std::string>{});
    driver.key("Esc");
    driver.expectForm("OTHUTILS");
}

TEST_F(Program, TakesTheProjectListFolderFromAnUpdateAndRewritesOnlyTheUpdater) {
    files.makeFolder("C:\\Korlith\\");
    files.write("C:\\Korlith\\Korlith.PAR", "C:\\HANDED OVER\\");
    files.write("C:\\Korlith\\KorlithUpdater.EXE", "an older updater");
    files.write("C:\\Korlith\\VELZIP.EXE", "the zip tool in use");
    start({"-PS:\\LIST"});
    driver.expectForm("PICKDATA");

    EXPECT_EQ(session.installation.docLocation, "C:\\HANDED OVER\\");
    EXPECT_FALSE(session.installation.docDefault);
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR"));
    EXPECT_TRUE(files.folderExists("C:\\HANDED OVER\\"));
    EXPECT_EQ(files.read("C:\\Korlith\\VELZIP.EXE"), "the zip tool in use");
    EXPECT_NE(files.read("C:\\Korlith\\KorlithUpdater.EXE"), "an older updater");
}

TEST_F(Program, HandsOverToTheUpdaterWhenTheUpdateFolderHoldsAProgramOfTheSameDayButLater) {
    placeUpdate("2030-05-06 10:00:00", "2030-05-06 10:00:01");
    session.installation.updateLocation = "C:\\Updates\\";
    startWith({}, [](std::string_view name) -> std::string {
        return name == "UPDATER" ? "#!/bin/sh\ntouch \"$0.started\"\n" : "a zip tool";
    });

    EXPECT_TRUE(driver.programEnded());
    EXPECT_EQ(files.read("C:\\Korlith\\Korlith.PAR"), "C:\\$WorkStation\\");
    EXPECT_TRUE(awaitFile(files, "C:\\Korlith\\KorlithUpdater.EXE.started"));
}

TEST_F(Program, AnUpdateFolderWithoutItsClosingBackslashFindsNoProgram) {
    placeUpdate("2030-05-06 10:00:00", "2031-01-01 10:00:00");
    session.installation.updateLocation = "C:\\Updates";
    start();
    driver.expectForm("PICKDATA");
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR"));
}

TEST_F(Program, ASupportFileThatCannotBeWrittenIsShownAsAnErrorAndEndsTheProgram) {
    startWith({}, [](std::string_view name) -> std::string {
        throw Error("The support file " + std::string(name) + " cannot be read");
    });
    const BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Error");
    EXPECT_THAT(box.text, HasSubstr("Sorry! An Error Has Occurred"));
    EXPECT_THAT(box.text, HasSubstr("The support file VELZIP cannot be read"));
    EXPECT_TRUE(driver.programEnded());
    EXPECT_EQ(status, 1);
}

TEST_F(Program, ASecondCopyWithTheSameLockFolderStops) {
    const os::File held = files.hold("C:\\Korlith\\Korlith.HDL");
    start();
    const BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Error");
    EXPECT_THAT(box.text, HasSubstr("It is Probably Already Loaded"));
    EXPECT_TRUE(driver.programEnded());
}

} // namespace
} // namespace korlith::test
