/*
 * Tests the three searches over the register of documents: by number, from the first document, and
 * from the current one. Each moves a cursor on the key index and answers whether it found
 * anything, leaving the cursor on the match or where it stood before. The originators AB and ABC
 * are there because one begins with the other, so a comparison of fewer than the full width would
 * mix them up.
 */
#include "document_project.h"
#include "register/document_search.h"

namespace korlith::documents {
namespace {

/// Documents of "AB", "ABC" and "ENG", in key order AB/X-1, AB/X-2, ABC/X-1, ABC/Y-1, ENG/X-11, ENG/X-12.
class DocumentSearchTest : public test::DocumentProject {
protected:
    // Added out of key order, so that results in key order must come from the index.
    DocumentSearchTest() {
        addDocument({"ABC", "X-1"}, "DOOR SCHEDULE");
        addDocument({"AB", "X-2"}, "SITE PLAN");
        addDocument({"AB", "X-1"}, "GROUND FLOOR PLAN");
        addDocument({"ENG", "X-12"}, "LIGHTING PLAN");
        addDocument({"ABC", "Y-1"}, "WINDOW SCHEDULE");
        addDocument({"ENG", "X-11"}, "POWER LAYOUT");
    }

    std::string at(const table::Cursor& row) const {
        return row ? row.trimmed(POPIN::MADEBY) + "/" + row.trimmed(POPIN::CLIENTDRG) : "none";
    }

    // Made before the constructor's body adds the documents, so each test places it with first()
    // or seek() before relying on its position.
    table::Cursor row = db().popin().cursor(POPIN::POPIN1);
};

TEST_F(DocumentSearchTest, FindingByNumberTakesOnlyTheOriginatorAtItsFullWidth) {
    // A number matches by its beginning, so "X-1" of ENG finds X-11. An originator must match
    // whole: "A" finds nothing although AB and ABC begin with it.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"AB", "", "AB/X-1"},       {"AB", "X-2", "AB/X-2"}, {"AB", "Y", "none"}, {"ABC", "X", "ABC/X-1"},
        {"ENG", "X-1", "ENG/X-11"}, {"", "Y", "ABC/Y-1"},    {"", "", "AB/X-1"},  {"A", "X", "none"},
    };
    for (const auto& [madeBy, number, expected] : cases) {
        // Starting from AB/X-1 gives a failed search a known place to have stayed at.
        row.first();
        const bool found = findByNumber(row, madeBy, number);
        EXPECT_EQ(found ? at(row) : "none", expected) << madeBy << "+" << number;
        if (!found) {
            EXPECT_EQ(at(row), "AB/X-1") << "stays where it was";
        }
    }
}

TEST_F(DocumentSearchTest, MatchingTakesBeginningEndOrPartOfEachTextWhateverTheCase) {
    // Blanks around the text are ignored, as with "  plan ". Both texts must match the same
    // document: POWER LAYOUT is X-11, which does not end in X-1, so the last case finds nothing.
    const std::tuple<DocumentCriteria, std::string> cases[] = {
        {{"", "", Match::Starts, "plan", Match::Ends}, "AB/X-1"},
        {{"", "-1", Match::Ends, "", Match::Starts}, "AB/X-1"},
        {{"", "X-1", Match::Ends, "", Match::Starts}, "AB/X-1"},
        {{"", "2", Match::Ends, "  plan ", Match::Contains}, "AB/X-2"},
        {{"", "", Match::Starts, "schedule", Match::Contains}, "ABC/X-1"},
        {{"ENG", "1", Match::Contains, "", Match::Starts}, "ENG/X-11"},
        {{"AB", "", Match::Starts, "schedule", Match::Contains}, "none"},
        {{"", "X-1 ", Match::Ends, "POWER", Match::Starts}, "none"},
    };
    for (const auto& [criteria, expected] : cases) {
        row.first();
        EXPECT_EQ(searchFromFirst(row, criteria) ? at(row) : "none", expected)
            << criteria.number << criteria.title;
    }
}

TEST_F(DocumentSearchTest, SearchingFromTheCurrentDocumentStepsThroughTheMatches) {
    const auto steps = [&](const DocumentCriteria& criteria, std::string_view start, int count) {
        // The start is an index key, the originator filled to eight characters and then the
        // number. "ENG     X-1" lands on X-11, the first key that begins so, and the first step
        // therefore reaches X-12.
        row.seek(std::string(start));
        std::vector<std::string> reached;
        for (int step = 0; step < count; ++step)
            reached.push_back(searchFromCurrent(row, criteria) ? at(row) : "none:" + at(row));
        // A failed step also reports the cursor's place, to show that it was put back.
        return reached;
    };
    using testing::ElementsAre;
    // No originator: every document in turn, then nothing, and the row goes back.
    EXPECT_THAT(steps({"", "X", Match::Starts, "", Match::Starts}, "ENG     X-1", 3),
                ElementsAre("ENG/X-12", "none:ENG/X-12", "none:ENG/X-12"));
    // An originator whose last document matches starts again at its first match.
    EXPECT_THAT(steps({"ENG", "", Match::Starts, "", Match::Starts}, "AB", 3),
                ElementsAre("ENG/X-11", "ENG/X-12", "ENG/X-11"));
    // A last match followed by documents of the originator that do not match is the end.
    EXPECT_THAT(steps({"AB", "X-1", Match::Starts, "", Match::Starts}, "AB      X-1", 1),
                ElementsAre("none:AB/X-1"));
    // "AB" never reaches the documents of "ABC".
    EXPECT_THAT(steps({"AB", "", Match::Starts, "schedule", Match::Contains}, "ABC", 1),
                ElementsAre("none:ABC/X-1"));
}

TEST_F(DocumentSearchTest, AnEmptyRegisterFindsNothing) {
    for (table::Cursor& document : db().popin().rows())
        document.remove();
    // With no rows to stand on, the searches answer false and do not throw.
    EXPECT_FALSE(findByNumber(row, "AB", ""));
    EXPECT_FALSE(searchFromFirst(row, {}));
    EXPECT_FALSE(searchFromCurrent(row, {}));
}

} // namespace
} // namespace korlith::documents
