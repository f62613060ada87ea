#include "companies.h"
#include "companies/company_register.h"
#include "companies/screens.h"
#include "core/session.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "support/driver.h"
#include "support/grid_driver.h"
#include "support/program_session.h"

namespace korlith::companies {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr forms::Colour white{255, 255, 255};

/// The company register worked as a user does, on a project with companies, documents and issues.
class CompanyScreensTest : public testing::Test, protected test::ProgramSession, protected test::CompanyRows {
protected:
    CompanyScreensTest() : CompanyRows(engine) {
        addScreens(screens);
        session.project.dataLocation = folder;
        for (const char* nameRef : {ownOrganisation, "ALPHA", "ALPINE", "BETA", "ISSUED"})
            addCompany({nameRef, std::string("The ") + nameRef});
        addDocument("ALPINE", "AL-1");
        issue(receive("ALPINE", "AL-1", "A"), "1", "ISSUED");
    }

    /// Opens the register that many times, one after the other.
    void openRegister(int times = 1) {
        driver.start([this, times] {
            for (int time = 0; time < times; ++time)
                session.open(Screen::COMPANY);
        });
        driver.expectForm("COMPANY");
    }

    void setCopies(std::string_view nameRef, int fsCopies) const {
        findCompany(*db, nameRef).set(POPNM::FSCOPIES, fsCopies);
    }

