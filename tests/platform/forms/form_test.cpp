/*
 * Runs small forms and works them through a test driver as a user would, with keys, presses, menus
 * and answers to message boxes, then checks what the screen shows and what the forms recorded. The
 * forms of a test share the fixture's Desktop, which carries the clipboard, date order, spell
 * checker and error handler that a test can replace while a form is running. driver.start comes
 * before the first step, and a step that brings up a message box is followed by an answer to it.
 * The grid tests add a table engine over the same scratch home and read the table back through a
 * second cursor.
 */
#include "platform/forms/forms.h"
#include "platform/forms/qt/icons.h"

#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "support/driver.h"
#include "support/grid_driver.h"
#include "support/scratch_home.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace korlith::forms {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Lt;

/// A small form that opens another.
class DetailsForm : public Form {
public:
    explicit DetailsForm(Desktop& desktop) : Form(desktop, "DETAILS", "Details") {
        // These 37 characters fit the limit of 40 but not the 12 shown, so the box must choose
        // which end to show. The Esc test reads the cursor position to see that it is the start.
        remark_.setText("Issued for tender with the appendices");
        setContent(column({fields({{"&Remark", remark_}}), row({stretch(), check_, quitButton()})}));
    }

private:
    // The member initialisers make the controls before the constructor's body runs, so setContent
    // only places controls that already exist. The members are references to what the making
    // functions return.
    TextBox& remark_ = textBox("Remark", 40).shown(12);
    Button& check_ =
        button("Check", "&Check", [this] { desktop().tell("Checked " + remark_.text(), "Done"); });
};

// The form that most of the tests work. It has one control of each common kind on two pages, and
// its public members let a test see what the handlers did.
class SampleForm : public Form {
public:
    explicit SampleForm(Desktop& desktop) : Form(desktop, "SAMPLE", "Sample Issue") {
        // Each choice pairs a two-letter code with a description. The box's text is the code:
        // picking "FOR CONSTRUCTION" makes reason_.text() "FC".
        reason_.setChoices({{"PR", "PRELIMINARY"}, {"FC", "FOR CONSTRUCTION"}});
        setContent(column({heading("Issue of Documents"),
                           pages_
                               .page("&Document", fields({{"&Title", title_},
                                                          {"&Number", row({number_, documents_, stretch()})},
                                                          {"&Issued", issued_},
                                                          {"&Copies", copies_},
                                                          {"&Reason", reason_}}))
                               .page("&Options", column({urgent_, sendBy_, notes_})),
                           message_, row({stretch(), details_, save_, fail_, quit_})}));
    }

    // Counts the calls of comeIntoView, so a test can tell a return from a nested form, which adds
    // one, from the closing of a message box, which does not.
    int cameIntoView = 0;
    std::vector<std::string> saved;

private:
    // Runs when the form first opens and again when a form opened from it has closed. The "Ready"
    // text lets a test see on the screen that it ran.
    void comeIntoView() override {
        ++cameIntoView;
        message_.setText("Ready");
    }

    // Joins the values of both pages into one line with "|" between them, so a test can compare a
    // whole issue at once, as in "Level 2 slab|S-101|20240304|3|FC|urgent|2|Sent early". The date
    // goes in as its key, which does not depend on the date order in force, and an unticked box
    // leaves its place empty.
    void save() {
        saved.push_back(title_.text() + "|" + number_.text() + "|" + trim(issued_.date().key()) + "|" +
                        std::to_string(copies_.value()) + "|" + reason_.text() + "|" +
                        (urgent_.checked() ? "urgent" : "") + "|" + std::to_string(sendBy_.value()) + "|" +
                        notes_.text());
        // The line is already stored when this message comes up, but the test still has to answer
        // the message before its next step.
        desktop().tell("Saved", "Done");
    }

    // Reached through the quit button, which Esc presses too. Any answer but yes leaves the form
    // open, with no further call of comeIntoView.
    void quit() {
        if (desktop().askYesNo("Are You Sure", "Exit"))
            close();
    }

    TextBox& title_ = textBox("Title", 40);
    TextBox& number_ = textBox("Number", 10).upperCase();
    // The magnifier belongs to the Number box, and F7 in that box presses it. It takes number_ as
    // an argument, so number_ has to stay declared above it: members are initialised in the order
    // of their declaration.
    Button& documents_ =
        magnifier("Documents", number_, "Pick a document", [this] { number_.setText("S-200"); });
    DateBox& issued_ = dateBox("IssuDate");
    NumberBox& copies_ = numberBox("Copies", 0, 99);
    ComboBox& reason_ = comboBox("DrgRese", 2);
    CheckBox& urgent_ = checkBox("Urgent", "&Urgent");
    OptionGroup& sendBy_ = optionGroup("SendBy", {"&Post", "&E-mail"});
    EditBox& notes_ = editBox("Notes", 40, 3);
    MessageLine& message_ = messageLine();
    Pages& pages_ = pages("Pages");
    // run() returns only when the nested form has closed, so the form can live on the stack of
    // this handler.
    Button& details_ = button("Details", "Deta&ils", [this] {
        DetailsForm details(desktop());
        details.run();
    });
    Button& save_ = button("Save", "&Save", [this] { save(); });
    // Throws out of a button's handler, so the tests can follow a failure to the desktop's error
    // handler or, without one, out of the run.
    Button& fail_ = button("Fail", "&Fail", [] { throw Error("The disk is full"); });
    Button& quit_ = quitButton([this] { quit(); });
};

