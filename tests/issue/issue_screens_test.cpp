/*
 * Drives the issue criteria and the issue list through their forms and checks what they show, what
 * they enable and what they hand on in session.task. The screens under test are the real ones,
 * while the company look-up, the matrix question and the review are replaced by small functions
 * that record their input and give a set answer. Screens are opened inside driver.start, and the
 * test then presses keys and buttons from outside while the form is up. The work tables must exist
 * before the list is opened.
 */
#include "core/grid_widths.h"
#include "core/pick_lists.h"
#include "database/code_lookups.h"
#include "issue/screens.h"
#include "issue_project.h"
#include "support/grid_driver.h"

namespace korlith::issue {
namespace {

class IssueScreens : public test::IssueProject {
protected:
    IssueScreens() {
        addCompany("ENG", 1, 0);
        addScreens(screens);
        // Replaces the company look-up with a counter, which is how a test sees that F7 reached
        // it.
        screens.add(Screen::COMPANY, [this](Session&) { ++companyLookUps; });
    }

    /// Opens the criteria once for each entry, with revisions awaiting issue or not, and writes down the
    /// answers.
    void openCriteria(std::vector<bool> awaiting) {
        // The list is captured by copy because the function goes on running after openCriteria has
        // returned, while the test works through the forms.
        driver.start([this, awaiting] {
            for (const bool each : awaiting) {
                session.task.issueAwaiting = each;
                // Put in before each opening to show that the form does not follow them: it starts
                // with an empty Originator although ENG is set, and on a re-issue although the
                // option is 1.
                session.task.option = 1;
                session.task.madeBy = "ENG     ";
                session.open(Screen::ISSUCRIT);
                answers.push_back(std::to_string(session.task.option) + " '" + session.task.madeBy + "'");
            }
        });
        driver.expectForm("ISSUCRIT");
    }

