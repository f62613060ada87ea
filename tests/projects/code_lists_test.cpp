/*
 * Tests the sizes, statuses and reasons lists: moving the default mark, adding, storing long
 * texts, deleting and printing. The lists share one table and are told apart by the first letter
 * of a row's key, so several tests fill a second list as well and check that it stays as it was.
 * Rows are put in through the fixture, changed through the functions under test, and read back
 * either as code|description|shot-down|default|blind or, through readByPeer, in their stored form.
 */
#include "projects/code_lists.h"

#include "database/code_lookups.h"
#include "platform/report/output.h"
#include "projects/code_list_fixture.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"

namespace korlith::projects {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CodeListRules : public test::CodeListTest {
protected:
    // Title and message are joined so that one comparison checks both. An empty string means that
    // the step raised no Refusal; an exception of another type is not caught here.
    std::string refusalOf(const std::function<void()>& step) {
        try {
            step();
        } catch (const Refusal& refusal) {
            return refusal.title() + ": " + refusal.what();
        }
        return {};
    }

    /// The printed list, page by page, as pdftotext reads it.
    std::vector<std::string> printed(CodeList list, std::string_view title) {
        return test::printedPages(files, codeListJob(session, list, title), "C:\\LIST.PDF");
    }
};

// A1 starts as the default. Ticking A3 must clear A1 in the same call, while the default marks of
// the other two lists stay.
TEST_F(CodeListRules, TickingADefaultMovesItWithinItsOwnListOnly) {
    putCode(CodeList::Sizes, "A1", "A1 size", true);
    putCode(CodeList::Sizes, "A3", "A3 size");
    putCode(CodeList::Statuses, "A", "Approved", true);
    putCode(CodeList::Reasons, "FC", "For Construction", true);
    setFlagByRef(session.db(), "0BK", true);
    // This row belongs to none of the three lists but has the same DEFAULT column set. Clearing
    // that reached beyond the sizes would show at the end as False in its fourth field.
    writeCode(session.db(), "0MX", [](table::Row& row) { row.set(POPPM::DEFAULT, true); });

    setDefaultCode(session.db(), CodeList::Sizes, "A3", true);
    EXPECT_THAT(codes(CodeList::Sizes), ElementsAre("A1|A1 size|||", "A3|A3 size||x|"));
    // Unticking clears A3 and does not hand the mark back to A1, so a list may have no default at
    // all.
    setDefaultCode(session.db(), CodeList::Sizes, "A3", false);
    EXPECT_THAT(codes(CodeList::Sizes), ElementsAre("A1|A1 size|||", "A3|A3 size|||"));
    EXPECT_THAT(codes(CodeList::Statuses), ElementsAre("A|Approved||x|"));
    EXPECT_THAT(codes(CodeList::Reasons), ElementsAre("FC|For Construction||x|"));
    EXPECT_THAT(readByPeer(), testing::Contains("0MX|||True|False|None|None"));
}

TEST_F(CodeListRules, ANewCodeMustBeNewToItsListAndStartsPlain) {
    putCode(CodeList::Sizes, "A0", "A0 size", false, "A1", true);
    putCode(CodeList::Sizes, "A1", "A1 size");
    putCode(CodeList::Statuses, "A3", "In the other list");
    table::Cursor rows = codeCursor(session.db(), CodeList::Sizes);
    // Starting on the last row lets the move to the first entry be seen after the refusal below.
    rows.last();

    // Codes are compared without regard to letter case, so "a1" clashes with the stored A1.
    EXPECT_EQ(refusalOf([&] { addCode(rows, CodeList::Sizes, {.code = "a1", .descrip = "again"}); }),
              "Error: Sorry - Code Already exists");
    EXPECT_EQ(rows.trimmed(POPPM::CODE), "A0") << "the first entry becomes current";

    // A3 is taken among the statuses, but that does not count for the sizes. The code is stored in
    // upper case.
    addCode(rows, CodeList::Sizes, {.code = "a3", .descrip = "A3 size"});
    EXPECT_EQ(rows.trimmed(POPPM::CODE), "A3") << "the new entry is current";
    // An empty code is treated like any other: the first is accepted, and the second is refused as
    // a duplicate.
    addCode(rows, CodeList::Sizes, {.code = "", .descrip = ""});
    EXPECT_EQ(refusalOf([&] { addCode(rows, CodeList::Sizes, {}); }), "Error: Sorry - Code Already exists");
    EXPECT_THAT(codes(CodeList::Sizes),
                ElementsAre("||||", "A0|A0 size|A1||x", "A1|A1 size|||", "A3|A3 size|||"));

    // A code deleted a moment ago is free again.
    rows.seek("ZA1");
    deleteCode(rows);
    addCode(rows, CodeList::Sizes, {.code = "A1", .descrip = "A1 again"});
    EXPECT_THAT(codes(CodeList::Sizes),
                ElementsAre("||||", "A0|A0 size|A1||x", "A1|A1 again|||", "A3|A3 size|||"));
}

TEST_F(CodeListRules, AReasonsTextsAreStoredEscapedAndReadBackAsTyped) {
    putCode(CodeList::Reasons, "FC", "For Construction");
    table::Cursor rows = codeCursor(session.db(), CodeList::Reasons);
    // The text holds double quotes, a line break and an apostrophe, the three things whose stored
    // form is checked further down.
    const std::string top = "Please find \"enclosed\"\r\nthe builder's copies.";
    addCode(rows, CodeList::Reasons,
            {.code = "fi", .descrip = "For Information", .comment = top, .notes = "Ta"});
    EXPECT_EQ(codeText(rows, POPPM::COMMENT), top);
    EXPECT_NE(rows[POPPM::COMMENT], top) << "stored escaped";
    EXPECT_EQ(rows[POPPM::COMMENT], encodeText(top));

    rows.seek("SFC");
    setCodeText(rows, POPPM::NOTES, "Line one\r\nLine 'two'");
    // Rereading the row makes the check look at what was stored, not at what the cursor still
    // held.
    rows.reread();
    EXPECT_EQ(codeText(rows, POPPM::NOTES), "Line one\r\nLine 'two'");
    // In the stored form a double quote is %/Q%, an apostrophe %/L% and a line break %/C%%/N%.
    // Texts that were not given read as None, and "fi" has become the key SFI.
    EXPECT_THAT(
        readByPeer(),
        ElementsAre("0-1|1.10||False|False|None|None",
                    "SFC|For Construction||False|False|None|'Line one%/C%%/N%Line %/L%two%/L%'",
                    "SFI|For Information||False|False|'Please find %/Q%enclosed%/Q%%/C%%/N%the builder%/L%s "
                    "copies.'|'Ta'"));

    // The statuses are empty, so this cursor stands on no row. Setting a text must then do
    // nothing, and above all must not add a row.
    table::Cursor none = codeCursor(session.db(), CodeList::Statuses);
    setCodeText(none, POPPM::COMMENT, "goes nowhere");
    EXPECT_THAT(codes(CodeList::Statuses), IsEmpty());
}

TEST_F(CodeListRules, DeletingMovesToTheEntryAboveOrTheNewFirst) {
    for (const char* code : {"A0", "A1", "A2"})
        putCode(CodeList::Sizes, code, code);
    putCode(CodeList::Statuses, "A", "Approved");
    table::Cursor rows = codeCursor(session.db(), CodeList::Sizes);
    // From A0, A1, A2, deleting A1 leads up to A0. Deleting A0 leaves nothing above, so A2, the
    // new first entry, becomes current. Deleting A2 leaves no row.
    rows.seek("ZA1");
    deleteCode(rows);
    EXPECT_EQ(rows.trimmed(POPPM::CODE), "A0");
    deleteCode(rows);
    EXPECT_EQ(rows.trimmed(POPPM::CODE), "A2");
    deleteCode(rows);
    EXPECT_FALSE(rows.onRow());
    // With no current row, a delete is a quiet no-op; it must not reach the status that shares the
    // table.
    deleteCode(rows);
    EXPECT_THAT(codes(CodeList::Sizes), IsEmpty());
    EXPECT_THAT(codes(CodeList::Statuses), ElementsAre("A|Approved|||"));
}

TEST_F(CodeListRules, EachListPrintsItsEntriesInCodeOrderUnderItsTitle) {
    // Entries are put in against code order, so the sorted printout cannot come from the order of
    // storage.
    putCode(CodeList::Reasons, "FI", "For Information", false, "IN", true);
    putCode(CodeList::Reasons, "FC", "For Construction", true);
    writeCode(session.db(), {CodeList::Reasons, "FC"},
              [](table::Row& row) { row.set(POPPM::COMMENT, encodeText("Issued \"for\" building")); });
    putCode(CodeList::Statuses, "B", "Approved with Comments");
    putCode(CodeList::Statuses, "A", "Approved", true);
    putCode(CodeList::Sizes, "A3", "A3 size", false, "A4", true);
    putCode(CodeList::Sizes, "A1", "A1 size", true, "A3");

    // Empty columns leave no trace in the extracted text. The "Yes" after FC is therefore its
    // default mark and the one after FI its blind mark. An empty type prints as "Normal", and "IN"
    // as "Issue for Incoming Reason". The single matcher in ElementsAre also demands exactly one
    // page.
    EXPECT_THAT(
        printed(CodeList::Reasons, "Issue Reasons"),
        ElementsAre(testing::AllOf(
            testing::HasSubstr("P1 \x96 Harbour Bridge\nIssue Reasons\nCode Description Type Default Blind\n"
                               "FC For Construction Normal Yes\n"
                               "At top of transmittals Issued \"for\" building\n"
                               "FI For Information Issue for Incoming Reason Yes\n"),
            testing::HasSubstr("Page 1 of 1"))));
    EXPECT_THAT(
        printed(CodeList::Statuses, "Return Status Codes"),
        ElementsAre(testing::HasSubstr("Return Status Codes\nCode Description Default\nA Approved Yes\n"
                                       "B Approved with Comments\n")));
    EXPECT_THAT(printed(CodeList::Sizes, "Document Sizes"),
                ElementsAre(testing::HasSubstr("Document Sizes\nCode Description ShotDown Default Blind\n"
                                               "A1 A1 size A3 Yes\nA3 A3 size A4 Yes\n")));
    // Each printout must pick out its own list: a status added now must not turn up among the
    // sizes.
    putCode(CodeList::Statuses, "C", "Rejected");
    EXPECT_THAT(printed(CodeList::Sizes, "Document Sizes").at(0),
                testing::Not(testing::HasSubstr("Rejected")));
}

} // namespace
} // namespace korlith::projects
