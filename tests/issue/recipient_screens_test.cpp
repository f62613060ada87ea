/*
 * Works through the recipient review and the screens opened from it, from the first view of the
 * grid to the issue run. Changes go straight into the work tables, so the tests look both at what
 * the form shows and at the rows behind it. The company screen and, where a test asks for it, the
 * print options are replaced by small functions that count or record. session.task.printed brings
 * back whether the issue was run, and it ends up in `answers` when the review closes.
 */
#include "core/work_tables.h"
#include "issue/recipient_review.h"
#include "issue/screens.h"
#include "platform/base/text.h"
#include "recipient_project.h"
#include "support/grid_driver.h"

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The review opened on the distribution in hand; the issue run's print options stand in for their screen,
/// write down the recipients that they were given and answer `issueRun`.
class RecipientScreens : public test::RecipientProject {
protected:
    RecipientScreens() {
        addScreens(screens);
        screens.add(Screen::COMPANY, [this](Session&) { ++companyLookUps; });
    }

    void withIssueRun() {
        // The function reads the work table through the session it is handed, as a screen would,
        // and writes each recipient as "ENG FC;" in key order. It looks at issueRun when it is
        // called, so a test can change the outcome between two presses.
        screens.add(Screen::ISSUEPRN, [this](Session& opened) {
            std::string seen;
            for (const table::Cursor& row : openWorkTable(opened, "TMPIS").rows(TMPIS))
                seen += row.trimmed(POPTR::NAMEREF) + " " + row[POPTR::DRGRESE] + ";";
            issueRuns.push_back(seen);
            opened.task.printed = issueRun;
        });
    }

    void openReview() {
        // session.open returns when the review closes, so `answers` stays empty while the form is
        // up.
        driver.start([this] {
            session.open(Screen::ISSUES);
            answers.push_back(session.task.printed);
        });
        driver.expectForm("ISSUES");
    }

    test::GridDriver grid{driver};
    int companyLookUps = 0;
    bool issueRun = false;
    std::vector<std::string> issueRuns;
    std::vector<bool> answers;
};

TEST_F(RecipientScreens, EachRecipientShowsWithItsTextsAndLinesAndItsChangesGoStraightIntoTheWorkTables) {
    openReview();
    EXPECT_EQ(driver.caption(), "Issues");
    EXPECT_THAT(grid.rows(), ElementsAre("ENG|FC|", "QS|FI|"));
    EXPECT_EQ(grid.currentRow(), "ENG|FC|");
    // The session names the recipient of the current row, padded to eight characters.
    EXPECT_EQ(session.task.nameRef, "ENG     ");
    EXPECT_EQ(driver.text("NameRef"), "ENG");
    EXPECT_FALSE(driver.isEnabled("NameRef"));
    EXPECT_EQ(driver.text("IssuDate"), "20/03/2026");
    // The stored marks %/C%%/N% show as a real line break in the box.
    EXPECT_EQ(driver.text("Comment"), "Issued for construction.\r\nPlease destroy the last.");
    EXPECT_EQ(driver.text("Notes"), "Return the receipt.");
    EXPECT_EQ(driver.text("DocList"), "ARCH     A-1                            Rev:B   1xA1         \r\n"
                                      "ARCH     A-3                            Rev:A   1xA1         ");
    EXPECT_EQ(driver.text("Message"), "Review Recipient Details - Click 'Issue Documents' When Ready");
    EXPECT_EQ(driver.text("Review"), "&Review Documents For : ENG");
    // The issue run's print options are there, so the issue can go on.
    EXPECT_TRUE(driver.isEnabled("IssueNow"));
    driver.press("GetRecipient");
    EXPECT_EQ(companyLookUps, 1);

    // The comment typed is stored escaped; a new reason typed in the grid then replaces it.
    driver.type("Comment", "Two \"copies\"");
    driver.key("Return");
    driver.keys("for site");
    // The comment is in the table by the time its box has been left. Quotes become %/Q%, and the
    // line break becomes %/C%%/N%.
    driver.focus("Notes");
    EXPECT_EQ(recipient("ENG")[POPTR::COMMENT], "Two %/Q%copies%/Q%%/C%%/N%for site");
    grid.select("ENG");
    // Reason and batch may be typed in small letters; FI and B are what is stored.
    grid.edit("Reason", "fi");
    EXPECT_EQ(recipient("ENG")[POPTR::DRGRESE], "FI");
    EXPECT_EQ(driver.text("Comment"), "For your information.");
    EXPECT_EQ(driver.text("Notes"), "");
    grid.edit("Batch", "b");
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FI B 20/03/2026", "A-3 FI B 20/03/2026"));

    driver.type("IssuDate", "23/03/2026");
    // As with the comment, the date is checked after its box is left; the lines keep the reason
    // and batch given before.
    driver.focus("Notes");
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FI B 23/03/2026", "A-3 FI B 23/03/2026"));

    // The reason box changes the recipient when it is left with another reason.
    grid.select("QS");
    EXPECT_EQ(driver.text("NameRef"), "QS");
    EXPECT_EQ(driver.text("Comment"), "For your information.");
    // This note is there to be lost: leaving the reason box with FC picked puts the texts of FC in
    // its place.
    driver.type("Notes", "Kept");
    driver.pick("DrgRese", "FOR CONSTRUCTION");
    driver.focus("Comment");
    EXPECT_EQ(grid.currentRow(), "QS|FC|");
    EXPECT_EQ(driver.text("Notes"), "Return the receipt.");
    EXPECT_THAT(linesOf("QS"), ElementsAre("A-1 FC   20/03/2026", "A-3 FC   20/03/2026"));
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FI B 23/03/2026", "A-3 FI B 23/03/2026"));

    // Quit asks first. No returns to the review, and Yes closes it with printed still false.
    driver.press("Quit");
    EXPECT_EQ(driver.answer("No").title, "Exit");
    driver.expectForm("ISSUES");
    driver.press("Quit");
    driver.answer("Yes");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers, ElementsAre(false));
    // Nothing of the review is undone by leaving.
    EXPECT_THAT(transmittals(), ElementsAre("ENG FI", "QS FC"));
}

