/*
 * Checks the desktop's choosers, printer choice, message boxes and notices, and how the program
 * ends while one of them waits. Calls to the desktop return only once answered, so they run inside
 * the driver's start and the test answers them from outside, in the same order. Results go into
 * variables of the test and are compared when the driver reports the run finished. Folders, drives
 * and printers are set up for the test, so that nothing depends on the computer it runs on.
 */
#include "platform/forms/desktop.h"

#include "support/driver.h"
#include "support/print_spooler.h"
#include "support/scratch_home.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <gmock/gmock.h>

#include <filesystem>

namespace korlith::forms {
namespace {

using testing::Optional;

class DesktopTest : public testing::Test {
protected:
    // A member so that its constructor starts the toolkit before the desktop below is made.
    struct Toolkit {
        Toolkit() { test::startToolkit(); }
    } toolkit;
    test::ScratchHome home;
    os::Clock clock;
    Desktop desktop{home.files, clock};
    // Declared last and so destroyed first, while the desktop that it drives still exists.
    test::Driver driver{desktop};
};

TEST_F(DesktopTest, ChoosersAnswerPathTextsOrNothing) {
    home.files.makeFolder("C:\\PROJECTS\\P100\\");
    home.files.write("C:\\PROJECTS\\P100\\LIST.CSV", "1,2\r\n");
    std::vector<std::optional<std::string>> answers;
    // Three choosers follow one another; each opens when the one before has given its answer.
    driver.start([&] {
        answers.push_back(desktop.chooseFile("Open a List", "C:\\PROJECTS\\", "CSV files (*.csv)"));
        answers.push_back(desktop.chooseFolder("Back-up Folder", "C:\\"));
        answers.push_back(desktop.chooseNewFile("Save the List", "C:\\PROJECTS\\", "CSV files (*.csv)"));
    });
    driver.expectForm("Chooser");
    EXPECT_EQ(driver.caption(), "Open a List");
    // A file that is not there brings a message and then the same chooser again, so no answer is
    // recorded for it.
    driver.choose("C:\\PROJECTS\\P100\\NONE.CSV");
    EXPECT_THAT(driver.answer("OK").text, testing::HasSubstr("File not found"));
    driver.expectForm("Chooser");
    driver.choose("C:\\PROJECTS\\P100\\LIST.CSV");
    // The folder is chosen without a final backslash, but the answer carries one.
    driver.choose("C:\\PROJECTS\\P100");
    // An empty choice stands for leaving the chooser, and the answer is then no value rather than
    // an empty path.
    driver.choose("");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers, testing::ElementsAre(Optional(std::string("C:\\PROJECTS\\P100\\LIST.CSV")),
                                              Optional(std::string("C:\\PROJECTS\\P100\\")), std::nullopt));
}

TEST_F(DesktopTest, ChoosersOpenInTheNearestFolderThatExistsAndOfferTheProgramsDrives) {
    home.files.makeFolder("C:\\$INCOMING\\");
    const std::string shares = home.files.hostPath("C:\\SHARES\\");
    home.files.makeFolder("C:\\SHARES\\");
    // A link called d in the drives folder is what gives the program a drive D, here leading to
    // the shares.
    std::filesystem::create_directories(home.files.hostHome() + "/drives");
    std::filesystem::create_directory_symlink(shares, home.files.hostHome() + "/drives/d");
    home.files.setCurrentFolder("C:\\SHARES\\");
    std::vector<QString> opened, names;
    QList<QUrl> places;
    driver.start([&] {
        // The three starting points differ: P1 is missing, so its parent opens; drive Q does not
        // exist, so the home folder opens; a bare file name has no folder, so the current one is
        // used.
        desktop.chooseFile("Import a Transmittal", "C:\\$INCOMING\\P1\\", "");
        desktop.chooseFolder("Back-up Folder", "Q:\\NOWHERE\\");
        desktop.chooseNewFile("Print to File", "TRANSMIT.pdf", "PDF files (*.pdf)");
    });
    for (int chooser = 0; chooser < 3; ++chooser) {
        // The cast throws if another kind of window is in front. Folder, name and sidebar are read
        // before the choice closes the dialog.
        auto& front = dynamic_cast<QFileDialog&>(driver.frontWindow());
        opened.push_back(front.directory().absolutePath());
        names.push_back(front.findChild<QLineEdit*>("fileNameEdit")->text());
        places = front.sidebarUrls();
        driver.choose("");
    }
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(opened, testing::ElementsAre(QString::fromStdString(home.files.hostPath("C:\\$INCOMING")),
                                             QString::fromStdString(home.files.hostHome()),
                                             QString::fromStdString(shares)));
    EXPECT_THAT(names, testing::ElementsAre("", "", "TRANSMIT.pdf")) << "a new file's name is proposed";
    // The sidebar offers the home folder, then the linked drive, then the root of the host.
    EXPECT_THAT(places, testing::ElementsAre(
                            QUrl::fromLocalFile(QString::fromStdString(home.files.hostHome())),
                            QUrl::fromLocalFile(home.files.hostHome().c_str() + QString("/drives/d")),
                            QUrl::fromLocalFile("/")));
}

TEST_F(DesktopTest, WithoutPrintersThePrinterChoiceSaysSoAndAnswersNothing) {
    // Starts with a value, so that the empty result at the end must have come from the call.
    std::optional<std::string> answer = "unanswered";
    driver.start([&] { answer = desktop.choosePrinter(); });
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_EQ(box.text, "No printer is installed on this computer.\n");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(answer, std::nullopt);
}

TEST_F(DesktopTest, ThePrinterChoiceOffersTheInstalledPrintersFromTheCurrentOne) {
    // Stands in for the computer's printers for as long as it lives, so it has to outlast the
    // choices below.
    const test::PrintSpooler spooler({"Office_Laser", "Plotter", "Site_Printer"});
    EXPECT_THAT(desktop.installedPrinters(), testing::ElementsAre("Office_Laser", "Plotter", "Site_Printer"));
    // The current printer is the second of three, so a list that merely opened on its first entry
    // would fail.
    desktop.printer = "Plotter";
    std::vector<std::optional<std::string>> answers;
    driver.start([&] {
        for (int choice = 0; choice < 2; ++choice)
            answers.push_back(desktop.choosePrinter());
    });
    driver.expectForm("Chooser");
    EXPECT_EQ(driver.caption(), "Print");
    const auto* list = driver.frontWindow().findChild<QListWidget*>("Printers");
    // Stops before the pointer is used, should the chooser have no such list.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentItem()->text(), "Plotter");
    driver.choose("Site_Printer");
    driver.choose("");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers, testing::ElementsAre(Optional(std::string("Site_Printer")), std::nullopt));
}

