#pragma once

#include "platform/table/engine.h"

namespace korlith::spell {

/// Teaches the engine SOUNDEX(text), which the word lists' order `SOUND` calls.
void registerSoundex(table::Engine& engine);

/// Writes into `folder` (which ends in "\") whichever of `WORDS1`, `WORDS2` and `WORDS3` it lacks. A list
/// appears complete or not at all.
void createMissingWordLists(table::Engine& engine, const std::string& folder);

/// The three word lists of a folder, open. Letter case plays no part in them.
class WordLists {
public:
    WordLists(table::Engine& engine, const std::string& folder);

    bool contains(std::string_view word) const;
    /// The words with the same Soundex code, in upper case.
    std::vector<std::string> soundingLike(std::string_view word) const;

private:
    std::vector<table::Table> lists_;
};

} // namespace korlith::spell