TEST_F(RecipientScreens, DeletingRecipientsMovesToTheOneBeforeAndLeavesNoRecipientsWithTheirButtonsOff) {
    // MEP sorts between ENG and QS, so there is a recipient just before QS for the grid to move
    // to.
    addRecipient(db(), tables, "MEP", "FC", issued);
    openReview();
    grid.select("QS");
    driver.press("DeleteRecipient");
    EXPECT_EQ(driver.answer("No").text, "Delete Recipient\n");
    EXPECT_THAT(transmittals(), ElementsAre("ENG FC", "MEP FC", "QS FI"));
    driver.press("DeleteRecipient");
    EXPECT_EQ(driver.answer("Yes").title, "Delete");
    EXPECT_THAT(grid.rows(), ElementsAre("ENG|FC|", "MEP|FC|"));
    EXPECT_EQ(grid.currentRow(), "MEP|FC|");
    EXPECT_THAT(linesOf("QS"), IsEmpty());
    // ENG is the first row and has none before it, so the one after, MEP, becomes current.
    grid.select("ENG");
    driver.press("DeleteRecipient");
    driver.answer("Yes");
    EXPECT_EQ(driver.text("NameRef"), "MEP");

    driver.press("ZapAll");
    EXPECT_EQ(driver.answer("No").title, "Zap List");
    EXPECT_THAT(transmittals(), ElementsAre("MEP FC"));
    driver.press("ZapAll");
    EXPECT_EQ(driver.answer("Yes").text, "Delete All Recipients\n");
    EXPECT_THAT(transmittals(), IsEmpty());
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_EQ(driver.text("Message"), "No Recipients");
    EXPECT_EQ(driver.text("NameRef"), "");
    EXPECT_EQ(driver.text("DocList"), "");
    for (const char* button : {"DeleteRecipient", "ZapAll", "Review", "IssueNow"})
        EXPECT_FALSE(driver.isEnabled(button)) << button;
    for (const char* control : {"AddRecipient", "GetRecipient", "Preview", "Quit"})
        EXPECT_TRUE(driver.isEnabled(control)) << control;
    // The preview does nothing without recipients.
    driver.press("Preview");
    driver.expectForm("ISSUES");
}