os::Clock clockAt(Date today) {
    os::Clock clock;
    clock.set(today);
    return clock;
}

// Starts the toolkit and builds a desktop on a scratch home, with the clock standing at 5 March
// 2024. The order of the members matters: toolkit is built first, and home and clock exist before
// desktop is made from them.
class FormTest : public testing::Test {
protected:
    struct Toolkit {
        Toolkit() { test::startToolkit(); }
    } toolkit;
    test::ScratchHome home;
    os::Clock clock = clockAt(Date(2024, 3, 5));
    Desktop desktop{home.files, clock};
};

class SampleFormTest : public FormTest {
protected:
    // start returns while form.run() is still under way, so the body of a test works an open form.
    // The run begins here rather than in a constructor, when form and driver are both complete.
    void SetUp() override {
        driver.start([this] { form.run(); });
    }

    // Declared before the driver and so destroyed after it: the form that the driver runs is still
    // there when the driver goes.
    SampleForm form{desktop};
    test::Driver driver{desktop};
};

TEST_F(SampleFormTest, BoxesTakeOnlyWhatTheyAllow) {
    driver.type("Title", "Bridge Deck");
    EXPECT_EQ(driver.text("Title"), "Bridge Deck");
    // The code page has "ó" but neither "Ł" nor "ź".
    driver.type("Title", "");
    QWidget* title = &driver.find("Title");
    driver.perform([title] {
        // Sends "Łódź" one character at a time as key events that carry the text. The literal is
        // split before the "d" because a hex escape takes in all the hex digits that follow it,
        // and "\xB3d" would be read as one number.
        for (const QChar character : QString::fromUtf8("\xC5\x81\xC3\xB3"
                                                       "d\xC5\xBA"))
            QTest::sendKeyEvent(QTest::Click, title, Qt::Key_unknown, QString(character), Qt::NoModifier);
    });
    // Only the two letters that the code page knows arrive; "ó" comes back as its single byte F3.
    // This literal is split for the same reason.
    EXPECT_EQ(driver.text("Title"), "\xF3"
                                    "d");
    // Eleven characters go into a box that holds ten, so the final 8 is dropped, and the letters
    // are turned to capitals as they arrive.
    driver.type("Number", "ab-12345678");
    EXPECT_EQ(driver.text("Number"), "AB-1234567");

    driver.type("Number", "ab-1");
    driver.key("Home");
    // Insert switches the box to overtyping, so "xy" replaces "ab" instead of pushing it along.
    // The second Insert switches back, and "z" then goes in between "XY" and "-1".
    driver.key("Insert");
    driver.keys("xy");
    EXPECT_EQ(driver.text("Number"), "XY-1");
    driver.key("Insert");
    driver.keys("z");
    EXPECT_EQ(driver.text("Number"), "XYZ-1");
}

TEST_F(SampleFormTest, APasteComesOntoTheOneLineOfABox) {
    // Each line break becomes one blank, and so does each other control character.
    desktop.setClipboard("GROUND FLOOR\r\nPLAN\nEAST\rWING\t1\x01");
    driver.type("Title", "");
    driver.key("Ctrl+V");
    EXPECT_EQ(driver.text("Title"), "GROUND FLOOR PLAN EAST WING 1 ");
    // The pasted text ends in the blank that stands for \x01. The X lands after it, which shows
    // that the cursor is left at the end of the paste.
    driver.keys("X");
    EXPECT_EQ(driver.text("Title"), "GROUND FLOOR PLAN EAST WING 1 X");
    driver.type("Title", "");
    // Paste from the right-click menu must clean the text in the same way as Ctrl+V.
    driver.menu("Title", "Paste");
    EXPECT_EQ(driver.text("Title"), "GROUND FLOOR PLAN EAST WING 1 ");
    // A text set from a row is put on one line too, and an upper-case box still turns it.
    QWidget* number = &driver.find("Number");
    // Goes straight to the Qt widget instead of typing, as the rule must hold for a text set by
    // code too. The \r\n counts as one break and gives one blank.
    driver.perform([number] { static_cast<QLineEdit*>(number)->setText("s-\r\n2"); });
    EXPECT_EQ(driver.text("Number"), "S- 2");
}

TEST_F(SampleFormTest, F8TypesTheStartDateInTheOrderInForce) {
    driver.focus("IssuDate");
    driver.key("F8");
    EXPECT_EQ(driver.text("IssuDate"), "05/03/2024");

    // The order is changed while the form is open, and the same box follows it at the next F8. The
    // saved key is still 20240305, so the box also reads the date back in the new order and does
    // not take 03/05 for 3 May.
    desktop.dateOrder = DateOrder::MonthDayYear;
    driver.type("IssuDate", "");
    driver.key("F8");
    EXPECT_EQ(driver.text("IssuDate"), "03/05/2024");
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "Saved\n");
    EXPECT_THAT(form.saved.back(), HasSubstr("|20240305|"));
}

