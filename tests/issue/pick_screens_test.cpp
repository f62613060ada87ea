/*
 * Drives the screens that fill and search the pick list, and the question about distribution
 * options, through their forms. Each test hands driver.start a function that calls the screen,
 * then types, presses and reads while that call is still waiting. What the screens leave behind is
 * checked in the pick list, in the values returned and in session.task, which carries values both
 * into and out of the calls.
 */
#include "issue/forms/distribution_options_form.h"
#include "issue/forms/find_issue_form.h"
#include "issue/forms/pick_addition_form.h"
#include "issue/pick_additions.h"
#include "pick_list_project.h"
#include "support/grid_driver.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PickScreensTest : public test::PickListProject {
protected:
    // Receipts are numbered as they are made: A-1 has 1 and 2, A-3 has 3 and E-1 has 4. A-2 gets
    // none, which makes it a document the screen turns down.
    PickScreensTest() {
        addDocument({"ARCH", "A-1"}, "GROUND FLOOR PLAN");
        addDocument({"ARCH", "A-2"}, "FIRST FLOOR PLAN");
        addDocument({"ARCH", "A-3"}, "ROOF PLAN");
        addDocument({"ENG", "E-1"}, "FOUNDATIONS");
        receive({"ARCH", "A-1"}, "A", {2026, 3, 1});
        receive({"ARCH", "A-1"}, "B", {2026, 3, 9});
        receive({"ARCH", "A-3"}, "P1", {2026, 3, 2});
        receive({"ENG", "E-1"}, "1", {2026, 3, 3});
        // A counter takes the place of the company screen, so a test can tell that it was opened
        // without working through it.
        screens.add(Screen::COMPANY, [this](Session&) { ++companyLookUps; });
    }

    int companyLookUps = 0;
    test::GridDriver grid{driver};
};

TEST_F(PickScreensTest, ABlankListIsFilledWithSaveAndContinueAndNothingIsAddedTwiceOrWithoutARevision) {
    driver.start([this] { addDocumentsToIssue(session); });
    driver.expectForm("ADDISSUE");
    EXPECT_EQ(driver.focused(), "Originator");
    EXPECT_FALSE(driver.isVisible("Save"));

    driver.press("More");
    EXPECT_EQ(driver.answer().text, "Sorry, you must complete the Originator BEFORE showing details\n");
    EXPECT_EQ(driver.focused(), "Originator");
    driver.type("Originator", "arch");
    driver.press("More");
    EXPECT_EQ(driver.answer().text, "Sorry, you must complete the Document Number BEFORE showing details\n");

    driver.type("DocumentNo", "a-1");
    driver.press("More");
    EXPECT_EQ(driver.text("Message"), "Existing Document");
    EXPECT_EQ(driver.text("DrgTitle"), "GROUND FLOOR PLAN");
    EXPECT_EQ(driver.text("Revision"), "B");
    // A successful look-up locks the boxes and takes More and Quit away, so what is saved is what
    // was looked up.
    EXPECT_FALSE(driver.isEnabled("Originator"));
    EXPECT_FALSE(driver.isVisible("More"));
    EXPECT_FALSE(driver.isVisible("Quit"));
    EXPECT_FALSE(driver.isEnabled("DrgTitle"));
    // Setting PEEK to a file path saves a picture of the window at this point; without it the test
    // simply runs on.
    if (const char* peek = std::getenv("PEEK"))
        driver.frontWindow().grab().save(peek);
    driver.press("SaveContinue");
    EXPECT_TRUE(driver.isEnabled("Originator"));
    // SaveContinue opens the boxes again with the last document still in them, now in capitals
    // though it was typed as "a-1".
    EXPECT_EQ(driver.text("DocumentNo"), "A-1");

    // The same document again, one never received, and one not in the register: the look-up state stays.
    for (const auto& [number, message] : {std::pair{"A-1", "Document Already On Transmittal"},
                                          {"A-2", "Document Not Received Yet! (No Revisions Found)"},
                                          {"A-9", "Document Not Found"}}) {
        driver.type("DocumentNo", number);
        driver.press("More");
        EXPECT_EQ(driver.text("Message"), message);
        EXPECT_FALSE(driver.isVisible("Save"));
    }
    driver.type("DocumentNo", "A-3");
    driver.press("More");
    driver.press("SaveContinue");
    driver.type("Originator", "ENG");
    driver.type("DocumentNo", "E-1");
    driver.press("More");
    driver.press("Save");
    EXPECT_TRUE(driver.finished());

    EXPECT_THAT(pickRows(),
                ElementsAre("ARCH|A-1|B|2|ticked|", "ARCH|A-3|P1|3|ticked|", "ENG|E-1|1|4|ticked|"));
    // The count follows the three rows added; the refused tries in between do not raise it.
    EXPECT_EQ(session.task.picked, 3);
}