TEST_F(RecipientScreens, AddedRecipientsAreRefusedWhenMissingOrThereAndTheFirstIsCurrentAfterwards) {
    withIssueRun();
    // Both recipients go before the review opens, so it starts out with none.
    deleteRecipient(tables, recipient("QS"));
    deleteRecipient(tables, recipient("ENG"));
    openReview();
    EXPECT_EQ(driver.text("Message"), "No Recipients");
    EXPECT_FALSE(driver.isEnabled("IssueNow"));
    driver.press("AddRecipient");
    driver.expectForm("ADDRECIP");
    EXPECT_EQ(driver.caption(), "Add New Recipient");
    EXPECT_EQ(driver.focused(), "NameRef");
    EXPECT_EQ(driver.text("Recipients"), "");

    struct Case {
        std::string nameRef, drgRese, refusal;
    };
    // The form stays open through the seven cases, so the later ones build on the earlier: "QS" is
    // refused in the sixth because "qs" was added in the fifth. MEP is taken with XX, which is no
    // valid reason; that is left to the check before the issue run.
    for (const Case& each :
         {Case{"", "FC", "Recipient. Must Be Entered"},
          // Neither a finished company nor a reference of none is offered.
          Case{"OLD", "FC", "Recipient. Must Be Entered"}, Case{"NOBODY", "FC", "Recipient. Must Be Entered"},
          Case{"qs", "", "Reason For Issue Must Be Entered"}, Case{"qs", "FI", ""},
          Case{"QS", "FC", "Recipient Already Exists"}, Case{"MEP", "XX", ""}}) {
        driver.type("NameRef", each.nameRef);
        driver.type("DrgRese", each.drgRese);
        driver.press("SaveContinue");
        if (!each.refusal.empty()) {
            EXPECT_EQ(driver.answer().text, each.refusal + "\n") << each.nameRef;
        }
        driver.expectForm("ADDRECIP");
    }
    EXPECT_EQ(driver.text("Recipients"), "MEP       XX\r\nQS        FI");
    EXPECT_EQ(driver.text("NameRef"), "MEP");

    // Save & Return leaves silently on a blank recipient, and on one already there once a reason is given.
    driver.type("NameRef", "");
    driver.press("SaveReturn");
    driver.expectForm("ISSUES");
    driver.press("AddRecipient");
    driver.type("NameRef", "QS");
    // The missing reason is reported even though QS is already there; with a reason given, the
    // form closes without a word.
    driver.type("DrgRese", "");
    driver.press("SaveReturn");
    EXPECT_EQ(driver.answer().text, "Reason for Issue Must Be Entered\n");
    driver.expectForm("ADDRECIP");
    driver.type("DrgRese", "FC");
    driver.press("SaveReturn");
    driver.expectForm("ISSUES");
    // QS keeps FI: returning with FC typed did not change the existing recipient.
    EXPECT_THAT(transmittals(), ElementsAre("MEP XX", "QS FI"));
    driver.press("AddRecipient");
    driver.type("NameRef", "ENG");
    driver.type("DrgRese", "");
    driver.press("SaveReturn");
    EXPECT_EQ(driver.answer().text, "Reason for Issue Must Be Entered\n");
    driver.type("DrgRese", "FC");
    driver.press("SaveReturn");
    driver.expectForm("ISSUES");

    // Whichever was added, the first recipient is current.
    EXPECT_THAT(grid.rows(), ElementsAre("ENG|FC|", "MEP|XX|", "QS|FI|"));
    EXPECT_EQ(grid.currentRow(), "ENG|FC|");
    EXPECT_EQ(driver.text("Comment"), "Issued for construction.\r\nPlease destroy the last.");
    // MEP has both defaults, two full-size copies and one reduced, which reads 2xA1 & 1xA3.
    EXPECT_THAT(lines(), ElementsAre("ENG A-1 B FC 1xA1", "ENG A-3 A FC 1xA1", "MEP A-1 B XX 2xA1 & 1xA3",
                                     "MEP A-3 A XX 2xA1 & 1xA3", "QS A-1 B FI 2xA3", "QS A-3 A FI 2xA3"));
    for (const char* button : {"DeleteRecipient", "ZapAll", "Review", "IssueNow"})
        EXPECT_TRUE(driver.isEnabled(button)) << button;

    driver.press("AddRecipient");
    driver.key("Esc");
    driver.expectForm("ISSUES");
    EXPECT_EQ(transmittals().size(), 3u);
}