TEST_F(SampleFormTest, DateBoxReadsTwoDigitYearsAndRefusesImpossibleDates) {
    // Two-digit years turn at 60: 59 becomes 2059 and 60 becomes 1960. Dots are taken as well as
    // slashes, 29 February stands because 2024 is a leap year, and an empty box may be left empty.
    const std::pair<const char*, const char*> cases[] = {
        {"1/2/59", "01/02/2059"}, {"1/2/60", "01/02/1960"}, {"29.2.2024", "29/02/2024"}, {"", ""}};
    for (const auto& [typed, shown] : cases) {
        driver.type("IssuDate", typed);
        driver.key("Tab");
        EXPECT_EQ(driver.text("IssuDate"), shown) << typed;
        EXPECT_EQ(driver.focused(), "Copies");
    }

    // February has no 31st day, so Tab brings up the message and the focus stays in the box
    // instead of going on to Copies.
    driver.type("IssuDate", "31/02/2024");
    driver.key("Tab");
    EXPECT_EQ(driver.answer().text, "Invalid Date\n");
    EXPECT_EQ(driver.focused(), "IssuDate");

    // A click on a button is lost while the date cannot be left.
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "Invalid Date\n");
    EXPECT_EQ(driver.front(), "SAMPLE");
    EXPECT_EQ(driver.focused(), "IssuDate");
    EXPECT_TRUE(form.saved.empty());

    // Quit still works.
    driver.key("Esc");
    EXPECT_EQ(driver.answer("Yes").title, "Exit");
    EXPECT_TRUE(driver.finished());
}

TEST_F(SampleFormTest, ADisabledCaptionStaysReadable) {
    QWidget& urgent = driver.find("Urgent");
    urgent.setEnabled(false);
    const QPalette& palette = urgent.palette();
    const int letters = palette.color(QPalette::Disabled, QPalette::WindowText).lightness();
    const int face = palette.color(QPalette::Disabled, QPalette::Window).lightness();
    // Lightness runs from 0 to 255, so the caption must differ from its background by about a
    // fifth of the whole range.
    EXPECT_GT(std::abs(letters - face), 50);
    urgent.setEnabled(true);
}

TEST_F(SampleFormTest, ControlsAreWorkedAsTheUserDoes) {
    driver.type("Title", "Level 2 slab");
    driver.type("Number", "s-101");
    driver.type("IssuDate", "4/3/24");
    driver.type("Copies", "3");
    // Part of the description is enough to pick a choice, while the box then shows the code.
    driver.pick("DrgRese", "CONSTRUCTION");
    EXPECT_EQ(driver.text("DrgRese"), "FC");
    // press takes the caption of a page as well as that of a button. Urgent, E-mail and Notes lie
    // on this page, so it is brought to the front first.
    driver.press("Options");
    driver.press("Urgent");
    driver.press("E-mail");
    driver.type("Notes", "Sent early");
    driver.key("Alt+S");
    EXPECT_EQ(driver.answer("OK").title, "Done");
    EXPECT_THAT(form.saved, ElementsAre("Level 2 slab|S-101|20240304|3|FC|urgent|2|Sent early"));

    driver.press("Document");
    // Lower-case typing finds the code "PR". The second press on Urgent clears the tick, which
    // leaves an empty place in the saved line, while the option chosen earlier is still 2.
    driver.type("DrgRese", "pr");
    driver.press("Options");
    driver.press("Urgent");
    driver.press("Save");
    driver.answer();
    EXPECT_THAT(form.saved.back(), HasSubstr("|PR||2|"));
}

TEST_F(SampleFormTest, KeysReachWhatTheyStandFor) {
    // Reads the colour behind the text of a box: yellow marks the box with the focus, white the
    // others.
    const auto colour = [&](const char* box) { return driver.find(box).palette().color(QPalette::Base); };
    driver.key("Alt+N");
    EXPECT_EQ(driver.focused(), "Number");
    EXPECT_EQ(colour("Number"), QColor(255, 255, 0));
    EXPECT_EQ(colour("Title"), QColor(255, 255, 255));
    driver.key("F7");
    EXPECT_EQ(driver.text("Number"), "S-200");
    // Return moves on as Tab does, here from Number to its magnifier. The two Tabs after it pass
    // through the date box to Copies.
    driver.key("Return");
    EXPECT_EQ(driver.focused(), "Documents");
    driver.key("Tab");
    driver.key("Tab");
    EXPECT_EQ(driver.focused(), "Copies");
    driver.key("Alt+O");
    EXPECT_TRUE(driver.isVisible("Urgent"));
    // The key on the caption both ticks the box and gives it the focus.
    driver.key("Alt+U");
    EXPECT_TRUE(driver.isChecked("Urgent"));
    EXPECT_EQ(driver.focused(), "Urgent");
}

