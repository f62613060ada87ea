/*
 * Splits a line of a batch file into its command, its arguments and the unsplit rest. The steps
 * share one view, from whose front each removes what it has read, so their order matters. Words
 * are parted before %0 to %9 are filled in, which keeps an argument with blanks in one word.
 */
#include "platform/batch/command_line.h"

#include <algorithm>
#include <cctype>

namespace korlith::batch {
namespace {

constexpr char blanks[] = " \t";

void skipAny(std::string_view& text, std::string_view letters) {
    text.remove_prefix(std::min(text.find_first_not_of(letters), text.size()));
}

// Leaves the blank that ends the word in `text`. A quote that is never closed takes in the
// remainder of the line.
std::string takeWord(std::string_view& text) {
    std::string word;
    for (bool quoted = false; !text.empty(); text.remove_prefix(1)) {
        const char letter = text.front();
        if (letter == '"')
            quoted = !quoted;
        else if (quoted || (letter != ' ' && letter != '\t'))
            word += letter;
        else
            break;
    }
    return word;
}

std::string withArguments(std::string_view text, const Words& call) {
    if (call.empty())
        return std::string(text);
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const unsigned char next = at + 1 < text.size() ? text[at + 1] : '\0';
        // Takes a single digit, so %12 is argument 1 followed by a "2". A number past the end of
        // `call` gives nothing, and inserted text is not searched for "%" again.
        if (text[at] == '%' && std::isdigit(next)) {
            const size_t number = next - '0';
            result += number < call.size() ? call[number] : "";
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

} // namespace

CommandLine parseLine(std::string_view line, const Words& call) {
    CommandLine parsed;
    skipAny(line, " \t@");
    parsed.command = withArguments(takeWord(line), call);
    // The view is now empty or starts with the blank that ended the command, so "echo", two blanks
    // and "hi" keep one blank before "hi".
    parsed.rest = withArguments(line.substr(line.empty() ? 0 : 1), call);
    for (skipAny(line, blanks); !line.empty(); skipAny(line, blanks)) {
        // An argument that was not given leaves no word behind, unless it stands in quotes.
        const bool quoted = line.starts_with('"');
        std::string word = withArguments(takeWord(line), call);
        if (quoted || !word.empty())
            parsed.arguments.push_back(std::move(word));
    }
    return parsed;
}

} // namespace korlith::batch