    test::GridDriver grid{driver};
};

TEST_F(CompanyScreensTest, TheRegisterListsInReferenceOrderColoursTheFixedRowsAndFindsAsYouType) {
    addCompany({printShop, "", 0});
    setCopies("BETA", -1);
    openRegister();
    EXPECT_EQ(driver.caption(), "Companies");
    EXPECT_THAT(grid.headings(), ElementsAre("Ref.", "Name", "Description"));
    EXPECT_THAT(grid.column("Ref."),
                ElementsAre("ALPHA", "ALPINE", "BETA", "COPYSHOP", "ISSUED", ownOrganisation));
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_EQ(driver.text("NameRef"), "ALPHA");

    grid.select(ownOrganisation);
    EXPECT_EQ(grid.colour("Name"), aColor);
    grid.select("COPYSHOP");
    EXPECT_EQ(grid.colour("Description"), bColor);
    grid.select("BETA");
    EXPECT_EQ(grid.colour("Ref."), white);
    EXPECT_EQ(driver.text("CompName"), "The BETA");
    EXPECT_EQ(driver.text("FsCopies"), "Orig");
    EXPECT_EQ(driver.text("SdCopies"), "1");

    driver.key("Alt+F");
    EXPECT_EQ(driver.focused(), "FindComp");
    driver.keys("a");
    EXPECT_EQ(driver.text("FindComp"), "A");
    EXPECT_EQ(grid.cell("Ref."), "ALPHA");
    driver.keys("lpi");
    EXPECT_EQ(grid.cell("Ref."), "ALPINE");
    EXPECT_EQ(driver.text("CompName"), "The ALPINE");
    driver.keys("zzz");
    EXPECT_EQ(grid.cell("Ref."), "ALPINE");
    EXPECT_EQ(driver.focused(), "FindComp");

    driver.press("Bottom");
    EXPECT_EQ(grid.cell("Ref."), ownOrganisation);
    driver.press("Top");
    EXPECT_EQ(grid.cell("Ref."), "ALPHA");
    // The print screen works on the company in sight; the web store's upload comes with its own screen.
    driver.press("Preview");
    driver.expectForm("PRNCOMP");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "ALPHA");
    EXPECT_FALSE(driver.isVisible("Upload"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(CompanyScreensTest, DeletingIsRefusedForTheOwnOrganisationAndCompaniesInUseAndAskedOtherwise) {
    openRegister();
    const std::pair<const char*, const char*> refused[] = {
        {ownOrganisation, "This Item Relates To The Current Project"},
        {"ISSUED", "Issues Exist"},
        {"ALPINE", "Documents Exist"}};
    for (const auto& [nameRef, title] : refused) {
        grid.select(nameRef);
        driver.press("Delete");
        EXPECT_EQ(driver.answer().title, title) << nameRef;
        EXPECT_EQ(driver.focused(), "Grid1");
    }

    grid.select("BETA");
    driver.press("Delete");
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "Delete");
    EXPECT_EQ(question.text, "Delete Company\n");
    EXPECT_TRUE(findCompany(*db, "BETA"));
    driver.press("Delete");
    driver.answer("Yes");
    EXPECT_FALSE(findCompany(*db, "BETA"));
    EXPECT_THAT(grid.column("Ref."), ElementsAre("ALPHA", "ALPINE", "ISSUED", ownOrganisation));
    EXPECT_EQ(driver.focused(), "Grid1");
}

TEST_F(CompanyScreensTest, TheRegisterStaysOpenUntilOnlyOneCompanyReceivesOriginals) {
    setCopies("BETA", -1);
    setCopies("ALPINE", -5);
    openRegister();
    grid.select("ISSUED");
    driver.press("Quit");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_EQ(box.text,
              "Korlith only allows there to be ONE recipient of original documents\n"
              "CURRENTLY THE FOLLOWING ARE SETUP TO RECEIVE THEM WHERE POSSIBLE:\n\nALPINE  \nBETA    \n\n"
              "YOU SHOULD SET ONE OF THEM TO RECEIVE REAL COPIES\n");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "ALPINE");

    // An original stored as -5 is shown as -1 with the tick; the tick's two states give -1 and 1.
    driver.press("Edit");
    driver.expectForm("EDITCOMP");
    EXPECT_EQ(driver.caption(), "Modifying Company Details");
    EXPECT_EQ(driver.focused(), "CompName");
    EXPECT_FALSE(driver.isEnabled("NameRef"));
    EXPECT_TRUE(driver.isChecked("Original"));
    EXPECT_EQ(driver.text("FsCopies"), "-1");
    driver.press("Original");
    EXPECT_EQ(driver.text("FsCopies"), "1");
    driver.press("Original");
    EXPECT_EQ(driver.text("FsCopies"), "-1");
    driver.press("Save");
    driver.expectForm("COMPANY");
    EXPECT_EQ(findCompany(*db, "ALPINE")[POPNM::FSCOPIES], -1);

    grid.select("BETA");
    driver.press("Edit");
    driver.type("CompName", "Beta Fa\xE7"
                            "ades & Co");
    driver.press("Original");
    driver.type("SdCopies", "-1");
    driver.press("Save");
    EXPECT_EQ(driver.answer().title, "Problem");
    EXPECT_EQ(driver.focused(), "SdCopies");
    driver.type("SdCopies", "2");
    driver.key("Alt+S");
    driver.expectForm("COMPANY");
    EXPECT_EQ(driver.text("CompName"), "Beta Fa\xE7"
                                       "ades & Co");
    EXPECT_EQ(driver.text("FsCopies"), "1");
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    const table::Cursor beta = findCompany(*db, "BETA");
    EXPECT_EQ(beta.trimmed(POPNM::NAME), "Beta Fa\xE7"
                                         "ades & Co");
    EXPECT_EQ(beta[POPNM::SDCOPIES], 2);
}

TEST_F(CompanyScreensTest, AddingStartsFromTheSelectedCompanyAndOffersTheMissingFixedRows) {
    findCompany(*db, ownOrganisation).update([](table::Row& row) {
        row.set(POPNM::ADDRESS1, "1 Main Street").set(POPNM::FSCOPIES, -1).set(POPNM::INCLDIST, true);
    });
    openRegister();
    grid.select(ownOrganisation);
    driver.press("Add");
    driver.expectForm("ADDCOMP");
    EXPECT_EQ(driver.caption(), "Adding Company Details");
    EXPECT_EQ(driver.focused(), "NameRef");
    EXPECT_EQ(driver.text("NameRef"), "");
    EXPECT_EQ(driver.text("CompName"), std::string("The ") + ownOrganisation);
    EXPECT_EQ(driver.text("Address1"), "1 Main Street");
    EXPECT_EQ(driver.text("FsCopies"), "0");
    EXPECT_FALSE(driver.isChecked("Original") || driver.isChecked("InclDist"));
    EXPECT_FALSE(driver.isVisible("Self"));
    ASSERT_TRUE(driver.isVisible("CopyShop"));

    driver.press("CopyShop");
    EXPECT_EQ(driver.text("NameRef"), "COPYSHOP");
    EXPECT_EQ(driver.text("Desc"), "Document Print Shop");
    EXPECT_EQ(driver.text("CompName"), "");
    EXPECT_EQ(driver.text("Address1"), "");
    EXPECT_EQ(driver.focused(), "CompName");
    driver.press("Save");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "COPYSHOP");
    const table::Cursor shop = findCompany(*db, printShop);
    EXPECT_EQ(shop.trimmed(POPNM::DESC), "Document Print Shop");
    EXPECT_EQ(shop[POPNM::FSCOPIES], 0);
    EXPECT_FALSE(shop[POPNM::INCLDIST]);