TEST_F(SampleFormTest, EscPressesQuitAndANestedFormBringsItsOpenerBackIntoView) {
    EXPECT_EQ(form.cameIntoView, 1);
    EXPECT_EQ(driver.text("Message"), "Ready");
    driver.press("Details");
    driver.expectForm("DETAILS");
    // A value longer than its box is shown from its start until the box is typed in.
    const auto cursor = [&] { return static_cast<QLineEdit&>(driver.find("Remark")).cursorPosition(); };
    EXPECT_EQ(cursor(), 0);
    driver.type("Remark", "ok");
    EXPECT_EQ(cursor(), 2);
    driver.press("Check");
    EXPECT_EQ(driver.answer().text, "Checked ok\n");
    driver.expectForm("DETAILS");
    // The message box shown by Check has come and gone without counting as a return to view. The
    // count rises only when Details itself closes.
    EXPECT_EQ(form.cameIntoView, 1);
    driver.key("Esc");
    driver.expectForm("SAMPLE");
    EXPECT_EQ(form.cameIntoView, 2);

    // Esc in a combo box is the form's too.
    driver.focus("DrgRese");
    driver.key("Esc");
    EXPECT_EQ(driver.answer("No").text, "Are You Sure\n");
    driver.expectForm("SAMPLE");
    EXPECT_EQ(form.cameIntoView, 2);
    driver.key("Esc");
    driver.answer("Yes");
    EXPECT_TRUE(driver.finished());
    // The form closed in the ordinary way, so the run is finished, but no ProgramEnd was thrown.
    // The error handler test shows the other case.
    EXPECT_FALSE(driver.programEnded());
}

TEST_F(SampleFormTest, AStepThatCannotBeTakenSaysWhatIsOnTheScreen) {
    const auto failure = [](const std::string& message) {
        return testing::ThrowsMessage<std::runtime_error>(HasSubstr(message));
    };
    EXPECT_THAT([&] { driver.press("Missing"); },
                failure("There is no control \"Missing\".\nIn front: QDialog SAMPLE \"Sample Issue\""));
    // The failed press changed nothing, so it can be repeated to look at another part of the same
    // message: the list of controls with their texts.
    EXPECT_THAT([&] { driver.press("Missing"); }, failure("Title (box) \"\""));
    EXPECT_THAT([&] { driver.answer(); }, failure("No message box is in front"));
    driver.press("Details");
    // Title belongs to the form behind. The step looks only at the form in front and names that
    // form in its failure.
    EXPECT_THAT([&] { driver.type("Title", "x"); }, failure("In front: QDialog DETAILS"));
}

TEST_F(SampleFormTest, AFailureWithoutAnErrorHandlerEndsTheRunWithIt) {
    driver.press("Details");
    // Fail is on the form behind Details, so this is the driver's own failure to find it and the
    // run goes on. After Esc the same press reaches the button, and the form's Error comes out of
    // the step and ends the run.
    EXPECT_THAT([&] { driver.press("Fail"); }, testing::Throws<std::runtime_error>());
    driver.key("Esc");
    EXPECT_THAT([&] { driver.press("Fail"); }, testing::ThrowsMessage<Error>("The disk is full"));
    EXPECT_TRUE(driver.finished());
}

TEST_F(FormTest, TheErrorHandlerMeetsAFailureAndTheFormGoesOn) {
    std::vector<std::string> failures;
    desktop.errorHandler = [&](const std::exception& failure) { failures.push_back(failure.what()); };
    SampleForm form(desktop);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    driver.press("Fail");
    EXPECT_THAT(failures, ElementsAre("The disk is full"));
    driver.expectForm("SAMPLE");

    // Replaces the handler while the form is running. A ProgramEnd thrown from the handler is not
    // treated as one more failure but ends the run, and the driver reports it as the program's
    // end.
    desktop.errorHandler = [&](const std::exception&) { throw ProgramEnd{}; };
    driver.press("Fail");
    EXPECT_TRUE(driver.programEnded());
}

TEST_F(SampleFormTest, TheRightClickMenuChecksTheSpellingOfText) {
    std::vector<std::string> captions;
    // A spell checker changes the text in place and returns whether it ran to its end. The caption
    // it receives is built from the name of the box.
    desktop.spellChecker = [&](std::string& text, const std::string& caption) {
        captions.push_back(caption);
        text = "Bridge";
        return true;
    };
    driver.type("Title", "Bridje");
    driver.menu("Title", "Spellcheck");
    EXPECT_EQ(driver.text("Title"), "Bridge");
    // Date and number boxes hold no text to check, so these two choices do not call the checker
    // and captions ends with two entries, not four.
    driver.menu("IssuDate", "Spellcheck");
    driver.menu("Copies", "Spellcheck");
    driver.press("Options");
    driver.type("Notes", "Sent");
    driver.menu("Notes", "Spellcheck");
    EXPECT_EQ(driver.text("Notes"), "Bridge");
    driver.press("Document");
    EXPECT_THAT(captions, ElementsAre("Checking Spelling 'Title'", "Checking Spelling 'Notes'"));

    driver.menu("Title", "Select All");
    driver.menu("Title", "Cut");
    EXPECT_EQ(driver.text("Title"), "");
    EXPECT_EQ(desktop.clipboard(), "Bridge");
    driver.menu("Title", "Paste");
    driver.keys(" deck");
    // Everything is selected again, so Clear empties the box of "Bridge deck". The clipboard must
    // still hold the "Bridge" of the earlier Cut, which the last Paste brings back.
    driver.key("Ctrl+A");
    driver.menu("Title", "Clear");
    EXPECT_EQ(driver.text("Title"), "");
    EXPECT_EQ(desktop.clipboard(), "Bridge");
    driver.menu("Title", "Paste");
    EXPECT_EQ(driver.text("Title"), "Bridge");
}

