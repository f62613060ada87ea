/*
 * Prints small layouts and measures where text and colour land, in millimetres from the page's top
 * left corner. Rows come from the fixture's table, and a layout's text becomes a job. Words are
 * read back from the printed PDF with their edges, while fills, borders and pictures are checked
 * by rendering the first page and sampling single pixels. Layouts that set no margins are expected
 * to begin 15 mm in from the edges.
 */
#include "platform/base/text.h"
#include "platform/report/report_fixture.h"
#include "support/child_process.h"

#include <QBuffer>
#include <QImage>

namespace korlith::test {
namespace {

using testing::UnorderedElementsAre;

constexpr double precision = 0.15;

class ReportPlacement : public ReportTest {
protected:
    // Takes the first word with this text, so a text looked for should be printed only once.
    // Throwing when there is none names the lost word, and lets a test prove that a part was left
    // out.
    static PdfWord find(const std::vector<PdfWord>& words, const std::string& text) {
        const auto found = std::ranges::find(words, text, &PdfWord::text);
        if (found == words.end())
            throw std::runtime_error(text + " is not printed");
        return *found;
    }

    /// The first page at five pixels to the millimetre.
    QImage imageOf(const report::Job& job) const {
        // 127 dots to the inch, at 25.4 mm to the inch, give the 5 pixels to the millimetre that
        // colourAt() multiplies by.
        report::writePdf(home.files, job, pdfPath);
        const std::string image = home.files.hostPath("C:\\page");
        runCommand({"pdftoppm", "-png", "-r", "127", "-singlefile", home.files.hostPath(pdfPath), image});
        return QImage(QString::fromStdString(image + ".png"));
    }