TEST_F(RecipientScreens, ARecipientsLinesAreEditedInPlaceAndMadeAgainAfterTheyAreZapped) {
    openReview();
    // The letter is set on the recipient ENG first; the lines made again further down must carry
    // it.
    grid.edit("Batch", "C");
    driver.press("Review");
    driver.expectForm("REVWISSU");
    EXPECT_EQ(driver.caption(), "Documents");
    EXPECT_EQ(driver.text("Message"), "Docs Being Issued To:ENG");
    EXPECT_EQ(driver.text("IssuDate"), "20/03/2026");
    EXPECT_FALSE(driver.isEnabled("IssuDate"));
    // Copies and Size appear twice, first for full size and then for reduced. The edits below name
    // a heading and land in the first pair.
    EXPECT_THAT(grid.headings(), ElementsAre("Originator", "Document No.", "Rev", "Reason", "Copies", "Size",
                                             "Copies", "Size", "In For"));
    EXPECT_THAT(grid.rows(), ElementsAre("ARCH|A-1|B|FC|1|A1|0||FC", "ARCH|A-3|A|FC|1|A1|0||FC"));

    // Taken as typed: a reason of its own, the original (any negative count), and no copies at all, which
    // this screen keeps.
    grid.select("A-1");
    grid.edit("Reason", "zz");
    grid.edit("Copies", "-2");
    grid.select("A-3");
    grid.edit("Copies", "0");
    grid.edit("Size", "b1");
    // In For stays FC although the reason of A-1 is now ZZ; the two columns are separate.
    EXPECT_THAT(grid.rows(), ElementsAre("ARCH|A-1|B|ZZ|-2|A1|0||FC", "ARCH|A-3|A|FC|0|B1|0||FC"));
    driver.key("Esc");
    driver.expectForm("ISSUES");
    // A count of -2 reads as Or@A1, and a count of 0 leaves the copies blank while its line stays
    // in the list.
    EXPECT_EQ(driver.text("DocList"), "ARCH     A-1                            Rev:B   Or@A1        \r\n"
                                      "ARCH     A-3                            Rev:A                ");
    EXPECT_THAT(lines(),
                ElementsAre("ENG A-1 B ZZ Or@A1", "ENG A-3 A FC ", "QS A-1 B FI 2xA3", "QS A-3 A FI 2xA3"));

    // Zap List takes this recipient's lines only; the recipient stays, without documents.
    driver.press("Review");
    driver.press("ZapList");
    EXPECT_EQ(driver.answer("No").title, "Zap List");
    driver.press("ZapList");
    EXPECT_EQ(driver.answer("Yes").text, "Delete All Issues\n");
    EXPECT_THAT(grid.rows(), IsEmpty());
    driver.key("Esc");
    driver.expectForm("ISSUES");
    EXPECT_EQ(driver.text("Message"), "No Documents");
    EXPECT_THAT(transmittals(), ElementsAre("ENG FC", "QS FI"));
    EXPECT_THAT(linesOf("QS"), ElementsAre("A-1 FI   20/03/2026", "A-3 FI   20/03/2026"));

    // Without lines the lines screen asks to make them: No opens it empty, Yes makes one per ticked document
    // with the recipient's batch letter.
    driver.press("Review");
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "No Documents");
    EXPECT_EQ(question.text, "Create List Now\n");
    driver.expectForm("REVWISSU");
    EXPECT_THAT(grid.rows(), IsEmpty());
    driver.key("Esc");
    // After No the lines are still missing, so opening the screen again asks the same question.
    driver.press("Review");
    driver.answer("Yes");
    driver.expectForm("REVWISSU");
    // The new lines take their values from the recipient and its company again, so the ZZ, -2, 0
    // and B1 typed earlier are gone.
    EXPECT_THAT(grid.rows(), ElementsAre("ARCH|A-1|B|FC|1|A1|0||FC", "ARCH|A-3|A|FC|1|A1|0||FC"));
    driver.key("Esc");
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FC C 20/03/2026", "A-3 FC C 20/03/2026"));

    // A line's own reason lasts until the recipient's reason changes.
    driver.press("Review");
    grid.select("A-3");
    grid.edit("Reason", "ZZ");
    driver.key("Esc");
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FC C 20/03/2026", "A-3 ZZ C 20/03/2026"));
    // A new reason on the recipient overwrites the ZZ of A-3, while batch C stays.
    grid.select("ENG");
    grid.edit("Reason", "FI");
    EXPECT_THAT(linesOf("ENG"), ElementsAre("A-1 FI C 20/03/2026", "A-3 FI C 20/03/2026"));
}