TEST_F(SampleFormTest, ACheckedTextIsWrittenBackOnlyWhenItRanToItsEndWholeAndNeverIntoAReadOnlyBox) {
    // Each pair is what the checker returns and the text it leaves. A run broken off is ignored
    // even though it changed the text, a full run without a change leaves "Bridje", and only the
    // third round writes "Bridge" into the box.
    const std::pair<bool, const char*> answers[] = {{false, "Bridge"}, {true, "Bridje"}, {true, "Bridge"}};
    std::vector<std::string> kept;
    int checks = 0;
    for (const auto& [ranToEnd, answer] : answers) {
        desktop.spellChecker = [&](std::string& text, const std::string&) {
            ++checks;
            text = answer;
            return ranToEnd;
        };
        driver.type("Title", "Bridje");
        driver.menu("Title", "Spellcheck");
        kept.push_back(driver.text("Title"));
    }
    EXPECT_THAT(kept, ElementsAre("Bridje", "Bridje", "Bridge"));

    // The title box holds 40 characters.
    desktop.spellChecker = [&](std::string& text, const std::string&) {
        ++checks;
        // One character more than the box can hold. The answer is refused as a whole with a
        // message, not cut to 40, and the old text stays.
        text = std::string(41, 'x');
        return true;
    };
    driver.menu("Title", "Spellcheck");
    EXPECT_THAT(driver.answer().text, HasSubstr("longer than the 40 characters"));
    EXPECT_EQ(driver.text("Title"), "Bridge");

    QWidget* title = &driver.find("Title");
    driver.perform([title] { static_cast<QLineEdit*>(title)->setReadOnly(true); });
    driver.menu("Title", "Spellcheck");
    // Three calls in the loop and one with the long text make four. The choice in the read-only
    // box adds none, so the checker was not even asked.
    EXPECT_EQ(checks, 4);
}

TEST_F(SampleFormTest, EveryPictureIsDrawnAndAPictureButtonIsNamedByItsTip) {
    // Walks the values from Add to ZoomOut, so an icon is covered as long as its value lies
    // between these two.
    for (int icon = static_cast<int>(Icon::Add); icon <= static_cast<int>(Icon::ZoomOut); ++icon) {
        const QImage picture = iconFor(static_cast<Icon>(icon)).pixmap(24, 24).toImage();
        // A function called on the spot, so that the first pixel that is not fully transparent
        // leaves both loops at once.
        const bool drawn = [&] {
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (qAlpha(picture.pixel(x, y)) > 0)
                        return true;
                }
            }
            return false;
        }();
        EXPECT_TRUE(drawn) << "picture " << icon << " is blank";
    }
    const auto& quit = static_cast<const QAbstractButton&>(driver.find("Quit"));
    EXPECT_EQ(quit.text(), "");
    EXPECT_EQ(quit.toolTip(), "Close");
    EXPECT_EQ(quit.accessibleName(), "Close");
}

/// The main window's menu bar: its one pad, and its entries as "caption|keys|help", separators as "-".
std::vector<std::string> editMenu(QMenu*& pad) {
    // Looks for the window among the top-level widgets by its object name. Without one the list
    // stays empty and pad stays as the caller set it; the test passes null, and its ASSERT_TRUE
    // then stops before pad is used.
    QMainWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "MainWindow")
            window = qobject_cast<QMainWindow*>(top);
    }
    std::vector<std::string> entries;
    if (!window)
        return entries;
    for (QAction* padAction : window->menuBar()->actions()) {
        pad = padAction->menu();
        entries.push_back(padAction->text().toStdString() + "|" + pad->statusTip().toStdString());
    }
    for (QAction* entry : pad->actions()) {
        entries.push_back(entry->isSeparator() ? "-"
                                               : entry->text().toStdString() + "|" +
                                                     entry->shortcut().toString().toStdString() + "|" +
                                                     entry->statusTip().toStdString());
    }
    return entries;
}

