/*
 * Runs the proofreader over short texts, taking the first suggestion at every stop, and compares
 * the text that results. The fixture makes the word lists before a test opens them.
 */
#include "platform/spell/proofreader.h"

#include "platform/base/text.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::spell {
namespace {

class ProofreaderTest : public testing::Test {
protected:
    ProofreaderTest() { createMissingWordLists(engine, "C:\\"); }

    test::ScratchHome home;
    table::Engine engine{home.files};
};

TEST_F(ProofreaderTest, StopsOnlyAtUnknownWordsAndOffersTheNearestInTheirCase) {
    const WordLists words(engine, "C:\\");
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"The architect's 'plan' isn't ready; don\x92t wait.", ""},
        {"GRID X, 150mm SLAB, REV P01A", ""},
        {"GROUND FLOOR ELEVATON", "GROUND FLOOR ELEVATION"},
        {"Recieved by\r\nthe enginer's office", "Received by\r\nthe engineer's office"},
        {"steel-reinforcment", "steel-reinforcement"}};
    for (const auto& [text, corrected] : cases) {
        // A case without a corrected text expects its own text back. In the others only the faulty
        // word changes: the possessive, the hyphen and the line break around it stay. A stop
        // without suggestions makes at() throw.
        Proofreader reader(words, text);
        while (reader.findNext())
            reader.change(reader.suggestions().at(0));
        EXPECT_EQ(reader.text(), *corrected ? corrected : text);
    }
}

} // namespace
} // namespace korlith::spell
