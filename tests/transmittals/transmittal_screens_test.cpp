/*
 * Works the mail server form and the print shop form by typing, pressing buttons and moving the
 * focus, then checks what reached the session, the INI file and the database. The two forms treat
 * Esc differently: the first drops what was typed, while the second keeps it. The fixture creates
 * the database and adds the screens before a test opens one.
 */
#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "platform/base/text.h"
#include "support/program_session.h"
#include "transmittals/screens.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using testing::HasSubstr;

class TransmittalScreens : public testing::Test, public ProgramSession {
protected:
    TransmittalScreens() {
        createCurrentDatabase(engine, "C:\\P1\\");
        session.project.dataLocation = "C:\\P1\\";
        transmittals::addScreens(screens);
    }

    /// Lines 13 to 15 of Korlith.INI.
    std::vector<std::string> mailLines() const {
        const std::vector<std::string> lines =
            split(replaceAll(files.read("C:\\Korlith\\Korlith.INI"), CRLF, "\n"), '\n');
        return {lines.at(12), lines.at(13), lines.at(14)};
    }
};

TEST_F(TransmittalScreens, MailServerDetailsAreSavedTrimmedAndAWrongSenderIsRefused) {
    session.installation.smtpServer = "old.example.com";
    session.installation.smtpName = "old@example.com";
    // The form is shown three times in this test: at first, after the good save and after Esc.
    openScreen(Screen::MAILLOC, "MAILLOC", 3);
    EXPECT_EQ(driver.text("SMTPServer"), "old.example.com");
    EXPECT_EQ(driver.text("SMTPName"), "old@example.com");

    driver.type("SMTPServer", "  mail.example.com:2525 ");
    driver.type("SMTPName", "control@example.com, boss@example.org");
    driver.press("Save");
    const BoxText refusal = driver.answer();
    EXPECT_EQ(refusal.title, "Problem");
    EXPECT_THAT(refusal.text, HasSubstr("one e-mail address"));
    EXPECT_EQ(driver.focused(), "SMTPName");
    // A refused save changes nothing, not even the server, whose new value is accepted unaltered
    // below.
    EXPECT_EQ(session.installation.smtpServer, "old.example.com");

    // Only the sender is typed again; the server's box still holds its earlier text, blanks
    // included, for the save to trim.
    driver.type("SMTPName", " control@example.com ");
    driver.press("Save");
    driver.expectForm("MAILLOC");
    EXPECT_EQ(session.installation.smtpServer, "mail.example.com:2525");
    // smtpProg takes the same text as smtpServer, which gives the two equal lines in the file.
    EXPECT_EQ(session.installation.smtpProg, "mail.example.com:2525");
    EXPECT_EQ(session.installation.smtpName, "control@example.com");
    EXPECT_THAT(mailLines(), testing::ElementsAre("mail.example.com:2525", "mail.example.com:2525",
                                                  "control@example.com"));

    EXPECT_EQ(driver.text("SMTPServer"), "mail.example.com:2525");
    driver.type("SMTPServer", "");
    driver.key("Esc");
    driver.expectForm("MAILLOC");
    EXPECT_TRUE(session.installation.canMail());

    // The same empty box as before, but saved this time: an empty server is accepted and turns
    // mailing off.
    driver.type("SMTPServer", "");
    driver.press("Save");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(session.installation.canMail());
    EXPECT_EQ(mailLines().at(0), "");
}

TEST_F(TransmittalScreens, PrintShopTextsAreStoredEscapedAsEachBoxIsLeft) {
    const Database& db = session.db();
    openScreen(Screen::COPYSHOP, "COPYSHOP", 2);
    EXPECT_EQ(getDescByRef(db, "0CP"), padRight("Copy Shop Request", 30));
    EXPECT_EQ(driver.focused(), "Comment");

    driver.type("Comment", "Please print \"both\" sets");
    driver.key("Return");
    driver.keys("of Tom's drawings");
    driver.focus("Notes");
    // Moving the focus is enough to store the text. A double quote becomes %/Q%, an apostrophe
    // %/L% and the line break %/C%%/N%; showing the form again turns them back.
    EXPECT_EQ(getCommentByRef(db, "0CP"), "Please print %/Q%both%/Q% sets%/C%%/N%of Tom%/L%s drawings");
    driver.type("Notes", "Deliver by noon");
    driver.key("Esc");
    driver.expectForm("COPYSHOP");
    EXPECT_EQ(getNotesByRef(db, "0CP"), "Deliver by noon");

    EXPECT_EQ(driver.text("Comment"), "Please print \"both\" sets\r\nof Tom's drawings");
    EXPECT_EQ(driver.text("Notes"), "Deliver by noon");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::test