    int companyLookUps = 0;
    std::vector<std::string> answers;
};

TEST_F(IssueScreens, TheCriteriaOpenOnTheAwaitingDocumentsOrOnARe_IssueAndAnswerTheChoice) {
    // The first opening has revisions awaiting issue, the other two have none. As soon as one form
    // is answered, the loop opens the next.
    openCriteria({true, false, false});
    EXPECT_EQ(driver.caption(), "Select Documents To Issue / Re-issue");
    EXPECT_EQ(driver.text("Originator"), "");
    EXPECT_TRUE(driver.isChecked("Documents Awaiting Issue (an Originator can optionally be specified)"));
    driver.press("Ok");
    EXPECT_THAT(answers, testing::ElementsAre("1 '        '"));

    EXPECT_TRUE(driver.isChecked("Re-Issue Documents (an Originator MUST be Specified)"));
    EXPECT_EQ(driver.focused(), "Originator");
    // The refusal leaves the form open and puts the cursor back where the entry is missing.
    driver.press("Ok");
    EXPECT_EQ(driver.answer().text, "For a 'Re-Issue' of documents, an Originator Must Be Specified\n");
    EXPECT_EQ(driver.focused(), "Originator");
    driver.key("F7");
    EXPECT_EQ(companyLookUps, 1);
    // Typed in small letters, it is handed over in capitals and padded to eight characters, as the
    // answer below shows.
    driver.type("Originator", "arch");
    driver.press("Restore from a 'Saved List'");
    EXPECT_FALSE(driver.isEnabled("Originator"));
    EXPECT_FALSE(driver.isEnabled("GetOriginator"));
    // The choice reaches the task when the button is pressed, before Ok.
    EXPECT_EQ(session.task.option, 4);
    driver.press("Ok");
    // A disabled box still hands over what it holds.
    EXPECT_EQ(answers.back(), "4 'ARCH    '");

    driver.pick("Originator", "ENG LTD");
    driver.press("Use a blank list - add documents individually ");
    // Esc answers 0 in spite of the choice just made, but the originator is still handed over.
    // This was the last of the three openings, so the driver is finished.
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(answers.back(), "0 'ENG     '");
}

/// A pick list of three documents, two of them ticked, for the issue list; the review and the distribution
/// options stand in for their screens and write down what they were given.
TEST_F(IssueScreens, FindOnAnEmptyListSaysSoAndOpensNothing) {
    // Makes the work tables without rows, which is the case that Find has to report.
    createIssueTables(session);
    driver.start([this] { session.open(Screen::ISSULIST); });
    driver.press("Find");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "Sorry - The List is Empty, Add the Document Manually\n");
    driver.expectForm("ISSULIST");
}

TEST_F(IssueScreens, TheListOpensAtItsOwnColumnWidthsAndAtThoseKept) {
    createIssueTables(session);
    // Must be kept before the list opens to have an effect. Columns count from 0 with the tick
    // first, so COL4 is the Title.
    gridWidths(session).save("ISSULIST\\COL4\\WIDTH", 300);
    driver.start([this] { session.open(Screen::ISSULIST); });
    std::map<std::string, int> widths = test::GridDriver(driver).widths();
    EXPECT_EQ(widths["Originator"], 70);
    EXPECT_EQ(widths["Document No."], 195);
    EXPECT_EQ(widths["Title"], 300);
    // The narrower ones are as wide as their headings.
    EXPECT_THAT(widths["Rev."], testing::AllOf(testing::Ge(25), testing::Le(40)));
    EXPECT_THAT(widths["Issued to Us"], testing::AllOf(testing::Ge(40), testing::Le(90)));
}

class IssueListScreen : public IssueScreens {
protected:
    IssueListScreen() {
        addCompany("QS", 0, 2);
        writeCode(db(), {CodeList::Reasons, "FC"}, [](table::Row& row) { row.set(POPPM::MAPPEDTO, "IN"); });
        const DocumentKey a1("ARCH", "A-1"), a2("ARCH", "A-2"), a3("ARCH", "A-3");
        addDocument(a1, "A1");
        addDocument(a2, "A3");
        addDocument(a3, "A1");
        // Receipts come out as 1 for A of A-1, 2 for A-2, 3 for B of A-1 and 4 for A-3. Earlier
        // lines went to ENG and QS for A-1 and to QS for A-2, while A-3 has no history, which is
        // what the matrix asks about.
        const std::string first = receive(a1, "A", Date(2026, 1, 10));
        addLine(first, "ENG", "FI");
        addLine(first, "QS", "FI");
        addLine(receive(a2, "1", Date(2026, 1, 12)), "QS", "FI");
        receive(a1, "B", Date(2026, 3, 1));
        receive(a3, "A", Date(2026, 3, 2));
        const table::Table pickList = createIssueTables(session);
        for (const auto& [drgNo, ticked] : {std::pair{"3", true}, {"2", false}, {"4", true}}) {
            table::Row row = pickList.blankRow();
            row.takeFrom(db().popiv().find(POPIV::POPIV2, runningNumber(drgNo))).set(POPIS::FLAG, ticked);
            pickList.append(row);
        }
        // The number of ticked rows is held in the task apart from the rows, so it has to agree
        // with the two ticks set above.
        session.task.picked = 2;
        session.task.drgRese = "  ";
        session.project.matrixDist = false;
        // Writes down the option that the question was opened with and then answers with the one
        // that the test has chosen.
        screens.add(Screen::MATRIXOPTION, [this](Session& opened) {
            asked.push_back(opened.task.matrixOption);
            opened.task.matrixOption = answer;
        });
        // Writes down the pending transmittals first and then the lines, both in the order of
        // their index. What it puts in printed tells the list whether an issue run was made.
        screens.add(Screen::ISSUES, [this](Session& opened) {
            for (const table::Cursor& row : openWorkTable(opened, "TMPIS").rows(TMPIS))
                reviewed.push_back(row.trimmed(POPTR::NAMEREF) + " " + row[POPTR::DRGRESE] + " " +
                                   opened.dateText(row[POPTR::ISSUDATE]));
            for (const table::Cursor& row : openWorkTable(opened, "TMPIS2").rows(TMPIS2))
                reviewed.push_back(row.trimmed(POPIS::NAMEREF) + " " + row.trimmed(POPIS::CLIENTDRG) + " " +
                                   issueType(Copies::of(row)));
            opened.task.printed = issueRun;
        });
        openScreen(Screen::ISSULIST, "ISSULIST");
    }

