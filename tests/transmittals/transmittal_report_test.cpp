/*
 * Prints transmittal notes as pages of text and checks the wording on them, then previews one
 * through its screen. The fixture adds 70 lines to transmittal 12 so that the note runs over
 * several pages. The tests set the project's choices on the session and print again, because the
 * report follows the session as it stands at each call. Numbers pass through runningNumber before
 * they reach the report or the preview.
 */
#include "transmittals/transmittal_report.h"

#include "platform/base/text.h"
#include "platform/report/output.h"
#include "support/failure_of.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"
#include "support/pictures.h"
#include "transmittal_fixture.h"
#include "transmittals/screens.h"

#include <cstdlib>

namespace korlith::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using transmittals::transmittalReport;

/// Transmittal 12 with enough further lines of STRUCT's to fill three pages.
class PrintedTransmittal : public TransmittalTest {
protected:
    // S-301 to S-370 make up 70 of the 74 items counted on the last page, so changing this loop
    // changes that expectation. Multiples of 3 get the long title, and number % 4 takes the A1
    // copies through 1, 2, 3 and 0, beside one A3 copy.
    PrintedTransmittal() {
        for (int number = 1; number <= 70; ++number) {
            const std::string document = "S-3" + padLeft(number, 2, '0');
            // The printed title, reason and status come from this revision and not from the line,
            // whose own reason AR does not show.
            addRevision(document,
                        "FOUNDATION SECTION " + std::to_string(number) +
                            (number % 3 == 0 ? " WITH A LONGER TITLE THAT TAKES A SECOND LINE" : ""));
            addLine("12", "STRUCT", Date(2025, 2, 3),
                    {"STRUCT", document, "1", "AR", number % 4, "A1", 1, "A3"});
        }
        // Address and STRUCT's distribution start switched on because the first test expects both;
        // a test that wants another choice changes the session itself.
        session.project.inclAddr = true;
        setCompanyDistribution("STRUCT");
        table::Row header = session.db().poppj().blankRow();
        header.set(POPPJ::PROJECTNO, "P1").set(POPPJ::LOGO, logo());
        session.db().poppj().append(header);
    }

    /// A wide logo, as a PNG file.
    static std::string logo() { return test::logoPicture(480, 120, "H&L"); }

    // Fixes what the tests do not vary: revision 1, reason FC and status C. That is why S-301
    // prints "FC - For Construction" and ends in C.
    void addRevision(const std::string& document, const std::string& title) {
        TransmittalTest::receiveMore("STRUCT", document, title, "1", "FC", "C");
    }

    void setCompanyDistribution(std::string_view nameRef) {
        session.db().popnm().find(POPNM::POPNM, companyRef(nameRef)).set(POPNM::INCLDIST, true);
    }

    /// The pages of the printed note, also kept as a PDF file named as its layout where KORLITH_PICTURES
    /// names a folder.
    std::vector<std::string> printed(std::string_view issuRef) {
        // The report is built afresh on each call, so one test can change the session and print
        // again.
        return test::printedPages(files, transmittalReport(session, issuRef), "C:\\NOTE.PDF");
    }
};

TEST_F(PrintedTransmittal, CarriesItsHeadingsOnEveryPageAndItsLinesByOriginator) {
    const std::vector<std::string> pages = printed(runningNumber(12));
    // Stops the test if the note fits on one page, because pages[1] is read below.
    ASSERT_GE(pages.size(), 2u);
    for (size_t page = 0; page < pages.size(); ++page) {
        // \x96 is the en dash in Windows-1252, a single byte. The names with <, > and & would show
        // up any markup handling that changed them on their way to the page.
        EXPECT_THAT(pages[page], AllOf(HasSubstr("Transmittal Note"), HasSubstr("Harbour & Lane Architects"),
                                       HasSubstr("STRUCT \x96 Struct <Eng> & Partners"), HasSubstr("000012"),
                                       HasSubstr("03/02/2025"), HasSubstr("Document No.")))
            << page;
        EXPECT_THAT(pages[page],
                    HasSubstr("Page " + std::to_string(page + 1) + " of " + std::to_string(pages.size())));
    }
    // STRUCT's lines do not fit on the first page, so the heading of the group is repeated with
    // "(continued)".
    EXPECT_THAT(pages[1], HasSubstr("Document Originator: STRUCT \x96 Struct <Eng> & Partners (continued)"));

    const std::string first = pages[0];
    EXPECT_THAT(first, AllOf(HasSubstr("Unit 5, Mill Road"), HasSubstr("14 Quay Street"),
                             HasSubstr("Print Shop Request Reference: P1/00001"),
                             HasSubstr("the drawings <below> & listed")));
    // Back to its originator, a line carries its status and who else had the revision.
    EXPECT_THAT(first, HasSubstr("S-200 2 FOUNDATION DETAILS BL - Blind Copy (Blind) A"));
    EXPECT_THAT(first, HasSubstr("Distribution: ACME [FI]"));
    // A line whose reason says so shows the reason that the revision came with.
    EXPECT_THAT(first, HasSubstr("S-301 1 FOUNDATION SECTION 1 FC - For Construction 1xA1 & 1xA3 C"));

    // The Harbour & Lane group follows STRUCT's, and the closing remark and the count come after
    // the last line, so all of them are looked for on the last page.
    const std::string last = pages.back();
    EXPECT_THAT(last, AllOf(HasSubstr("Document Originator: Harbour & Lane Architects"),
                            HasSubstr("A-101 C FIRST FLOOR PLAN <DRAFT> FI - For Information Or@A1"),
                            HasSubstr("Return one copy signed."), HasSubstr("Serial No. 12 \x96 74 items")));
}