    static QRgb colourAt(const QImage& page, double x, double y) {
        return page.pixel(qRound(x * 5), qRound(y * 5)) & RGB_MASK;
    }
};

TEST_F(ReportPlacement, HeadingsAndSpansStayWithTheirColumnsWhenOneIsHidden) {
    addPart("A", "Bolt", 12);
    const std::vector<PdfWord> words = wordsOf(jobFor(R"(
page A4 landscape
table
  column 40 "Hidden" "{MAKER}" if false
  column 50 "Maker" "{MAKER}"
  column * "Part" "{PART}"
  column 20 "Copies" "{COPIES}" right
summary
  row
    cell span 2 "Unseen" if false
    cell span 1 "Total"
    cell span 1 "={sum(COPIES)}" right
)"));
    // Three headings, three values and two summary texts make eight, so neither Hidden nor Unseen
    // is printed. Part starts at 15 + 50 = 65 and Copies ends at 297 - 15 = 282. Unseen still
    // takes up the columns it spans, or Total would slide under Maker.
    EXPECT_EQ(words.size(), 8u);
    for (const char* text : {"Part", "Bolt", "Total"})
        EXPECT_NEAR(find(words, text).left, 65, precision) << text;
    for (const char* text : {"Copies", "12", "=12"})
        EXPECT_NEAR(find(words, text).right, 282, precision) << text;
}

TEST_F(ReportPlacement, NoTextLeavesItsCell) {
    addPart("A", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const std::vector<PdfWord> words = wordsOf(jobFor(R"(
detail
  row
    cell 40 "{PART}" shrink
  row
    cell 40 "1{PART}{PART}" shrink
  row
    cell 40 "2{PART}" elide
  row
    cell 40 "3{PART}"
  row
    cell 40 "4{PART}" rotate height 40
)"));
    std::vector<std::string> texts;
    for (const PdfWord& word : words) {
        // The cells begin at 15 and are 40 wide, so they end at 55.
        EXPECT_LT(word.right, 55 + precision) << word.text;
        texts.push_back(replaceAll(word.text, "\x85", "..."));
    }
    EXPECT_THAT(texts, UnorderedElementsAre("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1ABCDEFGHIJKLMNOPQRSTUVWXYZAB...",
                                            "2ABCDEFGHIJKLMNOP...", "3ABCDEFGHIJKLMNOPQ", "RSTUVWXYZ",
                                            "4ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const PdfWord rotated = find(words, "4ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_NEAR(rotated.bottom - rotated.top, 40, precision);
}

TEST_F(ReportPlacement, LabelsRunDownTheColumnsAndCloseUpBlankLines) {
    addParts("A", 15);
    parts.find(byMaker, MAKER.padded("A") + "A1002").set(COPIES, 0);
    parts.find(byMaker, MAKER.padded("A") + "A1007")
        .set(REMARK, replaceAll(std::string(20, '*'), "*", "tall\n"));
    const std::vector<PdfWord> words = wordsOf(jobFor(R"(
margins 15.15 4.65 15.15 4.65
labels 2 x 7 size 99.1 38.1 gap 2.5 0
detail if COPIES
  text "Remark: {REMARK}"
  text "{PART}"
)"));
    const double top = find(words, "A1001").top;
    EXPECT_NEAR(top, 15.15, 0.5);
    EXPECT_NEAR(find(words, "A1001").left, 4.65, precision);
    EXPECT_THROW(find(words, "A1002"), std::runtime_error);
    // The part without copies leaves its label blank instead of passing it on, so A1003 is still
    // third. Seven labels fill a column: A1008 heads the second, whose left edge is 4.65 + 99.1 +
    // 2.5 = 106.25, and A1015 needs a new page.
    EXPECT_NEAR(find(words, "A1003").top, top + 2 * 38.1, precision);
    EXPECT_NEAR(find(words, "A1007").bottom, 15.15 + 7 * 38.1, 0.5);
    EXPECT_NEAR(find(words, "A1008").top, top, precision);
    EXPECT_NEAR(find(words, "A1014").left, 106.25, precision);
    EXPECT_NEAR(find(words, "A1014").top, top + 6 * 38.1, precision);
    EXPECT_EQ(find(words, "A1015").page, 2);
}

TEST_F(ReportPlacement, FillsAndBordersFollowTheirConditionsAndGrowWithTheRow) {
    addPart("A", "Bolt", 1, "1\n2\n3\n4\n5\n6");
    addPart("A", "Nut");
    const QImage page = imageOf(jobFor(R"(
detail
  row height 10
    cell 20 border left pen 1 #0000FF
      when COPIES > 0 then fill #FF0000
    cell 20 "{REMARK}"
)"));
    // Six lines of 3.81 stretch the first row from 10 to 22.86, so the fill beside the remark must
    // reach 37.86. The second row has no copies: it stays white and 10 high.
    const double firstRowEnd = 15 + 6 * 3.81;
    EXPECT_EQ(colourAt(page, 25, firstRowEnd - 1), 0xFF0000u);
    EXPECT_EQ(colourAt(page, 25, firstRowEnd + 1), 0xFFFFFFu);
    EXPECT_EQ(colourAt(page, 15, firstRowEnd + 9), 0x0000FFu);
    EXPECT_EQ(colourAt(page, 15, firstRowEnd + 11), 0xFFFFFFu);
}

TEST_F(ReportPlacement, ALogoKeepsItsShapeAndAnythingElseTakesNoRoom) {
    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(0x00FF00);
    QBuffer bitmap;
    green.save(&bitmap, "BMP");

    report::Job job = jobFor("title\n  picture LOGO 10 right\n  text \"Below\"\n");
    job.variables["LOGO"] = bitmap.data().toStdString();
    const QImage page = imageOf(job);
    // A picture of 40 by 20 pixels, 10 high, is 20 wide; against the right margin of a page 210
    // wide it covers 175 to 195.
    EXPECT_EQ(colourAt(page, 176, 24), 0x00FF00u);
    EXPECT_EQ(colourAt(page, 174, 24), 0xFFFFFFu);
    EXPECT_NEAR(wordsOf(job).at(0).top, 25, 0.5);

    for (const char* other : {"", "BM broken", R"(<svg width="9" height="9"><image href="a.png"/></svg>)"}) {
        job.variables["LOGO"] = other;
        EXPECT_NEAR(wordsOf(job).at(0).top, 15, 0.5) << other;
    }
}

} // namespace
} // namespace korlith::test