TEST_F(SampleFormTest, TheMenuBarHasOnlyTheEditPadAndItActsOnTheFocusedBox) {
    QMenu* pad = nullptr;
    EXPECT_THAT(editMenu(pad),
                ElementsAre("&Edit|Edits text or current selection",
                            "Cu&t|Ctrl+X|Removes the selection and places it onto the Clipboard",
                            "&Copy|Ctrl+C|Copies the selection onto the Clipboard",
                            "&Paste|Ctrl+V|Pastes the contents of the Clipboard",
                            "Cle&ar||Removes the selection and does not place it onto the Clipboard", "-",
                            "Se&lect All|Ctrl+A|Selects all text or items in the current window"));
    ASSERT_TRUE(pad);
    // Compares the whole caption with its ampersand, as editMenu lists it, and triggers the entry
    // inside a step of the driver, so the box has dealt with it before the next line runs.
    const auto choose = [&](const char* caption) {
        for (QAction* entry : pad->actions()) {
            if (entry->text() == caption)
                driver.perform([entry] { entry->trigger(); });
        }
    };
    desktop.setClipboard("Kept");
    driver.type("Title", "Bridge deck");
    choose("Se&lect All");
    choose("Cle&ar");
    EXPECT_EQ(driver.text("Title"), "");
    EXPECT_EQ(desktop.clipboard(), "Kept");
    // The box is already empty, so this Clear changes nothing. The two pastes then follow one
    // another, because the first leaves the cursor after its text.
    choose("Cle&ar");
    choose("&Paste");
    choose("&Paste");
    EXPECT_EQ(driver.text("Title"), "KeptKept");
    choose("Se&lect All");
    choose("Cu&t");
    EXPECT_EQ(driver.text("Title"), "");
    EXPECT_EQ(desktop.clipboard(), "KeptKept");

    // A read-only box may be selected and copied from, and nothing more.
    driver.type("Title", "Deck");
    driver.press("Options");
    driver.type("Notes", "Sent");
    // Notes comes first because the Options page is in front at this point. Title lies on the
    // other page, which is brought forward before the box gets the focus.
    for (const auto& [box, text] : {std::pair("Notes", "Sent"), std::pair("Title", "Deck")}) {
        QWidget* widget = &driver.find(box);
        driver.perform([widget] {
            if (auto* line = qobject_cast<QLineEdit*>(widget))
                line->setReadOnly(true);
            else
                static_cast<QPlainTextEdit*>(widget)->setReadOnly(true);
        });
        if (std::string_view(box) == "Title")
            driver.press("Document");
        driver.focus(box);
        // Puts back a known text in each round, so that a Cut that copied from the read-only box
        // would show up as a changed clipboard.
        desktop.setClipboard("Kept");
        for (const char* entry : {"Se&lect All", "Cle&ar", "Cu&t", "&Paste"})
            choose(entry);
        EXPECT_EQ(desktop.clipboard(), "Kept") << box;
        EXPECT_EQ(driver.text(box), text);
        // The selection made by Select All is still in force, so Copy takes the whole text.
        choose("&Copy");
        EXPECT_EQ(desktop.clipboard(), text);
    }
}

/// Opens a form as it comes into view for the first time; that form closes itself at once.
class OpeningForm : public Form {
public:
    explicit OpeningForm(Desktop& desktop) : Form(desktop, "OPENING", "Opening") {
        setContent(column({box_, quitButton()}));
    }

    int cameIntoView = 0;

private:
    // Closes itself from its own comeIntoView, so it is gone before the user could do anything
    // with it.
    class Passing : public Form {
    public:
        explicit Passing(Desktop& desktop) : Form(desktop, "PASSING", "Passing") {}

    private:
        void comeIntoView() override { close(); }
    };

    void comeIntoView() override {
        // Only the first call opens the other form; without this test each return into view would
        // open it again without end. The text is taken from the counter after run() has returned,
        // and the box ends at "2".
        if (++cameIntoView == 1)
            Passing(desktop()).run();
        box_.setText(std::to_string(cameIntoView));
    }

    TextBox& box_ = textBox("Box", 10);
};

TEST_F(FormTest, AFormOpenedAsAnotherComesIntoViewBringsItBackIntoView) {
    OpeningForm form(desktop);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    driver.expectForm("OPENING");
    EXPECT_EQ(driver.text("Box"), "2");
    // A passing notice neither counts as a form coming into view nor keeps the keys from the box:
    // the typed text arrives, and comeIntoView does not run again to overwrite it.
    desktop.passingNotice("Nothing to do", 5);
    driver.type("Box", "typed");
    EXPECT_EQ(driver.text("Box"), "typed");
    EXPECT_EQ(form.cameIntoView, 2);
}

TEST_F(FormTest, AProgramThatNeverWaitsFailsTheStep) {
    OpeningForm form(desktop);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    auto* ticking = new QTimer(&form.window());
    QObject::connect(ticking, &QTimer::timeout, ticking, [] {});
    // A timer with interval 0 fires each time the event loop has nothing else to do, so the
    // program never comes to rest. The step must then fail with a message instead of waiting for
    // ever.
    EXPECT_THAT([&] { driver.perform([ticking] { ticking->start(0); }); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("never waits for the user")));
}

/// A long loop over rows, reporting each on the message line.
class LoopForm : public Form {
public:
    explicit LoopForm(Desktop& desktop) : Form(desktop, "LOOP", "Loop") {
        setContent(column({box_, message_, row({run_, quitButton()})}));
    }

    // Left where the loop stopped. After a break it is the index of the row at which progress said
    // to stop, which is below allRows; after a full run it equals allRows.
    int rows = 0;
    static constexpr int allRows = 20000;

private:
    void loop() {
        const Progress progress = this->progress();
        for (rows = 0; rows < allRows; ++rows) {
            // Progress answers false once the user has pressed Esc, and the loop must look at the
            // answer to stop. Rows are reported from 1, so the last index, 19999, gives "Row
            // 20000".
            if (!progress("Row " + std::to_string(rows + 1)))
                break;
        }
    }

    TextBox& box_ = textBox("Box", 10);
    MessageLine& message_ = messageLine();
    Button& run_ = button("Run", "&Run", [this] { loop(); });
};