TEST_F(PickScreensTest, TheMagnifiersOpenTheCompaniesAndThePickerAndEscapeLeavesNothingAdded) {
    // The session holds the originator padded to eight characters, and the box shows it trimmed.
    session.task.madeBy = "ARCH    ";
    session.task.clientDrg = "A-3";
    driver.start([this] { addDocumentsToIssue(session); });
    driver.expectForm("ADDISSUE");
    EXPECT_EQ(driver.text("Originator"), "ARCH");
    EXPECT_EQ(driver.text("DocumentNo"), "A-3");
    driver.focus("Originator");
    driver.key("F7");
    EXPECT_EQ(companyLookUps, 1);
    EXPECT_EQ(driver.focused(), "Originator");

    driver.focus("DocumentNo");
    driver.key("F7");
    driver.expectForm("DOCUMENT");
    grid.select("FIRST FLOOR PLAN");
    driver.press("SelectDocument");
    driver.expectForm("ADDISSUE");
    EXPECT_EQ(driver.text("DocumentNo"), "A-2");

    // Escape in either state closes the screen without a question.
    driver.type("DocumentNo", "E-1");
    driver.type("Originator", "ENG");
    // E-1 can be added, so Esc is pressed here with a finished look-up waiting to be saved.
    driver.press("More");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(pickRows(), ElementsAre());
    EXPECT_EQ(session.task.picked, 0);
    // The originator typed last stays in the session even though nothing was added.
    EXPECT_EQ(session.task.madeBy, "ENG     ");
}

TEST_F(PickScreensTest, FindHandsBackTheRowFoundOrTheOneItWasGiven) {
    for (const auto& [madeBy, clientDrg] :
         std::vector<std::pair<std::string, std::string>>{{"ARCH", "A-3"}, {"ARCH", "A-1"}, {"ENG", "E-1"}})
        addToPickList(pickList, {madeBy, clientDrg}, Addition{"", "", "A", "", true});
    session.task.madeBy = "ARCH    ";
    table::RowNumber first = 0, second = 0, third = 0;
    // The three searches run one after the other in a single start, each opening the form again
    // once the one before has closed. The row passed in is the answer when nothing is found.
    driver.start([&] {
        first = findIssueRow(session, 3);
        second = findIssueRow(session, 3);
        third = findIssueRow(session, 2);
    });
    driver.expectForm("FINDISSU");
    EXPECT_EQ(driver.text("MadeBy"), "ARCH");
    EXPECT_EQ(driver.focused(), "ClientDrg");
    driver.press("Find");
    driver.expectForm("FINDISSU");
    driver.type("ClientDrg", "A-9");
    driver.press("Find");
    EXPECT_EQ(driver.answer().text, "Cannot Locate Any Documents \n");
    // This is already the third search: the message ended the second one, which hands back the 3
    // it was given.
    driver.expectForm("FINDISSU");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    // The originator's first document in the list is A-1, the second row stored.
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(second, 3u);
    EXPECT_EQ(third, 2u);
}

TEST_F(PickScreensTest, TheDistributionOptionsSuggestAnAnswerAndEscapeCancels) {
    struct Case {
        int question;
        std::string key, focused, message;
        int answer;
    };
    const std::vector<Case> cases{
        {1, "Return", "Option1", "Some of them", 1},
        {2, "Return", "Option2", "All of them", 2},
        {2, "Esc", "Option2", "All of them", 3},
        {0, "", "Option1", "Some of them", 3},
    };
    std::vector<int> answers, left;
    driver.start([&] {
        for (const Case& asked : cases) {
            // The field carries the suggested option in and the answer out. With 2 going in,
            // Return leaves 2 and Esc leaves 3; with 0 the focus falls on the first option.
            session.task.matrixOption = asked.question;
            answers.push_back(askDistributionOption(session));
            left.push_back(session.task.matrixOption);
        }
    });
    // This loop answers the questions that the loop above asks, so both must go through the cases
    // in the same order.
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.question);
        driver.expectForm("MATRIXOPTION");
        EXPECT_EQ(driver.focused(), expected.focused);
        EXPECT_THAT(driver.text("Without"), HasSubstr(expected.message));
        EXPECT_THAT(driver.text("Without"), HasSubstr("distribution history for Korlith to work from."));
        if (!expected.key.empty()) {
            driver.key(expected.key);
            continue;
        }
        // The help is left with Esc, and the question still waits for its answer.
        driver.press("Explain");
        driver.expectForm("HELPMATRIX");
        // The help has its own "Option 3" button, written with a space; pressing it does not
        // answer the question.
        driver.press("Option 3");
        driver.key("Esc");
        driver.expectForm("MATRIXOPTION");
        driver.press("Option3");
    }
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers, ElementsAre(1, 2, 3, 3));
    EXPECT_EQ(answers, left);
}

} // namespace
} // namespace korlith::issue
