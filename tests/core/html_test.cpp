/*
 * Checks how stored text becomes HTML and how a company's address is written to a page. The first
 * test calls the escaping functions directly. The others store two companies that differ in
 * reference and e-mail address, then let htmlAddr append to the page and return the address
 * unescaped.
 */
#include "core/html.h"

#include "database/make_tables.h"
#include "database/text_helpers.h"
#include "support/project_database.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

TEST(HtmlTest, StoredTextReachesThePageEscapedWithItsLinesApart) {
    EXPECT_EQ(htmlEscape(R"(Smith & Sons <"Ltd"> O'Brien)"),
              "Smith &amp; Sons &lt;&quot;Ltd&quot;&gt; O&#39;Brien");
    EXPECT_EQ(htmlPrint(encodeText("Steel & <b>concrete</b>\r\n\r\n\"As built\"")),
              "Steel &amp; &lt;b&gt;concrete&lt;/b&gt;<br><br>&quot;As built&quot;");
    EXPECT_EQ(htmlPrint("plain\nlines"), "plain<br>lines");
    EXPECT_EQ(htmlPrint(""), "");
    // With no blank to fold at, the 282 characters are cut after exactly 280, which leaves "a&"
    // for the second line.
    EXPECT_EQ(htmlPrint(std::string(281, 'a') + "&"), std::string(280, 'a') + "<br>a&amp;")
        << "long lines are folded before escaping, so no mark is cut";
    // The second blank is character 277 and the whole text has 307, so the fold falls on that
    // blank and the <br> takes its place.
    const std::string words = std::string(200, 'a') + " " + std::string(75, 'b') + " " + std::string(30, 'c');
    EXPECT_EQ(htmlPrint(words),
              std::string(200, 'a') + " " + std::string(75, 'b') + "<br>" + std::string(30, 'c'))
        << "a long line is folded at its last blank within the width";
}

class HtmlAddrTest : public testing::Test, protected test::ProjectDatabase {
protected:
    HtmlAddrTest() {
        table::Row company(POPNM::structure());
        company.set(POPNM::NAMEREF, "ARCH").set(POPNM::DESC, "Barr & <Partners>");
        company.set(POPNM::ADDRESS1, "1 High St")
            .set(POPNM::ADDRESS3, "Leeds")
            .set(POPNM::POSTCODE, "LS1 1AA");
        company.set(POPNM::EMAIL, "o'neill&co@arch.example");
        db.popnm().append(company);
        // The same row is changed and appended again, so ENG shares ARCH's name and postal address
        // but has no e-mail address.
        company.set(POPNM::NAMEREF, "ENG").set(POPNM::EMAIL, "");
        db.popnm().append(company);
    }

    HtmlPage page;
};

TEST_F(HtmlAddrTest, TheAddressLinesAreEscapedAndTheClipboardGetsThePlainAddress) {
    page.add("<p>");
    EXPECT_EQ(htmlAddr(page, db, "ARCH    ", true), "o'neill&co@arch.example");
    // Fields are written at their full width, counted before escaping: the name has 17 characters
    // and 33 blanks, which makes 50, and the postcode has 7 and 1. ADDRESS2 was not set and leaves
    // no empty line.
    EXPECT_EQ(page.text(), "<p>\r\nBarr &amp; &lt;Partners&gt;" + std::string(33, ' ') + "<br>\r\n1 High St" +
                               std::string(41, ' ') + "<br>\r\nLeeds" + std::string(45, ' ') +
                               "<br>\r\nLS1 1AA <br>\r\n<br>\r\no&#39;neill&amp;co@arch.example" +
                               std::string(27, ' ') + "<br>");
}

TEST_F(HtmlAddrTest, WithoutAnEmailAddressOrACompanyLessIsWritten) {
    EXPECT_EQ(htmlAddr(page, db, "ENG", true), "");
    EXPECT_THAT(page.text(), testing::EndsWith("LS1 1AA <br>"));
    // The ending checked after the next call is already on the page, so only the comparison of
    // before and after proves that the ARCH call wrote anything.
    const std::string before = page.text();
    EXPECT_EQ(htmlAddr(page, db, "ARCH"), "") << "the e-mail address only when asked for";
    EXPECT_THAT(page.text(), testing::EndsWith("LS1 1AA <br>"));
    const std::string after = page.text();
    EXPECT_EQ(htmlAddr(page, db, "NOBODY", true), "");
    EXPECT_EQ(page.text(), after);
    EXPECT_NE(before, after);
}

} // namespace
} // namespace korlith