    test::GridDriver grid{driver};
    std::vector<int> asked;
    int answer = 3;
    bool issueRun = false;
    std::vector<std::string> reviewed;
};

TEST_F(IssueListScreen, TicksMoveTheCountThatEnablesTheDistribution) {
    EXPECT_EQ(driver.text("Message"), "Select Documents to Issue - When Ready Click on Distribution");
    EXPECT_THAT(grid.rows(), testing::ElementsAre("[x]|ARCH|A-1|B|PLAN A-1|FC", "[ ]|ARCH|A-2|1|PLAN A-2|FC",
                                                  "[x]|ARCH|A-3|A|PLAN A-3|FC"));
    EXPECT_EQ(driver.text("NoPicked"), "2");
    EXPECT_EQ(driver.text("IssuDate"), "16/03/2026");
    EXPECT_TRUE(driver.isEnabled("Distribute"));
    for (const char* button : {"Add", "Find", "Preview", "SaveList"})
        EXPECT_TRUE(driver.isEnabled(button)) << button;
    driver.press("SaveList");
    driver.expectForm("SAVISSUE");
    driver.key("Esc");
    driver.expectForm("ISSULIST");

    // Find moves the list to the document found.
    driver.press("Find");
    driver.expectForm("FINDISSU");
    driver.type("MadeBy", "ARCH");
    driver.type("ClientDrg", "A-3");
    driver.press("Find");
    driver.expectForm("ISSULIST");
    EXPECT_EQ(grid.currentRow(), "[x]|ARCH|A-3|A|PLAN A-3|FC");

    // After All the first row is current, so UnPick clears A-1, takes the count from 3 to 2 and
    // moves on to A-2. The next one clears A-2 and leaves 1.
    driver.press("None");
    EXPECT_EQ(driver.text("NoPicked"), "0");
    EXPECT_FALSE(driver.isEnabled("Distribute"));
    driver.press("All");
    EXPECT_EQ(driver.text("NoPicked"), "3");
    driver.press("UnPick");
    EXPECT_EQ(driver.text("NoPicked"), "2");
    EXPECT_EQ(driver.text("ClientDrg"), "A-2");
    EXPECT_EQ(driver.text("DrgNo"), "2");
    driver.press("UnPick");
    // The last row is ticked already; after it no row is current, and a further press changes nothing.
    driver.press("Pick");
    driver.press("Pick");
    EXPECT_EQ(driver.text("NoPicked"), "1");
    EXPECT_THAT(grid.column("Picked"), testing::ElementsAre("[ ]", "[ ]", "[x]"));
    // The tick and the cross beside the two buttons do the same.
    driver.press("First");
    driver.press("PickTick");
    EXPECT_EQ(driver.text("ClientDrg"), "A-2");
    driver.press("UnPickCross");
    driver.press("UnPickCross");
    EXPECT_EQ(driver.text("NoPicked"), "1");
    EXPECT_THAT(grid.column("Picked"), testing::ElementsAre("[x]", "[ ]", "[ ]"));

    driver.press("Quit");
    driver.answer("No");
    driver.expectForm("ISSULIST");
    driver.press("Quit");
    EXPECT_EQ(driver.answer("Yes").title, "Exit");
    EXPECT_TRUE(driver.finished());
}

TEST_F(IssueListScreen, TheDistributionGoesToTheReviewAndTheListClosesAfterTheIssueRun) {
    driver.type("IssuDate", "20/03/2026");
    // The reasons are listed with what each is mapped to.
    driver.pick("DrgRese", "FC FOR CONSTRUCTION IN");
    // With the matrix off both recipients get both ticked documents at their default copies: one
    // at A1 for ENG and two at A3 for QS. A-2 is not ticked and does not appear.
    driver.press("Distribute");
    EXPECT_THAT(reviewed, testing::ElementsAre("ENG FC 20/03/2026", "QS FC 20/03/2026", "ENG A-1 1xA1",
                                               "ENG A-3 1xA1", "QS A-1 2xA3", "QS A-3 2xA3"));
    EXPECT_EQ(session.task.issuDate, Date(2026, 3, 20));
    driver.expectForm("ISSULIST");

    // With the matrix A-3, which nobody had, is asked about; answer 2 leaves only it ticked.
    reviewed.clear();
    driver.press("Matrix_Dist");
    answer = 2;
    driver.press("Distribute");
    // A single entry, so the first distribution, made with the matrix off, did not ask.
    EXPECT_THAT(asked, testing::ElementsAre(1));
    EXPECT_THAT(reviewed, testing::IsEmpty());
    EXPECT_THAT(grid.column("Picked"), testing::ElementsAre("[ ]", "[ ]", "[x]"));
    EXPECT_EQ(driver.text("NoPicked"), "1");
    EXPECT_FALSE(driver.isChecked("Matrix_Dist"));

    issueRun = true;
    driver.press("Distribute");
    EXPECT_THAT(reviewed, testing::IsEmpty());
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::issue
