/*
 * Works the print-shop register through its buttons and checks what comes out: the page on disk,
 * the file handed to the opener, the clipboard and the mail. The fixture stores two transmittals
 * and their request before a test opens the form. Both buttons ask whether the covered
 * transmittals should be added; "Yes" appends their notes to the page, and "No" sends it without
 * them.
 */
#include "platform/base/text.h"
#include "support/mail_server.h"
#include "support/recording_opener.h"
#include "transmittals/print_shop_fixture.h"
#include "transmittals/screens.h"

namespace korlith::transmittals {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The print-shop register's page and mail, on a request that covers transmittals 13 and 14.
class PrintShopOutputTest : public test::PrintShopTest {
protected:
    PrintShopOutputTest() {
        addScreens(screens);
        addLine({"13", "QS", "ARCH", "A-100", "B", 1, "A1", 1, "A3"});
        addLine({"14", "QS", "ENG", "S-1", "1", 3, "A1"});
        // This follows the lines because it writes the request's number into the transmittals that
        // they created.
        storeByHand("R/00002", {"13", "14"});
        // An exception that reaches the desktop is recorded as a failure of the running test,
        // which then goes on.
        desktop.errorHandler = [](const std::exception& failure) { ADD_FAILURE() << failure.what(); };
    }

    void openRegister() { openScreen(Screen::PRNTSHOP, "PRNTSHOP"); }

    // The file name does not contain the request's reference, so a page from an earlier request
    // lies at this same path.
    const std::string page = "C:\\TEMP\\Korlith\\COPYSHOP.HTM";
    const test::RecordingOpener opener{files};
};

TEST_F(PrintShopOutputTest, TheBrowserButtonShowsThePageWithTheTransmittalsAskedFor) {
    openRegister();
    driver.press("PrtShopBrowser");
    const test::BoxText question = driver.answer("Yes");
    EXPECT_EQ(question.title, "Add Transmittals");
    EXPECT_EQ(question.text, "Include Copies of the Following Transmittals [13, 14]\n");
    driver.expectForm("PRNTSHOP");
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_THAT(opener.arguments(), testing::ElementsAre(files.hostPath(page)));
    EXPECT_EQ(desktop.clipboard(), "prints@example.com");
    const std::string written = files.read(page);
    EXPECT_THAT(written, HasSubstr("PRINT SHOP REQUEST REFERENCE: R/00002</H2>"));
    EXPECT_THAT(written, HasSubstr("This Request applies to Our Serial Nos.:<br>13, 14"));
    EXPECT_THAT(written, HasSubstr("Korlith Transmittal")) << "the notes were appended";
}

TEST_F(PrintShopOutputTest, APageThatCannotBeWrittenIsReportedAndNoEarlierOneIsShown) {
    // Without an earlier page the check at the end would prove nothing, as the file would be
    // absent anyway.
    files.write(page, "an earlier request");
    openRegister();
    home.faults.failAfter(1, test::FaultyCalls::Fault::FromThenOn, "COPYSHOP.HTM");
    driver.press("PrtShopBrowser");
    const test::BoxText box = driver.answer();
    // The faults end before the file is looked for, so that the answer tells what is on disk and
    // is not itself a fault.
    home.faults.heal();
    EXPECT_EQ(box.title, "Problem");
    EXPECT_THAT(box.text, HasSubstr("The print shop request page could not be written"));
    driver.expectForm("PRNTSHOP");
    EXPECT_FALSE(files.fileExists(page));
    EXPECT_FALSE(opener.ran());
}

TEST_F(PrintShopOutputTest, TheMailButtonSendsThePageToThePrintShop) {
    test::MailServer server;
    // The settings are in place before the register opens, so that its mail goes to the test's own
    // server and can be read back.
    session.installation.smtpServer = server.hostAndPort();
    session.installation.smtpName = "control@example.com";
    openRegister();
    driver.press("EMailCopyShop");
    driver.answer("No");
    driver.expectForm("PRNTSHOP");
    // If no mail arrived, `at(0)` throws and the test fails here.
    const test::ReceivedMail received = server.messages().at(0);
    EXPECT_EQ(received.recipients, "prints@example.com");
    EXPECT_EQ(received.subject, "Print Shop Request");
    EXPECT_EQ(received.attachmentName, "COPYSHOP.HTM");
    EXPECT_THAT(received.attachment, HasSubstr("R/00002"));
    EXPECT_THAT(received.attachment, Not(HasSubstr("Korlith Transmittal")));
}

} // namespace
} // namespace korlith::transmittals