TEST_F(RecipientScreens, TheIssueRunWaitsForAValidReasonForEveryRecipientAndTheReviewClosesOnceItIsDone) {
    withIssueRun();
    // MEP starts with a blank reason and ARCH with an unknown one; QS gets its blank through the
    // grid, which accepts it.
    addRecipient(db(), tables, "MEP", "", issued);
    addRecipient(db(), tables, "ARCH", "XX", issued);
    openReview();
    grid.select("QS");
    grid.edit("Reason", "");
    // MEP is made current to see that neither the refusal nor the return from the print options
    // moves the grid.
    grid.select("MEP");
    driver.press("IssueNow");
    const test::BoxText notice = driver.answer();
    EXPECT_EQ(notice.title, "Sorry - Check your recipient list");
    EXPECT_EQ(notice.text, "Some Problems were noted with the following Recipients:\nARCH, MEP, QS\n\n"
                           "* Invalid or Empty Reason for Issue \n");
    // The check comes before the print options open, so nothing was recorded.
    EXPECT_THAT(issueRuns, IsEmpty());
    EXPECT_EQ(grid.currentRow(), "MEP||");

    for (const char* nameRef : {"ARCH", "MEP", "QS"}) {
        grid.select(nameRef);
        grid.edit("Reason", "FI");
    }
    grid.select("MEP");
    // Leaving the print options without a run comes back to the same recipient, with nothing changed.
    driver.press("IssueNow");
    driver.expectForm("ISSUES");
    // The print options find the four recipients with the reasons just entered, so the edits were
    // in the work table by then.
    EXPECT_THAT(issueRuns, ElementsAre("ARCH FI;ENG FC;MEP FI;QS FI;"));
    EXPECT_EQ(grid.currentRow(), "MEP|FI|");
    EXPECT_EQ(session.task.nameRef, "MEP     ");

    // The same function now answers that the issue was run. The review then closes at once,
    // without the question Quit would ask.
    issueRun = true;
    driver.press("IssueNow");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(RecipientScreens, ThePreviewShowsTheDistributionListAndKeepsTheRecipient) {
    openReview();
    // QS is the second row, so a return to the top of the grid would show.
    grid.select("QS");
    driver.press("Preview");
    driver.expectForm("Preview");
    EXPECT_EQ(driver.text("PageCount"), "of 1");
    driver.press("Quit");
    driver.expectForm("ISSUES");
    EXPECT_EQ(grid.currentRow(), "QS|FI|");
    EXPECT_EQ(driver.text("NameRef"), "QS");
    // The list is made afresh each time.
    driver.press("Preview");
    driver.expectForm("Preview");
    driver.press("Quit");
    driver.expectForm("ISSUES");
}

TEST_F(RecipientScreens, TheIssueListsDistributionOpensTheReview) {
    // ENG had A-1 before; the issue list distributes to it afresh.
    addLine(tables.pickList.find(TMPIS1, a1.key())[POPIS::DRGNO], "ENG", "FI");
    // The fixture gives up its tables before the issue list opens. recipient() and linesOf() read
    // through them, so from here on the checks go by the screens.
    tables = {};
    openScreen(Screen::ISSULIST, "ISSULIST");
    driver.pick("DrgRese", "FOR CONSTRUCTION");
    // A press turns the tick over, so the box is pressed only if it is ticked.
    if (driver.isChecked("Matrix_Dist"))
        driver.press("Matrix_Dist");
    driver.press("Distribute");
    driver.expectForm("ISSUES");
    // QS, which the fixture had added, is no longer there: the distribution starts a new set of
    // recipients. ENG gets both ticked documents, although the line added above was for A-1 alone.
    EXPECT_THAT(grid.rows(), ElementsAre("ENG|FC|"));
    EXPECT_EQ(driver.text("DocList"), "ARCH     A-1                            Rev:B   1xA1         \r\n"
                                      "ARCH     A-3                            Rev:A   1xA1         ");
    driver.press("Quit");
    driver.answer("Yes");
    driver.expectForm("ISSULIST");
}

} // namespace
} // namespace korlith::issue
