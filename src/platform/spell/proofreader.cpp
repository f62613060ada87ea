/*
 * Walks through a text, looks each word up in the word lists and ranks replacements for those it
 * does not find. start_ and end_ bound the current word: nextWord moves them on, and the other
 * methods act on what lies between them, so findNext must have returned true before they are of
 * use. Lookups use the listed form, in capitals with straight apostrophes, while the text keeps
 * its own spelling.
 */
#include "platform/spell/proofreader.h"

#include "platform/base/text.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace korlith::spell {
namespace {

constexpr size_t mostSuggestions = 10;
constexpr size_t contextReach = 30;
constexpr char curlyApostrophe = '\x92';

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isLetterOrDigit(char character) {
    const std::string_view text(&character, 1);
    // A character whose two cases differ is taken for a letter.
    return isDigit(character) || upper(text) != lower(text);
}

bool isApostrophe(char character) {
    return character == '\'' || character == curlyApostrophe;
}

/// The word as the lists would hold it.
std::string listed(std::string_view word) {
    std::string result = upper(word);
    std::ranges::replace(result, curlyApostrophe, '\'');
    return result;
}

/// How many letters must be added, dropped, changed or swapped with a neighbour to make one word the other.
int editDistance(std::string_view a, std::string_view b) {
    // cost[i][j] is the distance between the first i letters of `a` and the first j of `b`, so the
    // first row and column are plain lengths.
    std::vector cost(a.size() + 1, std::vector<int>(b.size() + 1));
    std::iota(cost[0].begin(), cost[0].end(), 0);
    for (size_t i = 1; i <= a.size(); ++i) {
        cost[i][0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const int changed = cost[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cost[i][j] = std::min({changed, cost[i - 1][j] + 1, cost[i][j - 1] + 1});
            // A swap of neighbours counts once: TEH and THE are 1 apart, where two changed letters
            // would make it 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cost[i][j] = std::min(cost[i][j], cost[i - 2][j - 2] + 1);
        }
    }
    return cost[a.size()][b.size()];
}

std::string inCaseOf(const std::string& model, const std::string& word) {
    // For the candidate THE, the model TEH gives THE, Teh gives The and teh gives the.
    if (model == upper(model))
        return upper(word);
    const bool capital = model.front() == upper(model).front();
    return capital ? upper(word.substr(0, 1)) + lower(word.substr(1)) : lower(word);
}

} // namespace

bool Proofreader::findNext() {
    while (nextWord()) {
        if (!isAccepted(listed(word())))
            return true;
    }
    return false;
}

std::string Proofreader::context() const {
    // Taking the smaller value keeps the unsigned subtraction from wrapping near the beginning of
    // the text.
    const size_t from = start_ - std::min(start_, contextReach);
    const std::string line = (from > 0 ? "..." : "") + text_.substr(from, start_ - from) + "[" + word() +
                             "]" + text_.substr(end_, contextReach) +
                             (end_ + contextReach < text_.size() ? "..." : "");
    return trim(join(splitLines(line), " "));
}

std::vector<std::string> Proofreader::suggestions() const {
    const std::string unknown = listed(word());
    // Of two equally near words the longer goes first, since a dropped letter is the commonest slip.
    std::multimap<std::pair<int, ptrdiff_t>, std::string> byDistance;
    // The key sorts by distance, then by negated length: at distance 1 a word of five letters, (1,
    // -5), precedes one of four, (1, -4).
    for (const std::string& candidate : words_.soundingLike(unknown))
        byDistance.emplace(std::pair(editDistance(unknown, candidate), -std::ssize(candidate)), candidate);

    std::vector<std::string> nearest;
    for (const auto& [distance, candidate] : byDistance) {
        if (nearest.size() < mostSuggestions)
            nearest.push_back(inCaseOf(word(), candidate));
    }
    return nearest;
}

void Proofreader::change(std::string_view replacement) {
    text_.replace(start_, end_ - start_, replacement);
    // The next search starts after the replacement, so the new text is not checked itself.
    end_ = start_ + replacement.size();
}

void Proofreader::ignore() {
    ignored_.insert(listed(word()));
}

/// A word may have apostrophes inside it, but a closing "'s" is left out, to stand as a single letter.
bool Proofreader::nextWord() {
    const auto inWord = [&](size_t place) { return place < text_.size() && isLetterOrDigit(text_[place]); };
    start_ = end_;
    while (start_ < text_.size() && !inWord(start_))
        ++start_;
    end_ = start_;
    // An apostrophe belongs to the word only if a letter or digit follows, so DON'T is one word
    // but a closing quotation mark stays outside.
    while (inWord(end_) || (inWord(end_ + 1) && isApostrophe(text_[end_])))
        ++end_;
    // Of "dog's" only "dog" is the word. The next search passes the apostrophe and finds the lone
    // "s", which isAccepted lets through.
    if (listed(word()).ends_with("'S"))
        end_ -= 2;
    return start_ < end_;
}

bool Proofreader::isAccepted(const std::string& word) const {
    return word.size() == 1 || std::ranges::any_of(word, isDigit) || ignored_.contains(word) ||
           words_.contains(word);
}

} // namespace korlith::spell
