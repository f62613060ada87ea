/*
 * Checks the short text that describes an issue's copies and sizes, in its free and fixed forms,
 * against a table of cases. A blind reason replaces the counts.
 */
#include "database/issue_type.h"
#include "project.h"

namespace korlith::test {
namespace {

TEST_F(ProjectTest, TheIssueTypeTellsTheCopiesAndTheirSizesOrThatTheReasonIsBlind) {
    // The final true marks BL as blind. FC lacks it and ZZ isn't in the list, so both still show
    // the counts.
    addCode(CodeList::Reasons, "BL", "Blind", "", true);
    addCode(CodeList::Reasons, "FC", "Construction");
    struct Case {
        Copies copies;
        std::string_view reason, free, fixed;
    };
    const Case cases[] = {
        {{2, "A1", 1, "A3"}, "", "2xA1 & 1xA3", "2xA1 &  1xA3"},
        {{12, "A1", 10, "A3"}, "FC", "12xA1 & 10xA3", "12xA1 & 10xA3"},
        {{0, "A1", 3, "A3"}, "", "3xA3", "3xA3"},
        {{-1, "A0", 2, "A3"}, "", "Or@A0 & 2xA3", "Or@A0 &  2xA3"},
        {{1, "", 0, ""}, "", "1   ", "1x"},
        {{0, "", 0, ""}, "", "", ""},
        {{2, "A1", 0, ""}, "BL", "(Blind)", "(Blind)"},
        {{2, "A1", 0, ""}, "ZZ", "2xA1", "2xA1"},
        {{150, "A1", 0, ""}, "", "150xA1", "150xA1"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.free);
        EXPECT_EQ(issueType(*db, entry.copies, entry.reason), entry.free);
        // The fixed form is 13 characters: "12xA1 & 10xA3" fills it, while "2xA1 &  1xA3" gets one
        // blank.
        EXPECT_EQ(issueType(*db, entry.copies, entry.reason, IssueTypeForm::Fixed),
                  POPPM::DESCRIP.padded(entry.fixed).substr(0, 13));
    }
}

} // namespace
} // namespace korlith::test
