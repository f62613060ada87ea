/*
 * Works the print-shop screens through the form driver: the list of requests, the reference dialog
 * and the preview. A screen is opened, keys and buttons are sent to it, and the boxes it raises
 * are answered in the order they appear. Afterwards the tables are read to see what was really
 * stored, since a screen can look right while its links or dates are wrong. Register buttons are
 * started straight through printShopButton, without a register behind them.
 */
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "support/grid_driver.h"
#include "transmittals/forms/print_shop_output.h"
#include "transmittals/print_shop_fixture.h"
#include "transmittals/screens.h"

namespace korlith::transmittals {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The print-shop screens worked as a user does.
class PrintShopScreensTest : public test::PrintShopTest {
protected:
    // 12 and 13 share A-100 B in A1, so their copies add up when one request covers both; 14 has a
    // document of its own.
    PrintShopScreensTest() {
        addScreens(screens);
        addLine({"12", "ENG", "ARCH", "A-100", "B", 2, "A1"});
        addLine({"13", "QS", "ARCH", "A-100", "B", 1, "A1", 1, "A3"});
        addLine({"14", "QS", "ENG", "S-1", "1", 3, "A1"});
    }

    // References in POPLO1 order without their padding, for tests where number and date do not
    // matter.
    std::vector<std::string> references() const {
        std::vector<std::string> found;
        for (const table::Cursor& row : session.db().poplo().rows(POPLO::POPLO1))
            found.push_back(row.trimmed(POPLO::LPOREF));
        return found;
    }

    /// The preview in front shows the request; it is closed.
    void closePreview(std::string_view back) {
        driver.expectForm("Preview");
        EXPECT_EQ(driver.text("PageCount"), "of 1");
        driver.press("Quit");
        // An empty `back` is for a preview started straight from printShopButton, where no form
        // lies behind it to return to.
        if (!back.empty())
            driver.expectForm(back);
    }