    grid.select("BETA");
    driver.press("Add");
    EXPECT_EQ(driver.text("NameRef"), "BETA");
    EXPECT_FALSE(driver.isVisible("Self") || driver.isVisible("CopyShop"));
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "Company Ref. Already Exists\n");
    driver.type("NameRef", "gamma");
    EXPECT_EQ(driver.text("NameRef"), "GAMMA");
    driver.press("Save");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "GAMMA");
    EXPECT_EQ(driver.text("CompName"), "The BETA");

    driver.press("Add");
    driver.press("ClearAll");
    EXPECT_EQ(driver.text("NameRef"), "");
    EXPECT_EQ(driver.text("CompName"), "");
    EXPECT_EQ(driver.focused(), "NameRef");
    driver.press("Save");
    EXPECT_EQ(driver.answer().text, "Company Ref. Must Be Entered\n");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    EXPECT_EQ(db->popnm().rowCount(), 7u);
}

TEST_F(CompanyScreensTest, WithoutTheOwnOrganisationAddingOffersSelfUntilAllIsCleared) {
    findCompany(*db, ownOrganisation).remove();
    openRegister();
    driver.press("Add");
    ASSERT_TRUE(driver.isVisible("Self"));
    EXPECT_FALSE(driver.isVisible("CopyShop"));
    driver.press("ClearAll");
    EXPECT_FALSE(driver.isVisible("Self"));
    driver.key("Esc");
    driver.press("Add");
    driver.type("CompName", "Our Practice");
    driver.press("Self");
    EXPECT_EQ(driver.text("NameRef"), ownOrganisation);
    EXPECT_EQ(driver.text("CompName"), "Our Practice");
    EXPECT_EQ(driver.focused(), "CompName");
    driver.press("Save");
    driver.expectForm("COMPANY");
    EXPECT_EQ(findCompany(*db, ownOrganisation).trimmed(POPNM::NAME), "Our Practice");
}

TEST_F(CompanyScreensTest, AReferenceIsChangedThroughItsScreenAndTheRegisterFollowsIt) {
    openRegister();
    grid.select(ownOrganisation);
    driver.press("ChangeRef");
    EXPECT_EQ(driver.answer().text, "The Project code can only be changed from the Utilities Menu\n");
    driver.expectForm("COMPANY");

    grid.select("ALPINE");
    driver.press("ChangeRef");
    driver.expectForm("MODICOMP");
    EXPECT_EQ(driver.caption(), "Changing Company Reference");
    EXPECT_EQ(driver.text("OldRef"), "ALPINE");
    EXPECT_FALSE(driver.isEnabled("OldRef"));
    EXPECT_EQ(driver.focused(), "NameRef");
    driver.press("Change");
    EXPECT_EQ(driver.answer().text, "New Company Ref. Needs to be Different to the Old One\n");
    driver.type("NameRef", "beta");
    driver.press("Change");
    EXPECT_EQ(driver.answer().text, "New Company Ref. Already Exists\n");
    driver.type("NameRef", "zed");
    driver.key("Alt+C");
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "Confirm");
    EXPECT_EQ(question.text, "Change Company Ref.\n");
    driver.expectForm("MODICOMP");
    EXPECT_TRUE(findCompany(*db, "ALPINE"));

    driver.press("Change");
    driver.answer("Yes");
    // ALPINE has no folder of attachments.
    const test::BoxText problem = driver.answer();
    EXPECT_EQ(problem.title, "System Problem");
    EXPECT_EQ(problem.text, "Unable to change Data Location for attachments.\n\n"
                            "If you need to do this you will have to do it manually.\n");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "ZED");
    EXPECT_THAT(grid.column("Ref."), ElementsAre("ALPHA", "BETA", "ISSUED", "ZED", ownOrganisation));
    EXPECT_EQ(session.task.nameRef, "ZED     ");
    EXPECT_TRUE(db->popin().find(POPIN::POPIN1, "ZED"));

    // Closed without a change, the register stays on the same company.
    grid.select("BETA");
    driver.press("ChangeRef");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "BETA");
}