TEST_F(FormTest, ALongLoopSeesEscAndNoOtherInput) {
    LoopForm form(desktop);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    driver.focus("Box");
    // Both keys are waiting before the loop begins. The X must be thrown away rather than reach
    // the box once the loop is over, and the Esc must stop the loop without also pressing the quit
    // button.
    driver.keyAhead("X");
    driver.keyAhead("Esc");
    driver.press("Run");
    EXPECT_THAT(form.rows, Lt(LoopForm::allRows));
    EXPECT_EQ(driver.text("Box"), "");
    driver.expectForm("LOOP");

    // A second run goes through all the rows, so the Esc that stopped the first one was used up
    // and did not stay behind.
    driver.press("Run");
    EXPECT_EQ(form.rows, LoopForm::allRows);
    EXPECT_EQ(driver.text("Message"), "Row 20000");
}

/// A run that lasts long enough for its window to be repainted several times, with no message line.
class QuietLoopForm : public Form {
public:
    explicit QuietLoopForm(Desktop& desktop) : Form(desktop, "QUIETLOOP", "Quiet Loop") {
        setContent(row({button("Run", "&Run", [this] { loop(); }), quitButton()}));
    }

    bool ranToEnd = false;

private:
    // Runs by the clock for 300 milliseconds and does not look at what progress returns. ranToEnd
    // is set only after the loop, so a test that reads it straight after a press learns whether
    // the press waited for the whole run.
    void loop() {
        ranToEnd = false;
        const Progress progress = this->progress();
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 300)
            progress("Working");
        ranToEnd = true;
    }
};

TEST_F(FormTest, AStepOfTheDriverLastsTheWholeRun) {
    QuietLoopForm form(desktop);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    driver.press("Run");
    EXPECT_TRUE(form.ranToEnd);
}

// The same constants describe the table's structure, the grid's columns and the cells that a test
// reads, so the three cannot drift apart.
constexpr table::TextField NAME{"NAME", 10};
constexpr table::NumberField COPIES{"COPIES", 3};
constexpr table::LogicalField SENT{"SENT"};
constexpr table::Order BY_NAME{"BYNAME", "NAME"};

// Shows a cursor's rows in a grid. The form keeps a reference to the cursor, so the caller's
// cursor has to outlive it.
class ListForm : public Form {
public:
    ListForm(Desktop& desktop, table::Cursor& rows, WidthStore widths)
        : Form(desktop, "LIST", "List"), rows_(rows), grid_(add<Grid>("Grid1", rows)) {
        // The number becomes part of the key under which the width is kept: column 1 of the form
        // LIST uses "LIST\COL1\WIDTH".
        grid_.column(Column("Name", NAME).rememberedAs(1))
            .column(Column("Copies", COPIES).editable())
            .column(Column("Sent", SENT).editable())
            .lines(5)
            .rowColour([](const table::Record& row) {
                return row[SENT] ? Colour{0, 255, 0} : Colour{255, 255, 255};
            })
            .rememberWidths(std::move(widths))
            .onActivate([this] { this->desktop().tell("Opened " + rows_.trimmed(NAME), "Done"); });
        setContent(column({grid_, row({stretch(), quitButton()})}));
    }

private:
    table::Cursor& rows_;
    Grid& grid_;
};

TEST_F(FormTest, AGridIsEditedInPlaceAndTicked) {
    table::Engine engine(home.files);
    const table::Table parts = engine.create("C:\\PARTS.DBF", table::Structure({NAME, COPIES, SENT}),
                                             {BY_NAME}, table::Sharing::Work);
    for (const char* name : {"BEAM", "COLUMN", "SLAB"})
        parts.append(parts.blankRow().set(NAME, name).set(COPIES, 1));
    table::Cursor rows = parts.cursor(BY_NAME);
    std::map<std::string, int> widths{{"LIST\\COL1\\WIDTH", 150}};
    ListForm form(desktop, rows,
                  {[&](const std::string& key) { return widths[key]; },
                   [&](const std::string& key, int width) { widths[key] = width + 1; }});
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });

    test::GridDriver grid(driver);
    grid.select("COLUMN");
    grid.edit("Copies", "7");
    grid.click("Sent");
    EXPECT_EQ(grid.currentRow(), "COLUMN|7|[x]");
    EXPECT_EQ(grid.colour("Copies"), (Colour{128, 255, 255}));
    // The row's colour turned green as soon as the cell was ticked, since rowColour looks at SENT.
    // The Copies cell shows a colour of its own instead.
    EXPECT_EQ(grid.colour("Name"), (Colour{0, 255, 0}));
    EXPECT_THAT(grid.rows(), ElementsAre("BEAM|1|[ ]", "COLUMN|7|[x]", "SLAB|1|[ ]"));
    grid.menu("Name", "Copy");
    EXPECT_EQ(desktop.clipboard(), "COLUMN");
    std::vector<std::string> captions;
    desktop.spellChecker = [&](std::string& text, const std::string& caption) {
        captions.push_back(caption + " " + text);
        return true;
    };
    // A cell that cannot be edited is not spell-checked.
    grid.menu("Name", "Spellcheck");
    EXPECT_THAT(captions, testing::IsEmpty());
    grid.doubleClick("SLAB");
    EXPECT_EQ(driver.answer().text, "Opened SLAB\n");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(widths["LIST\\COL1\\WIDTH"], 151);
    // A second cursor reads the table itself, so these checks show that the edits were stored and
    // not merely displayed.
    table::Cursor check = parts.cursor(BY_NAME);
    check.seek("COLUMN");
    EXPECT_EQ(check[COPIES], 7);
    EXPECT_TRUE(check[SENT]);
}

