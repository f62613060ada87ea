/*
 * Keeps the dictionary in three tables split by word length, creates absent ones from the words
 * built into the program, and finds words by spelling or by sound. The order TEXT serves contains,
 * and SOUND, keyed on the Soundex code, serves soundingLike. SOUND needs the function SOUNDEX, so
 * createMissingWordLists and the WordLists constructor both register it before they touch a table.
 */
#include "platform/spell/word_lists.h"

#include "platform/base/text.h"
#include "platform/spell/soundex.h"

#include <QResource>

namespace korlith::spell {
namespace {

using table::Table;

struct Layout {
    const char* name;
    size_t shortestWord;
    size_t longestWord;
};

// The lengths must rise from list to list without a gap, because contains picks the first list
// whose longest word is long enough. lists_ follows this same order.
constexpr Layout layouts[] = {{"WORDS1", 1, 8}, {"WORDS2", 9, 12}, {"WORDS3", 13, 20}};
/// At its width in the widest list.
constexpr table::TextField WORD{"WORD", 20};
constexpr table::Order TEXT{"TEXT", "WORD"};
constexpr table::Order SOUND{"SOUND", "SOUNDEX(WORD)"};

std::string builtInWords() {
    return QResource(":/words.txt").uncompressedData().toStdString();
}

void writeList(table::Engine& engine, const std::string& path, const Layout& layout,
               const std::vector<std::string>& words) {
    // The field takes its name from WORD but its width from the layout, so WORDS1 has 8 characters
    // a row, not 20.
    const Table list =
        engine.create(path, table::Structure({table::TextField(WORD.name(), layout.longestWord)}));
    table::Row row = list.blankRow();
    {
        const table::WriteLock lock(list);
        for (const std::string& word : words) {
            if (word.size() >= layout.shortestWord && word.size() <= layout.longestWord)
                list.append(row.set(WORD, word));
        }
    }
    // Added after the rows, so each order is built over the complete list.
    list.addOrder(TEXT);
    list.addOrder(SOUND);
    list.sync();
}

void createList(table::Engine& engine, const std::string& stem, const Layout& layout,
                const std::vector<std::string>& words) {
    // The list is built under a draft name, so a failure halfway leaves nothing that fileExists
    // would take for a finished list.
    const std::string draft = stem + "_NEW";
    writeList(engine, draft + ".DBF", layout, words);
    // The list counts as present once its .DBF file is, so that one goes last.
    engine.files().move(draft + ".CDX", stem + ".CDX");
    engine.files().move(draft + ".DBF", stem + ".DBF");
}

} // namespace

void registerSoundex(table::Engine& engine) {
    engine.registerFunction({"SOUNDEX", soundexWidth,
                             [](const auto&, const auto& arguments) { return soundex(arguments.at(0)); }});
}

void createMissingWordLists(table::Engine& engine, const std::string& folder) {
    registerSoundex(engine);
    std::vector<std::string> words;
    for (const Layout& layout : layouts) {
        if (engine.files().fileExists(folder + layout.name + ".DBF"))
            continue;
        // The words are unpacked for the first absent list and reused for the next; if all lists
        // are there, they are not unpacked.
        if (words.empty())
            words = split(builtInWords(), '\n');
        createList(engine, folder + layout.name, layout, words);
    }
}

WordLists::WordLists(table::Engine& engine, const std::string& folder) {
    registerSoundex(engine);
    for (const Layout& layout : layouts)
        lists_.push_back(engine.open(folder + layout.name + ".DBF"));
}

bool WordLists::contains(std::string_view word) const {
    for (size_t place = 0; place < lists_.size(); ++place) {
        // A word of 10 letters passes over WORDS1, which ends at 8, and is sought in WORDS2 alone.
        // One of more than 20 is in no list.
        if (word.size() <= layouts[place].longestWord)
            return lists_[place].cursor(TEXT).seekExact(upper(word));
    }
    return false;
}

std::vector<std::string> WordLists::soundingLike(std::string_view word) const {
    std::vector<std::string> words;
    // Every list is searched, since a misspelt word can differ in length from the right one and so
    // belong to another list.
    for (const Table& list : lists_) {
        for (const table::Cursor& row : list.rows(SOUND, soundex(word)))
            words.push_back(row.trimmed(WORD));
    }
    return words;
}

} // namespace korlith::spell