/// Without a printer of its own the run prints on the system's default printer, and the choice opens on that
/// one, so that OK without a change keeps printing there; so it does when the run's printer has gone.
TEST_F(DesktopTest, ThePrinterChoiceOpensOnTheDefaultPrinterWhenTheCurrentOneIsNoneOfTheInstalled) {
    // Plotter, given first here, is the answer expected in both rounds. It is not first by name,
    // so opening on the alphabetically first printer would not pass.
    const test::PrintSpooler spooler({"Plotter", "Office_Laser", "Site_Printer"});
    std::vector<std::optional<std::string>> answers;
    driver.start([&] {
        for (const char* current : {"", "Gone_Printer"}) {
            desktop.printer = current;
            answers.push_back(desktop.choosePrinter());
        }
    });
    for (int choice = 0; choice < 2; ++choice) {
        driver.expectForm("Chooser");
        // Return accepts the choice as it opened, without touching the list.
        driver.key("Return");
    }
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers,
                testing::ElementsAre(Optional(std::string("Plotter")), Optional(std::string("Plotter"))));
}

TEST_F(DesktopTest, BoxesAndNoticesWaitForTheirAnswer) {
    std::vector<int> answers;
    driver.start([&] {
        // Four calls wait in turn. The number 1 expected at the end is the true answer to the OK
        // question, stored as an int.
        desktop.waitingNotice("Uploading sizes", 60);
        answers.push_back(
            static_cast<int>(desktop.askYesNoCancel("Cascade the reason?", "Cascade Reason for Issue")));
        answers.push_back(desktop.askOkCancel("Go on?", "Problem"));
        desktop.showSplash();
    });
    driver.expectForm("Notice");
    driver.key("Space");
    EXPECT_EQ(driver.answer("Cancel").title, "Cascade Reason for Issue");
    // The box ends the text with a line feed that the caller did not give.
    EXPECT_EQ(driver.answer("OK").text, "Go on?\n");
    driver.expectForm("AASPLASH");
    // The splash is closed by a press on itself.
    driver.press("AASPLASH");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers, testing::ElementsAre(static_cast<int>(Answer::Cancel), 1));
}

// Ends on purpose with two windows open, the chooser and the message about the missing file on top
// of it. Nothing answers them, so taking the fixture down has to end the waiting call.
TEST_F(DesktopTest, AProgramLeftWaitingInAnyBoxIsEndedWithTheTest) {
    driver.start([&] { desktop.chooseFile("Open a List", "C:\\", ""); });
    driver.choose("C:\\NONE.CSV");
    EXPECT_EQ(driver.front(), "");
}

TEST_F(DesktopTest, TheProgramCanEndFromAnyDepth) {
    driver.start([&] {
        desktop.tell("First", "Done");
        desktop.tell("Never", "Done");
    });
    // Thrown while the first message still waits: the exception has to leave that call and skip
    // the second message, which would otherwise keep the program from ending.
    driver.perform([&] { desktop.unwind(std::make_exception_ptr(ProgramEnd{3})); });
    EXPECT_TRUE(driver.programEnded());
}

TEST_F(DesktopTest, TheEndOfTheDesktopSessionEndsTheProgramWhereverItWaits) {
    driver.start([&] {
        desktop.tell("First", "Done");
        desktop.tell("Never", "Done");
    });
    // What the toolkit sends the application once the session manager tells it to end. Saving the session,
    // or a log-out that may yet be cancelled, only asks for the program's data, and ends nothing.
    driver.perform([] {
        QEvent quit(QEvent::Quit);
        // The event is delivered before this returns and stays the caller's own, so it can live on
        // the stack.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    EXPECT_TRUE(driver.programEnded());
}

} // namespace
} // namespace korlith::forms
