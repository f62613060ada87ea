/*
 * Checks the HTML page of one transmittal, written either to a file of its own or onto the end of
 * another file, by reading the file back and comparing it with an expected page or searching it
 * for fragments. The fixture supplies the session, tables and files, and the tests steer the
 * layout through the flags 0RI and 0ST and the project's web link setting before each write. The
 * rule for web links is tested apart, on a settings value alone, without a session.
 */
#include "transmittals/transmittal_page.h"

#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "support/failure_of.h"
#include "transmittal_fixture.h"

namespace korlith::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using transmittals::appendTransmittalPage;
using transmittals::writeTransmittalPage;

using TransmittalPage = TransmittalTest;

// Each search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(TransmittalPage, IsWrittenLineForLineWithStoredValuesEscaped) {
    const std::string path = writeTransmittalPage(session, runningNumber(12));
    EXPECT_EQ(path, "C:\\TEMP\\Korlith\\12.HTM");
    EXPECT_EQ(files.read(path), expected("12.HTM"));
}

TEST_F(TransmittalPage, FollowsAnotherPageAfterABreakAlsoWithoutLinesOrRecipient) {
    setFlagByRef(session.db(), "0RI", false);
    setFlagByRef(session.db(), "0ST", false);
    addTransmittal("7", "GONE", "000003  ", Date(2025, 2, 4));
    const std::string request = "C:\\TEMP\\Korlith\\COPYSHOP.HTM";
    // The text already in the file must stay in front of the page, and the appended page must go
    // into this file alone, with no 7.HTM beside it.
    files.write(request, "\r\nREQUEST");
    appendTransmittalPage(session, runningNumber(7), request);
    EXPECT_EQ(files.read(request), "\r\nREQUEST" + expected("7-appended.HTM"));
    EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\7.HTM"));
}

TEST_F(TransmittalPage, ShowsTheStatusOnlyToTheOriginatorAndTheReasonReceivedWhenAsked) {
    addTransmittal("13", "ACME", "000005  ", Date(2025, 2, 3));
    addLine("13", "ACME", Date(2025, 2, 3), {"STRUCT", "S-200", "2", "FC", 1, "A1", 0, ""});
    const std::string blank = "<TD WIDTH='20%' BGCOLOR='#ffFFCC'> </TD>";
    const struct {
        bool reason, status;
        std::string heading;
        int blankCells;
    } cases[] = {
        {false, true, "ALIGN=RIGHT><FONT SIZE='1'><B>Document Status</B>", 2},
        {true, false, "<B>Issue Reason (To Us)</B>", 1},
        {true, true, "<B>Document Status / <br>Issue Reason (To Us)</B>", 1},
    };
    // The page is written anew for each pair of flags. With the status alone, two blank cells are
    // left to fill in; as soon as the reason is shown, one remains.
    for (const auto& [reason, status, heading, blankCells] : cases) {
        setFlagByRef(session.db(), "0RI", reason);
        setFlagByRef(session.db(), "0ST", status);
        const std::string page = files.read(writeTransmittalPage(session, runningNumber(13)));
        EXPECT_THAT(page, HasSubstr(heading));
        EXPECT_THAT(page, Not(HasSubstr("<FONT SIZE='2'>")));
        EXPECT_EQ(occurrences(page, blank), blankCells);
        // The comparison works both ways: the padded reason must end its table row when the flag
        // is on, and must be absent when it is off.
        EXPECT_EQ(contains(page, "FC - " + padRight("For Construction", 30) + "</FONT></TD>\r\n</TR>"),
                  reason);
    }
    setFlagByRef(session.db(), "0RI", false);
    setFlagByRef(session.db(), "0ST", false);
    session.project.wwwLink = false;
    const std::string page = files.read(writeTransmittalPage(session, runningNumber(13)));
    EXPECT_THAT(page, Not(HasSubstr(blank)));
    EXPECT_THAT(page, Not(HasSubstr("Link : ")));
}

TEST(WebStoreLink, LinksANameInTheStoreUnderTheProjectsAddressAndAWebAddressAsItStands) {
    const transmittals::PageSettings settings{.wwwLink = true, .wwwBasePath = "https://store.example/p1/"};
    const struct {
        const char* fileName;
        std::optional<std::string> link;
    } cases[] = {
        {"ARCH____/A 1.pdf", "<A HREF='https://store.example/p1/ARCH____/A%201.pdf'>ARCH____/A 1.pdf</A>"},
        {" https://other.example/d/A-1.pdf ",
         "<A HREF='https://other.example/d/A-1.pdf'>https://other.example/d/A-1.pdf</A>"},
        {"HTTP://other.example/A-1.pdf",
         "<A HREF='HTTP://other.example/A-1.pdf'>HTTP://other.example/A-1.pdf</A>"},
        {"A-1.pdf", std::nullopt},
    };
    // The blank in "A 1.pdf" becomes %20 in the address but stays a blank in the text shown. A web
    // address is trimmed and recognised in capitals too, while the bare name "A-1.pdf" gets no
    // link.
    for (const auto& [fileName, link] : cases)
        EXPECT_EQ(transmittals::webStoreLink(settings, fileName), link) << fileName;
}

TEST_F(TransmittalPage, ThatCannotBeWrittenIsReportedAndLeavesNoOlderPage) {
    const std::string path = writeTransmittalPage(session, runningNumber(12));
    // The first write succeeded, so a missing file after this failure shows that the older page
    // was removed and not left to pass for the new one.
    home.faults.failAfter(1, FaultyCalls::Fault::FromThenOn, "12.HTM");
    EXPECT_THAT(failureOf([&] { writeTransmittalPage(session, runningNumber(12)); }),
                HasSubstr("Unable to write the page C:\\TEMP\\Korlith\\12.HTM"));
    home.faults.heal();
    EXPECT_FALSE(files.fileExists(path));

    session.db().poptr().find(POPTR::POPTR, runningNumber(12)).remove();
    EXPECT_THAT(failureOf([&] { writeTransmittalPage(session, runningNumber(12)); }),
                HasSubstr("deleted at another workstation"));
}

} // namespace
} // namespace korlith::test
