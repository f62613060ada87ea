/*
 * Runs the getters and setters of the code table against one project, in sequence. The first half
 * adds codes and reads them singly and as lists; the second half writes through the setters and
 * reads back. The order matters, since the later checks build on rows that earlier steps have
 * added.
 */
#include "database/code_lookups.h"
#include "project.h"

namespace korlith::test {
namespace {

TEST_F(ProjectTest, CodeLookUpsReadMissingRowsAsEmptyAndTheSettersAddThem) {
    addCode(CodeList::Reasons, "FC", "For Construction");
    addCode(CodeList::Reasons, "AB", "As Built", "", true);
    addCode(CodeList::Reasons, "IN", "Incoming", "IN");
    addCode(CodeList::Reasons, "A ", "Approval");
    addCode(CodeList::Sizes, "A1", "A1 Sheet", "A3");

    EXPECT_EQ(getDescByRef(*db, {CodeList::Reasons, "FC"}), POPPM::DESCRIP.padded("For Construction"));
    // A getter given one letter also finds a longer code that begins with it, here A1, as long as
    // no row for the letter itself stands in the way.
    EXPECT_EQ(getDescByRef(*db, {CodeList::Sizes, "A"}), POPPM::DESCRIP.padded("A1 Sheet"));
    EXPECT_EQ(getDescByRef(*db, {CodeList::Reasons, "XX"}), std::string(30, ' '));
    EXPECT_TRUE(getFlagByRef(*db, {CodeList::Reasons, "AB"}));
    EXPECT_FALSE(getFlagByRef(*db, "0NP"));
    EXPECT_EQ(getCommentByRef(*db, "0TP"), "");
    EXPECT_TRUE(isIncomingReason(*db, "IN"));

    EXPECT_EQ(getAllDesc(*db, CodeList::Reasons),
              "[A ]-Approval, [AB]-As Built, [FC]-For Construction, [IN]-Incoming");
    EXPECT_EQ(getAllDesc(*db, CodeList::Statuses), "");
    // The incoming reason IN is missing from this list although getAllDesc shows it. The second
    // argument names codes to leave out as well.
    EXPECT_EQ(getAllDrgRese(*db, ""), "A -Approval, AB-As Built, FC-For Construction");
    EXPECT_EQ(getAllDrgRese(*db, "FC,AB"), "A -Approval");

    // Forty characters are cut to the thirty that the description holds.
    setDescByRef(*db, "0TR", std::string(40, 'x'));
    EXPECT_EQ(getDescByRef(*db, "0TR"), std::string(30, 'x'));
    EXPECT_FALSE(getFlagByRef(*db, "0TR"));
    // A comment of nothing but white space is stored as empty.
    setCommentByRef(*db, "1IL", " \t\r\n ");
    EXPECT_EQ(findCode(*db, "1IL")[POPPM::COMMENT], "");
    setNotesByRef(*db, "3WQ", "proxy:8080");
    setFlagByRef(*db, "0NP", true);
    EXPECT_EQ(getNotesByRef(*db, "3WQ"), "proxy:8080");
    EXPECT_TRUE(getFlagByRef(*db, "0NP"));
    // A setter with a one-letter code writes its own row, never a code that merely begins with the letter.
    setDescByRef(*db, {CodeList::Sizes, "A"}, "Sheet A");
    EXPECT_EQ(getDescByRef(*db, {CodeList::Sizes, "A1"}), POPPM::DESCRIP.padded("A1 Sheet"));
    EXPECT_EQ(getDescByRef(*db, {CodeList::Sizes, "A "}), POPPM::DESCRIP.padded("Sheet A"));
    int rows = 0;
    for ([[maybe_unused]] const table::Cursor& row : db->poppm().rows(POPPM::POPPM, "0"))
        ++rows;
    EXPECT_EQ(rows, 3);
}

} // namespace
} // namespace korlith::test
