/*
 * Checks the sound codes, and the word lists that are looked up by whole word or by sound. The
 * lists are made in a scratch home through the table engine, and making them must neither touch
 * lists already there nor leave a broken one behind.
 */
#include "platform/spell/word_lists.h"

#include "platform/spell/soundex.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::spell {
namespace {

using testing::Contains;
using testing::IsEmpty;

TEST(Soundex, CodesTheClassicCases) {
    // In Ashcraft the s and the c share a code across the h and count once, giving A261; short
    // codes are filled up with zeros.
    const std::pair<const char*, const char*> cases[] = {
        {"Robert", "R163"},  {"RUPERT", "R163"},  {"Ashcraft", "A261"}, {"Tymczak", "T522"},
        {"Pfister", "P236"}, {"don't  ", "D530"}, {"a", "A000"},        {"", "0000"}};
    for (const auto& [word, code] : cases)
        EXPECT_EQ(soundex(word), code) << word;
}

class WordListsTest : public testing::Test {
protected:
    test::ScratchHome home;
    table::Engine engine{home.files};
};

TEST_F(WordListsTest, HoldBritishWordsOfEveryLength) {
    createMissingWordLists(engine, "C:\\");

    const WordLists words(engine, "C:\\");
    for (const char* word : {"colour", "CONCRETE", "Elevation", "construction", "architectural", "caf\xE9"})
        EXPECT_TRUE(words.contains(word)) << word;
    for (const char* word : {"colou", "concreet", "concretex", "electroencephalographsx"})
        EXPECT_FALSE(words.contains(word)) << word;
    // Both words code to E413, as the code is full before their endings differ.
    EXPECT_THAT(words.soundingLike("elevater"), Contains("ELEVATION"));
    EXPECT_THAT(engine.open("C:\\WORDS3.DBF").verify(), IsEmpty());
    EXPECT_EQ(home.files.list("C:\\", "WORDS*").size(), 6);
}

TEST_F(WordListsTest, AnInterruptedListIsNotLeftHalfMadeAndPresentOnesAreLeftAlone) {
    home.files.write("C:\\WORDS1.DBF", "the user's own");
    home.files.write("C:\\WORDS2.DBF", "the user's own");
    // A folder under the index's name makes the third list fail. Its table must go too, or the
    // next run would take the list for present and leave it unfinished.
    home.files.makeFolder("C:\\WORDS3.CDX");

    EXPECT_THROW(createMissingWordLists(engine, "C:\\"), Error);
    EXPECT_FALSE(home.files.fileExists("C:\\WORDS3.DBF"));

    home.files.eraseFolder("C:\\WORDS3.CDX");
    createMissingWordLists(engine, "C:\\");
    EXPECT_TRUE(engine.open("C:\\WORDS3.DBF").find({"TEXT"}, "ARCHITECTURAL"));
    EXPECT_EQ(home.files.read("C:\\WORDS1.DBF"), "the user's own");
}

} // namespace
} // namespace korlith::spell
