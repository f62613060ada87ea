/*
 * Checks the layout language: what its expressions print, and how faulty layouts are refused. Good
 * expressions are gathered into one layout and compared line by line with the expected text.
 * Faulty layouts go through expectRefused, which demands a Refusal naming the layout, the line and
 * the reason, and no PDF file left behind. The last test covers layouts that would reach other
 * files, refer to themselves or grow beyond bounds.
 */
#include "platform/base/text.h"
#include "platform/report/report_fixture.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using LayoutFormat = ReportTest;

TEST_F(LayoutFormat, ExpressionsReadFieldsVariablesAndLookUps) {
    // Pairs of an expression and what it prints for the row below, where COPIES is 3: 1 + 2 * 3 -
    // -4 / 2 gives 1 + 6 + 2 = 9. An empty REMARK or NODATE counts as false, and join skips empty
    // values. The sides holding 1 / 0 must not be worked out. MAKER prints as ACME but is 8 long
    // with its padding, so WIDTH gives 8, while trimmed and with an x added it gives 5.
    const std::pair<std::string, std::string> cases[] = {
        {"{maker}/{$MAKER}/{TO.PART}", "ACME/other/Caf\xE9"},
        {"{SENT} {SENT + 30} {TODAY - SENT}", "02/01/2024 03/02/2024 33"},
        {"{URGENT}/{not URGENT}/{NODATE}", "Yes//"},
        {"{1 + 2 * COPIES - -4 / 2} {(1 + 2) * abs(0 - COPIES)}", "9 9"},
        {R"({if(MAKER = "ACME" and COPIES >= 3, "both {COPIES}", "no")})", "both 3"},
        {R"({if(REMARK or NODATE or COPIES <> 3, "some", "none")})", "none"},
        {"{false and 1 / 0}{true or 1 / 0}", "Yes"},
        {R"({join(", ", MAKER, REMARK, upper(PART))})", "ACME, CAF\xC9"},
        {R"({left(MAKER, 2)} {mid(MAKER, 2, 2)}{mid(MAKER, 99)} {number(" 012") + 1})", "AC CM 13"},
        {"{WIDTH(MAKER)} {WIDTH(trim(MAKER) + \"x\")}", "8 5"},
        {"{DOUBLE}", "6"},
        {R"({MAKER}{if(URGENT, " (urgent) ")}{" " + PART}{$MAKER}{WIDTH(" a")})",
         "ACME (urgent) Caf\xE9other2"},
        {R"({SPACED}{" " + trim(MAKER)}{if(URGENT, MAKER)}.)", " two ACMEACME."},
        {R"(\{\"£\"})", "{\"\xA3\"}"},
    };
    addPart("ACME", "Caf\xE9", 3);
    table::Cursor row = parts.find(byMaker, "ACME");
    // 1 February 2024 plus 30 days is 2 March, as that February has 29. The 33 days up to TODAY
    // put the fixture's date at 5 March 2024.
    row.update([](table::Row& part) { part.set(SENT, Date(2024, 2, 1)).set(URGENT, true); });

    // DOUBLE is defined twice and the later definition counts, so it prints 3 * 2 = 6 and not 0.
    std::string layout = "let DOUBLE = 0\nlet DOUBLE = COPIES * 2\nlet SPACED = \" two\"\ndetail\n";
    std::vector<std::string> expected;
    for (const auto& [written, printed] : cases) {
        // Each case gets a row of its own, which prints as one line. The brackets make blanks at
        // either end of the result visible.
        layout += "  row\n    cell * \"[" + written + "]\"\n";
        expected.push_back("[" + printed + "]");
    }
    report::Job job = jobFor(layout);
    job.dateOrder = DateOrder::MonthDayYear;
    // Has the same name as the field MAKER. The plain name reads the field, ACME, and $MAKER reads
    // this variable.
    job.variables["MAKER"] = "other";
    job.variables["NODATE"] = Date();
    job.setFields("TO", row);
    job.lookUps["WIDTH"] = [](std::span<const table::Value> arguments) {
        // Measures the value as it is passed in, padding included.
        return std::ssize(std::get<std::string>(arguments[0]));
    };
    EXPECT_EQ(splitLines(pagesOf(job).at(0)), expected);
}

TEST_F(LayoutFormat, RepeatsNumberTheirLines) {
    report::Job job = jobFor("title\n  repeat 9 to 11\n    text \"<n>:{COL<nn>}\" if <n> <> 10\n");
    job.variables = {{"COL09", "a"}, {"COL10", "b"}, {"COL11", "c"}};
    EXPECT_THAT(pagesOf(job), ElementsAre("9:a\n11:c"));
}

struct Fault {
    std::string layout;
    int line;
    std::string message;
};