TEST_F(CompanyScreensTest, CommentsAreKeptAsTypedWhenTheirBoxIsLeft) {
    openRegister(2);
    grid.select("BETA");
    driver.press("Comments");
    driver.type("COMMENTS", "Site office, \"Gate 3\"");
    driver.key("Return");
    driver.keys("Don't call before 9");
    grid.select("ALPHA");
    EXPECT_EQ(driver.text("COMMENTS"), "");
    EXPECT_EQ(commentsOf(findCompany(*db, "BETA")), "Site office, \"Gate 3\"\r\nDon't call before 9");

    // Esc, too, keeps what was typed.
    driver.press("Comments");
    driver.type("COMMENTS", "Alpha's note");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    EXPECT_EQ(grid.cell("Ref."), "ALPHA");
    EXPECT_EQ(driver.text("COMMENTS"), "Alpha's note");
    grid.select("BETA");
    EXPECT_EQ(driver.text("COMMENTS"), "Site office, \"Gate 3\"\r\nDon't call before 9");
}

TEST_F(CompanyScreensTest, TheSpellCheckerWorksOnTheBoxesThatCanBeEditedAndNamesThem) {
    std::vector<std::string> checked;
    desktop.spellChecker = [&](std::string& text, const std::string& caption) {
        checked.push_back(caption);
        // Short enough for every box: a longer correction is refused, not cut short.
        text = "Fixed";
        return true;
    };
    openRegister();
    driver.menu("FindComp", "Spellcheck");
    driver.menu("Desc", "Spellcheck");
    driver.press("Comments");
    driver.menu("COMMENTS", "Spellcheck");
    driver.press("Add");
    for (const char* box : {"NameRef", "CompName", "Address5", "PostCode", "ContPos", "EMAIL"})
        driver.menu(box, "Spellcheck");
    EXPECT_EQ(driver.text("ContPos"), "Fixed");
    EXPECT_THAT(checked, ElementsAre("Checking Spelling 'FindComp'", "Checking Spelling 'COMMENTS'",
                                     "Checking Spelling 'NameRef'", "Checking Spelling 'CompName'",
                                     "Checking Spelling 'Address5'", "Checking Spelling 'PostCode'",
                                     "Checking Spelling 'ContPos'", "Checking Spelling 'EMAIL'"));
}

TEST_F(CompanyScreensTest, InViewOnlyModeTheRegisterLooksUpAndChangesNothing) {
    session.userId = "U";
    session.project.wwwLink = true;
    setCopies("ALPHA", -1);
    setCopies("BETA", -1);
    openRegister();
    for (const char* button : {"Add", "Edit", "Delete", "ChangeRef", "Upload"})
        EXPECT_FALSE(driver.isEnabled(button)) << button;
    EXPECT_TRUE(driver.isVisible("Upload"));
    EXPECT_EQ(driver.text("Upload"), "Upload To 'Tessivo'");
    driver.type("FindComp", "BE");
    EXPECT_EQ(grid.cell("Ref."), "BETA");
    driver.press("Comments");
    driver.focus("COMMENTS");
    driver.keys("typed");
    grid.select("ALPHA");
    EXPECT_EQ(findCompany(*db, "BETA")[POPNM::COMMENTS], "");
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::companies