    // Built on the base class's driver, which exists by the time this member is initialised.
    test::GridDriver grid{driver};
};

TEST_F(PrintShopScreensTest, TheRegisterListsRequestsRebuildsThemAndTakesADateTypedIn) {
    storeByHand("R/00001", {"12"});
    storeByHand("R/00002", {"13", "14"}, Date(2025, 4, 9));
    // The mail settings go in before the screen opens, because the mail button shows only when a
    // server is set; the next test opens the screen without one and expects it hidden.
    session.installation.smtpServer = "mail.example.com";
    session.installation.smtpName = "docs@example.com";
    openScreen(Screen::PRNTSHOP, "PRNTSHOP");
    EXPECT_EQ(driver.caption(), "Print Shop Requests");
    EXPECT_THAT(grid.headings(), ElementsAre("Reference Number", "Date"));
    EXPECT_THAT(grid.rows(), ElementsAre("R/00001|01/04/2025", "R/00002|09/04/2025"));
    EXPECT_EQ(grid.cell("Reference Number"), "R/00002") << "the last request is current";
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_TRUE(driver.isVisible("EMailCopyShop"));

    // The date must reach the table as soon as the cell is edited, with no save step, so it is
    // read back from the row itself.
    grid.edit("Date", "12/04/2025");
    EXPECT_EQ(session.db().poplo().find(POPLO::POPLO1, runningNumber(2))[POPLO::ISSUDATE], Date(2025, 4, 12));

    driver.press("PrtShopPrv");
    EXPECT_EQ(session.task.lpoRef, padRight("R/00002", 30));
    EXPECT_EQ(session.task.copyShopTransList, "13, 14");
    // Only 13 and 14 count: A1 is 1 + 3 = 4, and the two copies on 12 belong to the other request.
    EXPECT_THAT(totals(), ElementsAre("ARCH|A-100|B|A1|1", "ARCH|A-100|B|A3|1", "ENG|S-1|1|A1|3",
                                      "total|A1|4", "total|A3|1"));
    closePreview("PRNTSHOP");
    EXPECT_EQ(driver.focused(), "Grid1");
    // Making the preview must leave the project folder current, since later work in the session
    // relies on it.
    EXPECT_EQ(files.currentFolder(), folder);
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

TEST_F(PrintShopScreensTest, ZappingARequestAsksThenClearsItsLinksAndShowsTheOneBefore) {
    storeByHand("R/00001", {"12"});
    storeByHand("R/00002", {"13", "14"});
    openScreen(Screen::PRNTSHOP, "PRNTSHOP");
    EXPECT_FALSE(driver.isVisible("EMailCopyShop")) << "no mail server is set";
    driver.press("Zap");
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "Are You Sure");
    // The reference appears at its stored width, so its trailing blanks are part of the question.
    EXPECT_EQ(question.text, "Completely Remove Print Shop Request No.: R/00002                       \n");
    EXPECT_EQ(references().size(), 2u);

    driver.press("Zap");
    // Yes leads to a second box, which has to be answered before the screen can be worked again.
    driver.answer("Yes");
    const test::BoxText done = driver.answer();
    EXPECT_EQ(done.title, "Done");
    EXPECT_EQ(done.text, "Zapped Print Shop Request\n");
    EXPECT_THAT(references(), ElementsAre("R/00001"));
    EXPECT_THAT(links(), ElementsAre("12:1", "13:", "14:"));
    EXPECT_EQ(grid.cell("Reference Number"), "R/00001");

    driver.press("Zap");
    driver.answer("Yes");
    driver.answer();
    EXPECT_THAT(grid.rows(), IsEmpty());
    // With no request left, the buttons do nothing.
    driver.press("Zap");
    // A question or a preview raised by either button would stand in front and fail the expectForm
    // that follows.
    driver.press("PrtShopPrv");
    driver.expectForm("PRNTSHOP");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(PrintShopScreensTest, ARegisterButtonAsksForAReferenceRefusesAUsedOneAndStoresTheRequest) {
    storeByHand("OLD/00007", {"14"});
    // The call waits on its dialogs, so it runs inside driver.start while the test works the forms
    // it opens.
    driver.start([this] { printShopButton(session, RequestOutput::Preview, {"12", "13"}, "12"); });
    driver.expectForm("LPOREF");
    EXPECT_EQ(driver.caption(), "Print Shop Request Reference");
    // The last request is OLD/00007, so 7 + 1 is offered, filled to five digits.
    EXPECT_EQ(driver.text("Reference"), "OLD/00008");
    EXPECT_EQ(driver.focused(), "Reference");
    EXPECT_THAT(grid.rows(), ElementsAre("OLD/00007|01/04/2025"));

    driver.type("Reference", "old/00007");
    EXPECT_EQ(driver.text("Reference"), "OLD/00007");
    driver.press("Ok");
    // A refused reference keeps the dialog open, with the focus back on the field and the grid on
    // the request that already uses it.
    const test::BoxText used = driver.answer();
    EXPECT_EQ(used.title, "Problem");
    EXPECT_EQ(used.text, "Sorry that reference has been used already.\n");
    EXPECT_EQ(driver.focused(), "Reference");
    EXPECT_EQ(grid.cell("Reference Number"), "OLD/00007");

    driver.type("Reference", "OLD/00008");
    driver.key("Alt+O");
    closePreview({});
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(references(), ElementsAre("OLD/00007", "OLD/00008"));
    // 14 keeps its earlier request 1; the two picks go to the new request 2.
    EXPECT_THAT(links(), ElementsAre("12:2", "13:2", "14:1"));
}

TEST_F(PrintShopScreensTest, AbortingTheReferenceStoresNothingAndShowsNothing) {
    driver.start([this] { printShopButton(session, RequestOutput::Print, {}, "14"); });
    driver.expectForm("LPOREF");
    // With no request stored, the proposal comes from the project number.
    EXPECT_EQ(driver.text("Reference"), "AB12      /00001");
    driver.key("Esc");
    // No goes back to the dialog with nothing lost; Yes ends the button's work without storing or
    // printing.
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.text, "Abort Print Shop Request\n");
    EXPECT_EQ(question.title, "Are You Sure");
    driver.expectForm("LPOREF");
    driver.key("Esc");
    driver.answer("Yes");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(references(), IsEmpty());
    EXPECT_EQ(session.task.lpoRef, "");
}

TEST_F(PrintShopScreensTest, MailingToAPrintShopWithoutAnAddressIsRefusedBeforeAnythingIsStored) {
    findCompany(session.db(), printShop).set(POPNM::EMAIL, "");
    // Caught by hand instead of with EXPECT_THROW, because both the title and the text are
    // checked. The call needs no driver.start, as the refusal comes before any dialog.
    try {
        printShopButton(session, RequestOutput::Mail, {"12"}, "12");
        ADD_FAILURE() << "the mail was not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.title(), "Problem");
        EXPECT_STREQ(refusal.what(),
                     "Sorry - No E-Mail Address defined for COPYSHOP\r\nSet one up, then retry");
    }
    // The address has to be checked before storing; otherwise 12 would be tied to a request that
    // was never sent.
    EXPECT_THAT(references(), IsEmpty());
    EXPECT_THAT(links(), ElementsAre("12:", "13:", "14:"));
}

} // namespace
} // namespace korlith::transmittals