class FaultyLayout : public ReportTest {
protected:
    void expectRefused(const std::vector<Fault>& faults) {
        // One row is enough for the detail bands to be worked out, so that faults arising only
        // from values, such as a division by zero, can occur.
        addPart("ACME", "Bolt");
        for (const Fault& fault : faults) {
            // Cut short because some layouts below hold lines of hundreds or thousands of
            // characters.
            SCOPED_TRACE(fault.layout.substr(0, 200));
            const auto run = [&] {
                report::Job job = jobFor(fault.layout);
                // A look-up that throws a plain Error, which must come out as a Refusal with the
                // layout's name and line.
                job.lookUps["BROKEN"] = [](auto) -> table::Value { throw Error("no such table"); };
                report::writePdf(home.files, job, pdfPath);
            };
            EXPECT_THAT(run, ThrowsMessage<Refusal>(
                                 AllOf(HasSubstr("Layout TRIAL, line " + std::to_string(fault.line) + ":"),
                                       HasSubstr(fault.message))));
            EXPECT_FALSE(home.files.fileExists(pdfPath));
        }
    }
};

TEST_F(FaultyLayout, IsReportedWithItsNameAndLine) {
    // Lines count from 1, and comments and blank lines count too. A misspelt field is refused even
    // under "detail if false", so names are checked without the band being printed.
    expectRefused({
        {"", 1, "nothing to print"},
        {"# comment\n\ndetial\n", 3, "no band or declaration \"detial\""},
        {"detail\n  text \"open\n", 2, "closing quote"},
        {"detail\n  text \"a\" blod\n", 2, "no attribute or style \"blod\""},
        {"detail\n  text \"a\" fill #12345G\n", 2, "no colour"},
        {"detail\n    text \"a\"\n  text \"b\"\n", 3, "not indented"},
        {"detail\n  row\n    text \"a\"\n", 3, "Expected \"cell\""},
        {"detail\n  text \"→\"\n", 2, "cannot be printed"},
        {"group-header\n", 1, "no \"group\""},
        {"table\n  column 9\ndetail\n  row\n    cell span 2\n", 5, "more columns"},
        {"labels 3 x 7 size 99.1 38.1\ndetail\n", 1, "do not fit"},
        {"detail\nmargins 150 0 150 0\n", 2, "no room"},
        {"detail\npage-header\n  space 260\n", 2, "no room"},
        {"detail if false\n  text \"{PRAT}\"\n", 2, "no field or variable PRAT"},
        {"detail\n  text \"{SYSTEM(PART)}\"\n", 2, "no look-up SYSTEM"},
        {"detail\n  text \"{left(PART)}\"\n", 2, "wrong number of values"},
        {"detail\n  text \"{PART > 1}\"\n", 2, "wrong kind of value"},
        {"let RATE = 1 / COPIES\ndetail if RATE\n", 1, "division by zero"},
        {"detail\n  text \"{BROKEN()}\"\n", 2, "BROKEN failed: no such table"},
        {"detail\n  text \"{sum(PART)}\"\n", 2, "Only numbers"},
        {"detail\n  text \"{pages}\"\n", 2, "number of pages"},
    });
    EXPECT_THAT([&] { report::Layout::load(home.files, "C:\\GONE.LAYOUT", layoutFolder()); },
                ThrowsMessage<Refusal>(HasSubstr("Layout GONE is missing")));
}

/// Forty definitions, each of which uses the one before it twice.
std::string doubling(const std::string& start, const std::string& sign) {
    // A1 uses A0 twice, A2 four times, and A40 2 to the power of 40 times, about a million
    // million, although the layout has just 42 lines.
    std::string layout = "let A0 = " + start + "\n";
    for (int step = 1; step <= 40; ++step) {
        const std::string before = "A" + std::to_string(step - 1);
        layout += "let A" + std::to_string(step) + " = " + before + sign + before + "\n";
    }
    return layout + "detail if A40\n";
}

TEST_F(FaultyLayout, CannotReachFilesOrRunWithoutEnd) {
    expectRefused({
        {"use ..\\TRIAL\n", 1, "Expected a name"},
        {"use C:\\TRIAL\n", 1, "end of the line"},
        {"use TRIAL\n", 1, "no fragment TRIAL"},
        {"let A = B\nlet B = 1\nlet B = A\ndetail if A\n", 3, "defined by itself"},
        {"detail if " + std::string(400, '(') + "\n", 1, "nested too deeply"},
        {"detail if " + std::string(2000, '1') + "\n", 1, "line is too long"},
        {"detail\n repeat 0 to 99\n  repeat 0 to 99\n   repeat 0 to 99\n    rule\n", 5, "too long"},
        {"style a bold\nstyle b a a a a a\nstyle c b b b b b\nstyle d c c c c c\n", 4, "too many attributes"},
        {"detail if 999999999 * 999999999 * 999999999\n", 1, "too large"},
    });
    // "true and true" has to work out both sides; starting from false, each step could stop at its
    // left side and the work would stay small.
    for (const std::string& layout : {doubling("true", " and "), doubling("\"text\"", " + ")})
        EXPECT_THAT([&] { pagesOf(jobFor(layout)); }, ThrowsMessage<Refusal>(HasSubstr("too much")));

    home.files.write("C:\\LOOP.layout", "# again\nuse LOOP\n");
    EXPECT_THAT([&] { report::Layout::load(home.files, "C:\\LOOP", "C:\\"); },
                ThrowsMessage<Refusal>(HasSubstr("line 2 of LOOP")));
}

} // namespace
} // namespace korlith::test
