#include "issue/screens.h"
#include "issue_project.h"

namespace korlith::issue {
namespace {

class IssueScreens : public test::IssueProject {
protected:
    IssueScreens() {
        addCompany("ENG", 1, 0);
        addScreens(screens);
        screens.add(Screen::COMPANY, [this](Session&) { ++companyLookUps; });
    }

    /// Opens the criteria once for each entry, with revisions awaiting issue or not, and writes down the
    /// answers.
    void openCriteria(std::vector<bool> awaiting) {
        driver.start([this, awaiting] {
            for (const bool each : awaiting) {
                session.task.issueAwaiting = each;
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
    openCriteria({true, false, false});
    EXPECT_EQ(driver.caption(), "Select Documents To Issue / Re-issue");
    EXPECT_EQ(driver.text("Originator"), "");
    EXPECT_TRUE(driver.isChecked("Documents Awaiting Issue (an Originator can optionally be specified)"));
    driver.press("Ok");
    EXPECT_THAT(answers, testing::ElementsAre("1 '        '"));

    EXPECT_TRUE(driver.isChecked("Re-Issue Documents (an Originator MUST be Specified)"));
    EXPECT_EQ(driver.focused(), "Originator");
    driver.press("Ok");
    EXPECT_EQ(driver.answer().text, "For a 'Re-Issue' of documents, an Originator Must Be Specified\n");
    EXPECT_EQ(driver.focused(), "Originator");
    driver.key("F7");
    EXPECT_EQ(companyLookUps, 1);
    driver.type("Originator", "arch");
    driver.press("Restore from a 'Saved List'");
    EXPECT_FALSE(driver.isEnabled("Originator"));
    EXPECT_FALSE(driver.isEnabled("GetOriginator"));
    EXPECT_EQ(session.task.option, 4);
    driver.press("Ok");
    // A disabled box still hands over what it holds.
    EXPECT_EQ(answers.back(), "4 'ARCH    '");

    driver.pick("Originator", "ENG LTD");
    driver.press("Use a blank list - add documents individually ");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(answers.back(), "0 'ENG     '");
}

} // namespace
} // namespace korlith::issue
