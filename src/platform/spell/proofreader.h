#pragma once

#include "platform/spell/word_lists.h"

#include <set>

namespace korlith::spell {

/// Goes through a text from one unknown word to the next. It passes over single letters and words with
/// digits, which in this trade are codes.
class Proofreader {
public:
    Proofreader(const WordLists& words, std::string text) : words_(words), text_(std::move(text)) {}

    /// False when no unknown word is left.
    bool findNext();
    std::string word() const { return text_.substr(start_, end_ - start_); }
    /// The word in square brackets, between the words around it, as one line.
    std::string context() const;
    /// The likeliest first, in the letter case of the word.
    std::vector<std::string> suggestions() const;

    /// The replacement is taken as it is.
    void change(std::string_view replacement);
    /// Accepts the word for the rest of the text.
    void ignore();

    const std::string& text() const { return text_; }

private:
    bool nextWord();
    bool isAccepted(const std::string& word) const;

    const WordLists& words_;
    std::string text_;
    size_t start_ = 0;
    size_t end_ = 0;
    std::set<std::string> ignored_;
};

} // namespace korlith::spell