TEST_F(PrintedTransmittal, HonoursTheProjectsChoicesOfAddressAndDistribution) {
    // ACME gets A-100 on 20 January, 14 days before the date of transmittal 12. The gap matters at
    // the end of the test, where only issues of the same day count.
    addLine("11", "ACME", Date(2025, 1, 20), {ownOrganisation, "A-100", "B", "FC", 1, "A1", 0, ""});
    // Without the full distribution, only lines going back to their originator carry it.
    EXPECT_THAT(printed(runningNumber(12)).back(), Not(HasSubstr("ACME [FC]")));
    session.project.fullDist = true;
    EXPECT_THAT(printed(runningNumber(12)).back(), HasSubstr("Distribution: ACME [FC]"));

    // fullDist stays on, so it is sameDayDist that takes ACME's distribution away.
    session.project.inclAddr = false;
    session.project.sameDayDist = true;
    const std::vector<std::string> pages = printed(runningNumber(12));
    EXPECT_THAT(pages.at(0), Not(HasSubstr("14 Quay Street")));
    EXPECT_THAT(pages.at(0), Not(HasSubstr("Distribution: ACME")));
    EXPECT_THAT(pages.back(), Not(HasSubstr("Distribution: ACME")));
}

TEST_F(PrintedTransmittal, ShowsTheStatusToOthersOnlyWhenTheProjectAsks) {
    addTransmittal("13", "ACME", "000005  ", Date(2025, 2, 3));
    // S-200 was made by STRUCT and goes to ACME here, so its status A stays hidden until allStatus
    // is set.
    addLine("13", "ACME", Date(2025, 2, 3), {"STRUCT", "S-200", "2", "FC", 1, "A1", 0, ""});
    // The line ends in the expected texts matter: they show that nothing follows the last column,
    // neither a Status heading nor an A after 1xA1.
    EXPECT_THAT(printed(runningNumber(13)).at(0),
                AllOf(HasSubstr("Document No. Rev. Title Reason for Issue Issue Type\n"),
                      HasSubstr("S-200 2 FOUNDATION DETAILS FC - For Construction 1xA1\n"),
                      HasSubstr("Serial No. 13 \x96 1 item\n")));
    session.project.allStatus = true;
    EXPECT_THAT(printed(runningNumber(13)).at(0),
                AllOf(HasSubstr("Issue Type Status\n"), HasSubstr("FC - For Construction 1xA1 A\n")));
}

TEST_F(PrintedTransmittal, OfTheProjectsOwnLayoutOrOfNothingIsHandled) {
    // Found in whatever letter case the project's folder spells it; it runs over the lines by originator.
    for (const char* name : {"AltTRANSMIT.layout", "alttransmit.LAYOUT"}) {
        files.write(folder + name, "detail\n  text \"Own {CLIENTDRG} of {MADEBY} for {TO.NAME}\"\n");
        const std::string pages = join(printed(runningNumber(12)), "\n");
        EXPECT_THAT(pages, HasSubstr("Own S-200 of STRUCT for Struct <Eng> & Partners")) << name;
        // Compares the first line of one group with the last line of the other, so lines of the
        // two groups mixed together would fail.
        EXPECT_GT(pages.find("of ________"), pages.rfind("of STRUCT")) << name;
        // Removed before the next round, so that each spelling of the name is found by itself.
        files.erase(folder + name);
    }

    // Transmittal 14 is added without a line and 15 is not added at all, which gives two different
    // refusals while the report is being built.
    addTransmittal("14", "ACME", "000006  ", Date(2025, 2, 6));
    EXPECT_THAT(failureOf([&] { transmittalReport(session, runningNumber(14)); }),
                HasSubstr("cannot print A transmittal with No Documents"));
    EXPECT_THAT(failureOf([&] { transmittalReport(session, runningNumber(15)); }),
                HasSubstr("no longer there"));
}

} // namespace
} // namespace korlith::test

namespace korlith::test {
namespace {

TEST_F(PrintedTransmittal, IsPreviewedForTheTransmittalInHand) {
    transmittals::addScreens(screens);
    // The preview is given no argument; it finds its transmittal in the session's task, which is
    // therefore set before the screen opens.
    session.task.issuRef = runningNumber(12);
    // Starting in another folder gives the last check its meaning: the current folder ends as the
    // project's only if something changes it.
    files.setCurrentFolder("C:\\");
    driver.start([&] { session.open(Screen::TransmittalPreview); });
    driver.expectForm("Preview");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(files.currentFolder(), folder);
}

} // namespace
} // namespace korlith::test