/// A work table of parts with the one row "BEAM".
table::Table beamTable(table::Engine& engine) {
    // Only NAME is set; the other two fields stay as blankRow made them. The order BY_NAME is
    // created along with the table, because the tests open their cursors by it.
    const table::Table parts = engine.create("C:\\PARTS.DBF", table::Structure({NAME, COPIES, SENT}),
                                             {BY_NAME}, table::Sharing::Work);
    parts.append(parts.blankRow().set(NAME, "BEAM"));
    return parts;
}

TEST_F(FormTest, AGridCellTakesAPasteOnItsOneLine) {
    table::Engine engine(home.files);
    const table::Table parts = beamTable(engine);
    table::Cursor rows = parts.cursor(BY_NAME);
    class NamesForm : public Form {
    public:
        NamesForm(Desktop& desktop, table::Cursor& rows) : Form(desktop, "NAMES", "Names") {
            Grid& grid = add<Grid>("Grid1", rows);
            grid.column(Column("Name", NAME).editable()).lines(3);
            setContent(column({grid, row({stretch(), quitButton()})}));
        }
    } form(desktop, rows);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });
    test::GridDriver grid(driver);
    grid.select("BEAM");
    desktop.setClipboard("BEAM\r\nA\tB");
    grid.click("Name");
    // Selects the cell's text, so the paste replaces "BEAM" instead of adding to it. Return then
    // ends the edit and stores it. The break and the tab each become one blank, and the 8
    // characters of "BEAM A B" fit the field's 10.
    driver.key("Ctrl+A");
    driver.key("Ctrl+V");
    driver.key("Return");
    EXPECT_EQ(grid.currentRow(), "BEAM A B");
    table::Cursor check = parts.cursor(BY_NAME);
    ASSERT_TRUE(check.first());
    EXPECT_EQ(check.trimmed(NAME), "BEAM A B");
}

/// Two blocks of fields side by side, a tick box after them, and a grid that is made before the boxes but
/// placed after them.
class LayoutForm : public Form {
public:
    LayoutForm(Desktop& desktop, table::Cursor& rows)
        : Form(desktop, "LAYOUT", "Layout"), grid_(add<Grid>("Grid1", rows)) {
        grid_.column(Column("Name", NAME)).lines(3);
        setContent(column({
            row({fields({{"Date", date_}, {"Issue Reason (from us)", reason_}, {"Serial No.", serial_}}),
                 fields({{"No. Picked", picked_}}), tick_, stretch()}),
            grid_,
            row({stretch(), quitButton()}),
        }));
    }

private:
    Grid& grid_;
    DateBox& date_ = dateBox("IssuDate");
    ComboBox& reason_ = comboBox("DrgRese", 2);
    TextBox& serial_ = textBox("IssuRef", 6);
    TextBox& picked_ = textBox("Picked", 4);
    CheckBox& tick_ = checkBox("Matrix", "Use the matrix");
};

TEST_F(FormTest, BoxesStandBesideTheirLabelsInAWideFormAndTabRunsInTheOrderOfPlacing) {
    table::Engine engine(home.files);
    const table::Table parts = beamTable(engine);
    table::Cursor rows = parts.cursor(BY_NAME);
    LayoutForm form(desktop, rows);
    test::Driver driver(desktop);
    driver.start([&] { form.run(); });

    QWidget& window = driver.frontWindow();
    window.resize(1200, window.height());
    // Lets the layout deal with the new width before any position is read; the extra width is what
    // could push the boxes away from their labels.
    QApplication::processEvents();
    const auto labelled = [&](const char* caption) {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() == caption)
                return label->geometry();
        }
        // Records a failure and returns an empty rectangle, so the test goes on and can report its
        // other checks too.
        ADD_FAILURE() << "No label " << caption;
        return QRect();
    };
    const auto at = [&](const char* control) { return driver.find(control).geometry(); };
    // Every box of a block starts where its widest label ends, not where the spare width pushes it.
    const QRect widest = labelled("Issue Reason (from us)");
    for (const char* box : {"IssuDate", "DrgRese", "IssuRef"})
        EXPECT_THAT(at(box).left() - widest.right(), Lt(16)) << box;
    EXPECT_THAT(at("Picked").left() - labelled("No. Picked").right(), Lt(16));
    // The shorter block keeps its rows at the top, level with those beside it.
    EXPECT_EQ(driver.find("Picked").mapTo(&window, QPoint()).y(),
              driver.find("IssuDate").mapTo(&window, QPoint()).y());

    driver.focus("IssuDate");
    std::vector<std::string> order;
    // Six Tabs from the date box pass through both blocks, the tick box and the grid to Quit.
    // Grid1 comes fifth, where setContent placed it, though it was made first.
    for (int step = 0; step < 6; ++step) {
        driver.key("Tab");
        order.push_back(driver.focused());
    }
    EXPECT_THAT(order, ElementsAre("DrgRese", "IssuRef", "Picked", "Matrix", "Grid1", "Quit"));
}

} // namespace
} // namespace korlith::forms
