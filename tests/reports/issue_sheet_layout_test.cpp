/*
 * Prints issue sheets through the page layouts to PDF and reads the text back, so that the paper
 * is checked and not just the rows in memory. A test sets options, has build() turn them into a
 * Sheet and passes that, with one addressee, through copyFor() and issueSheetJob() to a PDF whose
 * pages come back as strings. One test reads the temporary page table with a Python program
 * instead, and two run a layout from the project's folder. The fixture's small history of March
 * 2026 stands behind them all.
 */
#include "reports/issue_sheet_printing.h"

#include "platform/base/text.h"
#include "platform/report/output.h"
#include "reports/issue_sheet_copies.h"
#include "reports/issue_sheet_fixture.h"
#include "support/child_process.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"
#include "support/pictures.h"

namespace korlith::reports {
namespace {

using testing::Contains;
using testing::HasSubstr;

class IssueSheetLayout : public test::IssueSheetTest {
protected:
    IssueSheetLayout() {
        table::Row header(POPPJ::structure());
        header.set(POPPJ::PROJECTNO, "P1").set(POPPJ::PROJTITLE, "Harbour Bridge");
        header.set(POPPJ::LOGO, test::logoPicture(240, 90, "HB"));
        db().poppj().append(header);
        history();
    }

    /// The copy of `addressee` written as a PDF file; answers its host path.
    std::string pdf(const Sheet& sheet, std::string_view addressee, std::string_view name) {
        // `addressee` is a company reference padded to eight characters, or empty for a copy to
        // all recipients. A test that prints more than once gives each run its own `name`, which
        // keeps the files apart.
        const std::string path = "C:\\" + std::string(name) + ".PDF";
        test::writePdf(
            files, issueSheetJob(session, sheet, addressee, copyFor(sheet, addressee), copiesOnOffer(sheet)),
            path);
        // To be looked at: every page as a picture.
        if (const char* pictures = std::getenv("KORLITH_PICTURES"))
            test::runCommand({"pdftoppm", "-png", "-r", "110", files.hostPath(path),
                              std::string(pictures) + "/" + std::string(name)});
        return files.hostPath(path);
    }
};

TEST_F(IssueSheetLayout, BothWidthsPrintTheMatrixWithItsHeadAddresseeAndKey) {
    for (const int columns : {15, 20}) {
        SCOPED_TRACE(columns);
        IssueSheetOptions options = this->options();
        options.noColumns = columns;
        options.sentDate = {2026, 3, 16};
        const Sheet sheet = build(options);
        const std::string path = pdf(sheet, "ENG     ", "SHEET" + std::to_string(columns));
        const std::vector<std::string> pages = test::pdfPages(path);
        ASSERT_EQ(pages.size(), 1U);
        const std::string& page = pages[0];
        EXPECT_THAT(page, HasSubstr("Document Issue Sheet"));
        // \x96 is the en dash in Windows-1252. The space after it also ends the escape: a letter
        // from A to F there would be read as one more hex digit.
        EXPECT_THAT(page, HasSubstr("P1 \x96 Harbour Bridge"));
        EXPECT_THAT(page, HasSubstr("ARCH \x96 Harbour Architects"));
        EXPECT_THAT(page, HasSubstr("ENG \x96 Keel Structural Engineers"));
        EXPECT_THAT(page, HasSubstr("02/03/2026 to 16/03/2026"));
        EXPECT_THAT(page, HasSubstr("GENERAL ARRANGEMENT"));
        EXPECT_THAT(page, HasSubstr("Portside Development Corporation"));
        EXPECT_THAT(page, HasSubstr("FC \x96 FOR CONSTRUCTION"));
        EXPECT_THAT(page, HasSubstr("FL \x96 FILE"));
        EXPECT_THAT(page, HasSubstr("Page 1 of 1"));
        EXPECT_THAT(page, HasSubstr("Highlighted: sent since 16/03/2026"));
    }

    // A copy without addressee goes to every recipient.
    const std::vector<std::string> pages = test::pdfPages(pdf(build(options()), "", "ALL"));
    EXPECT_THAT(pages.at(0), HasSubstr("All recipients"));
}

TEST_F(IssueSheetLayout, TheSheetStatesWhichSheetsItLeftOut) {
    IssueSheetOptions options = this->options();
    options.sentDate = {2026, 3, 16};
    options.ignoreBlanks = true;
    options.printTo = 1;
    // Not const, because dropPages() takes rows out of the sheet itself. The build leaves the
    // pages in place, so the call has to come before the printing.
    Sheet sheet = build(options);
    dropPages(sheet);
    const std::string page = test::pdfPages(pdf(sheet, "ENG     ", "LIMITED")).at(0);
    EXPECT_THAT(page, HasSubstr("Sheets without issues since 16/03/2026 left out"));
    EXPECT_THAT(page, HasSubstr("Sheets up to 1"));
}

TEST_F(IssueSheetLayout, ThePageRowsTableIsReadByAnotherProgramAsWritten) {
    IssueSheetOptions options = this->options();
    options.sentDate = {2026, 3, 16};
    const Sheet sheet = build(options);
    // Written whole once the run lets go of it.
    issueSheetJob(session, sheet, "ENG     ", copyFor(sheet, "ENG     "), copiesOnOffer(sheet));
    // One line per table row: page, section, document, recipient, the cells COL00 to COL05, the
    // numbers of the lit columns run together, and "line" for a lit row. Field padding is
    // stripped.
    const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252"):
    cells = "|".join(row["COL%02d" % n].strip() for n in range(0, 6))
    lit = "".join(str(n) for n in range(1, 21) if row["HGH%02d" % n])
    print("%s|%s|%s|%s|%s|%s|%s" % (row["PAGENO"].strip(), row["SECTION"].strip(), row["CLIENTDRG"].strip(),
          row["NAMEREF"].strip(), cells, lit, "line" if row["HGHLINE"] else ""))
)";
    std::vector<std::string> rows =
        split(test::runPython(script, {files.hostPath("C:\\TEMP\\TMPPAGES.DBF")}), '\n');
    // The newline after the last printed line leaves an empty string behind the split. Blank rows
    // of the sheet stay, since they still carry their separators.
    std::erase(rows, "");
    // Three date rows, the reasons, 26 documents, the reasons again and 14 recipients make 45.
    // Counted from 0, the recipients start at 4 + 26 + 1 = 31.
    ASSERT_EQ(rows.size(), 45U);
    // The 5 near the end is the one lit column. Columns 4 and 5 are both dated the 16th, but ENG
    // has its mark in column 5 alone, and A-002, with revision B there, is the row lit for it.
    EXPECT_EQ(rows[0], "1|A|Day||<|2|9|9|16|16|5|");
    EXPECT_EQ(rows[3], "1|C|Reason For Issue:|||FI|FC|FC|FC|FL|5|");
    EXPECT_EQ(rows[4], "1|B|A-001|||A||B|B||5|");
    EXPECT_EQ(rows[5], "1|B|A-002||||A|||B|5|line");
    EXPECT_EQ(rows[31], "1|D||CLIENT||X|X|X|||5|");
    EXPECT_EQ(rows[32], "1|D||ENG||X||||X|5|");
}

TEST_F(IssueSheetLayout, EachPageOfTheSheetIsOnePrintedPage) {
    // With the three documents of the history this makes 50. At 26 a page the ordinary sheet needs
    // two pages and ends with A-050; with the recipients at the end they follow the documents on a
    // page of their own, so QS comes last.
    for (int number = 4; number <= 50; ++number)
        addDocument("A-" + std::string(number < 10 ? "00" : "0") + std::to_string(number));
    for (const bool atEnd : {false, true}) {
        IssueSheetOptions options = this->options();
        options.recipsAtEnd = atEnd;
        options.noColumns = atEnd ? 20 : 15;
        const Sheet sheet = build(options);
        const std::vector<std::string> pages = test::pdfPages(pdf(sheet, "", atEnd ? "ATEND" : "ORDINARY"));
        ASSERT_EQ(static_cast<int>(pages.size()), sheet.noPages) << atEnd;
        EXPECT_THAT(pages.back(), HasSubstr("Page " + std::to_string(sheet.noPages) + " of "));
        EXPECT_THAT(pages.back(), HasSubstr(atEnd ? "QS Barrow Cost Consultants" : "A-050 PLAN OF A-050"));
    }
}

TEST_F(IssueSheetLayout, TheProjectsOwnLayoutIsRunInstead) {
    files.copy("C:\\Korlith\\layouts\\DOCUMATRIX15.layout", "C:\\P1\\AltDocuMatrix15.layout");
    std::string own = files.read("C:\\P1\\AltDocuMatrix15.layout");
    // 22 is the length of the title with its two quotes. If the installed layout no longer held
    // that title, find() would give npos and replace() would throw.
    own.replace(own.find("\"Document Issue Sheet\""), 22, "\"Our Own Issue Sheet\"");
    files.write("C:\\P1\\AltDocuMatrix15.layout", own);
    const std::vector<std::string> pages = test::pdfPages(pdf(build(options()), "", "OWN"));
    EXPECT_THAT(pages.at(0), HasSubstr("Our Own Issue Sheet"));
}

TEST_F(IssueSheetLayout, TheProjectsOwnLayoutReadsAllThatTheBuildWorkedOut) {
    db().popin().find(POPIN::POPIN1, DocumentKey("ARCH", "A-002").key()).update([](table::Row& row) {
        row.set(POPIN::COMMENTS, "Check the stair").set(POPIN::ISSUED, true);
    });
    // The file name is in lower case here and in mixed case in the test before; the layout is
    // found either way.
    files.write("C:\\P1\\altdocumatrix15.layout", R"(page A4 landscape
title
  text "Counts {MAX_LINES} {NO_DOCUMENTS} {NO_RECIPIENTS} {NO_DOCPAGES} {NO_RECPAGES} {NO_PAGES} {CURRPAGE} {NO_COLUMNS}"
  text "Options {join(",", if(PAGEWIZE, "wize"), if(SUMMARIZECOLS, "summed"), if(LISTRECENTRECIPIENTS, "recent"), if(RECIPSATEND, "atend"), if(IGNOREUNDISTRIBUTED, "undistributed"), if(IGNOREBLANKS, "blanks"), if(MINIMISEWASTE, "waste"), if(ABBREV_COPIES, "abbrev"), if(HIDEPREVISSUES, "hide"), if(CONTINUATIONLAYOUT, "continued"), if(OVERCOLUMNS, "over"))}"
  text "Dates {FIRSTDATE} {LASTDATE} since {ISSUDATE} sent {SENTDATE} out {DRGRESEOUT} sheet {CONTINUATION_NO}"
  text "Copy of {trim(ISSUEDTO)} by {trim($MADEBY)}"
  text "Documents {TMPIN.ROWS}, recipient rows {TMPIS.ROWS}, columns {TMPID.ROWS}, copies {TMPID2.ROWS}"
  repeat 1 to 3
    text "Document <n> {TMPIN.CLIENTDRG(<n>)} {TMPIN.DRGTITLE(<n>)} {TMPIN.DRGSIZE(<n>)} {UNCODETEXT(TMPIN.COMMENTS(<n>))} {if(TMPIN.ISSUED(<n>), "issued")}"
  repeat 1 to 5
    text "Column <n> {TMPID.ISSUDATE(<n>)} {TMPID.REVNO(<n>)} {TMPID.DRGRESE(<n>)} {TMPID.BATCH(<n>)}"
  repeat 1 to 3
    text "Recipient <n> {TMPIS.NAMEREF(<n>)} {TMPIS.BATCH(<n>)} {TMPIS.FSCOPIES(<n>)} {TMPIS.FULLSIZE(<n>)} {TMPIS.SDCOPIES(<n>)} {TMPIS.SHOTDOWN(<n>)}"
  repeat 1 to 2
    text "Copy <n> {TMPID2.NAMEREF(<n>)} {if(TMPID2.FLAG(<n>), "printed", "left out")}"
  text "Beyond [{trim(TMPIN.CLIENTDRG(9))}] {if(TMPID.ISSUDATE(0), "dated", "undated")}"
detail if DOCROW
  text "Row {trim(PAGENO)} document {DOCROW} {TMPIN.CLIENTDRG(DOCROW)}"
detail if RECROW
  text "Row {trim(PAGENO)} recipient {RECROW} {TMPIS.NAMEREF(RECROW)} batch {TMPIS.BATCH(RECROW)}"
)");
    IssueSheetOptions options = this->options();
    options.sentDate = {2026, 3, 16};
    options.issuedTo = "QS      ";
    // Leaving out FI removes the column of 2 March, so four of the five columns remain and the
    // first date becomes 9 March.
    options.drgReseOut = "FI";
    options.ignoreBlanks = true;
    options.minimiseWaste = true;
    const Sheet sheet = build(options);
    // Two copies are on offer: ENG, sent something since the 16th, and QS, the extra addressee.
    // Only ENG is passed as printed, so the layout must see QS flagged as left out.
    const std::vector<std::string> printed{"ENG     "};
    const std::string path = "C:\\OWNALL.PDF";
    test::writePdf(files, issueSheetJob(session, sheet, "ENG     ", copyFor(sheet, "ENG     "), printed),
                   path);
    const std::vector<std::string> pages = test::pdfPages(files.hostPath(path));
    ASSERT_EQ(pages.size(), 1U);
    const std::string& page = pages[0];
    // The newline at the end of each string makes sure that nothing more follows on the line. An
    // empty date prints nothing, as after "since", and reading document 9 or column 0, which do
    // not exist, gives blanks.
    for (const char* line : {
             "Counts 40 26 14 1 1 1 1 15\n",
             "Options blanks,waste\n",
             "Dates 09/03/2026 16/03/2026 since sent 16/03/2026 out FI sheet 0\n",
             "Copy of ENG by ARCH\n",
             "Documents 3, recipient rows 3, columns 4, copies 2\n",
             "Document 1 A-001 GENERAL ARRANGEMENT A1\n",
             "Document 2 A-002 SECTIONS A1 Check the stair issued\n",
             "Column 1 09/03/2026 A FC 1\n",
             "Column 3 16/03/2026 B FC 2\n",
             "Column 4 16/03/2026 B FL 1\n",
             "Recipient 1 CLIENT 1 1 A1 0\n",
             "Recipient 2 ENG 1 2 A1 0\n",
             "Recipient 3 QS 1 1 A1 1 A3\n",
             "Copy 1 ENG printed\n",
             "Copy 2 QS left out\n",
             "Beyond [] undated\n",
             "Row 1 document 3 A-003\n",
             "Row 1 recipient 2 ENG batch 1\n",
         })
        EXPECT_THAT(page, HasSubstr(line));
    // The layout repeats up to 5 while the sheet has four columns; the fifth must leave no line
    // behind.
    EXPECT_THAT(page, testing::Not(HasSubstr("Column 5")));
}

} // namespace
} // namespace korlith::reports
