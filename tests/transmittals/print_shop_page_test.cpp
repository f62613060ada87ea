/*
 * Checks the functions that write the print shop's page directly, without the register's form. The
 * fixture fills a work table with copies and totals and stores the texts that go with a request.
 * writePrintShopPage() creates the file and returns its path and the shop's address;
 * appendCoveredTransmittals() lengthens that file, so it has to run second.
 * writePrintShopRequest() writes the page too and also sets the clipboard. The line breaking of
 * memos is tested by itself at the end.
 */
#include "transmittals/print_shop_page.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "support/failure_of.h"
#include "transmittal_fixture.h"
#include "transmittals/forms/transmittal_output.h"

namespace korlith::test {
namespace {

using testing::HasSubstr;
using namespace transmittals;

/// Request 1 for transmittals 12 and 13, with the print-shop totals of its copies.
class PrintShopPage : public TransmittalTest {
protected:
    PrintShopPage() {
        // The rows below are added unsorted, A-101 before the A3 copies of A-100, so an order
        // among them has to come from the index and not from the adding.
        totals = createWorkTable(session, "TMPIS3", POPIS::structure(), {TMPIS3});
        addCopies(ownOrganisation, "A-100", "B", "A1", 3);
        addCopies("STRUCT", "S-201", "P1", "A3", 7);
        addCopies(ownOrganisation, "A-101", "C", "A1", 1);
        addCopies(ownOrganisation, "A-100", "B", "A3", 2);
        // The totals agree with the copies above: 7 and 2 make 9 in A3, 3 and 1 make 4 in A1.
        // Document and revision are filled with the highest byte value, which no real number here
        // contains.
        addCopies(totalRow, std::string(30, '\xFF'), std::string(3, '\xFF'), "A3", 9);
        addCopies(totalRow, std::string(30, '\xFF'), std::string(3, '\xFF'), "A1", 4);
        writeCode(session.db(), printShopTextsRow, [](table::Row& row) {
            // The text has an indented line, an empty line in the middle, and lines that are empty
            // or hold only blanks at its end.
            row.set(POPPM::COMMENT, encodeText("Please print & bind:\r\n\r\n  two sets\r\n   \r\n\r\n"));
            // Sixty times five characters less the last blank make 299, more than the 280 that
            // memoTrim() allows on a line.
            row.set(POPPM::NOTES, encodeText(trimRight(repeated("word ", 60))));
        });
        session.task.lpoRef = padRight("P1/00001", 30);
        session.task.copyShopTransList = "12, 13";
    }

    static std::string repeated(std::string_view part, int times) {
        std::string text;
        for (int time = 0; time < times; ++time)
            text += part;
        return text;
    }

    void addCopies(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                   std::string_view size, int copies) const {
        table::Row row = totals.blankRow();
        row.set(POPIS::MADEBY, madeBy).set(POPIS::CLIENTDRG, clientDrg).set(POPIS::REVNO, revNo);
        row.set(POPIS::FULLSIZE, size).set(POPIS::FSCOPIES, copies);
        totals.append(row);
    }

    table::Cursor request() const { return session.db().poplo().find(POPLO::POPLO1, runningNumber(1)); }

    table::Table totals;
};

TEST_F(PrintShopPage, IsWrittenLineForLineAndGivesThePrintShopsAddressForTheClipboard) {
    const WrittenPage written = writePrintShopPage(session, totals, request());
    EXPECT_EQ(written.path, "C:\\TEMP\\Korlith\\COPYSHOP.HTM");
    EXPECT_EQ(written.printShopEmail, "copies@example.com");
    EXPECT_EQ(files.read(written.path), expected("COPYSHOP.HTM"));

    // Transmittal 13 is not stored, so none is added.
    EXPECT_THAT(failureOf([&] { appendCoveredTransmittals(session, written.path); }),
                HasSubstr("Serial No. 13 is no longer there"));
    // Although 12 comes first in the list and is stored, the failure over 13 leaves the page as it
    // was, with no part of the addition in it.
    EXPECT_EQ(files.read(written.path), expected("COPYSHOP.HTM"));
    session.task.copyShopTransList = "12";
    appendCoveredTransmittals(session, written.path);
    const std::string page = files.read(written.path);
    // The addition starts on a new line after the complete page, so the first request's text must
    // still stand unchanged in front of it.
    EXPECT_TRUE(
        page.starts_with(expected("COPYSHOP.HTM") + "\r\n<BASEFONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>"));
    EXPECT_THAT(page, HasSubstr("<BODY>\r\n<P STYLE='page-break-before: always'>\r\n<B><CENTER><H3>"));
    EXPECT_TRUE(
        page.ends_with("Serial No.:      12 -          4 Items</FONT><br>\r\n</p>\r\n</BODY>\r\n</HTML>"));
}

TEST_F(PrintShopPage, ThatCannotBeWrittenIsReportedAndLeavesNoEarlierRequest) {
    const WrittenPage written = writePrintShopPage(session, totals, request());
    // The faults start only after one page has been written, so there is an earlier request that
    // could wrongly be left behind.
    home.faults.failAfter(1, FaultyCalls::Fault::FromThenOn, "COPYSHOP.HTM");
    EXPECT_THAT(failureOf([&] { writePrintShopPage(session, totals, request()); }),
                HasSubstr("Unable to write the page C:\\TEMP\\Korlith\\COPYSHOP.HTM"));
    home.faults.heal();
    EXPECT_FALSE(files.fileExists(written.path));
}

TEST_F(PrintShopPage, PutsThePrintShopsAddressOnTheClipboardOnlyWhenItHasOne) {
    desktop.setClipboard("kept");
    session.db().popnm().find(POPNM::POPNM, printShop).set(POPNM::EMAIL, "");
    writePrintShopRequest(session, totals, request());
    // A shop without an address leaves the clipboard's earlier content alone; it is not emptied.
    EXPECT_EQ(desktop.clipboard(), "kept");
    session.db().popnm().find(POPNM::POPNM, printShop).set(POPNM::EMAIL, "copies@example.com");
    EXPECT_EQ(writePrintShopRequest(session, totals, request()), "C:\\TEMP\\Korlith\\COPYSHOP.HTM");
    EXPECT_EQ(desktop.clipboard(), "copies@example.com");
}

TEST(MemoTrim, WrapsLongLinesAtABlankAndDropsTheBlankLinesAtTheEnd) {
    const std::string word(300, 'x');
    // A line holds up to 280 characters. 279 letters, a blank and "b" make 281, so the line breaks
    // at the blank, which is dropped; 300 letters without a blank are cut into 280 and 20. The
    // marks %/C% and %/N% come out as carriage return and line feed. An empty line in the middle
    // and the blank after "two" stay, and whatever text remains ends with a line break, while a
    // text of blank lines becomes empty.
    const struct {
        std::string text, trimmed;
    } cases[] = {
        {"", ""},
        {"  \r\n\r\n", ""},
        {"one%/C%%/N%%/C%%/N%two \r\n \r\n", "one\r\n\r\ntwo \r\n"},
        {std::string(279, 'a') + " b", std::string(279, 'a') + "\r\nb\r\n"},
        {word, word.substr(0, 280) + "\r\n" + word.substr(280) + "\r\n"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(memoTrim(text), trimmed) << text;
}

} // namespace
} // namespace korlith::test
