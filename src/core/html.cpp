/*
 * Turns stored text into HTML and gathers it into a page. HtmlPage only joins strings and escapes
 * nothing, titles included, so stored values go through htmlEscape() or htmlPrint() first.
 * htmlAddr() shows the pattern: it looks up a company, escapes each field and adds it as a line.
 */
#include "core/html.h"

#include "database/company_lookups.h"
#include "database/text_helpers.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

/// How long a memo line may be before it is folded.
constexpr size_t longestMemoLine = 280;

} // namespace

// Works in a single pass, so the ampersands it writes are not escaped again: "<" becomes "&lt;"
// and not "&amp;lt;". Both kinds of quote are replaced, as attributes may stand in either.
std::string htmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char letter : text) {
        switch (letter) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += letter;
        }
    }
    return escaped;
}

std::vector<std::string> memoLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string& whole : splitLines(text)) {
        std::string_view line = whole;
        // Folded at the last blank within the width, where there is one; a longer word is cut.
        while (line.size() > longestMemoLine) {
            // One character more than the width is searched, so a blank just after the 280th still
            // gives a full line. A blank at position 0 counts as none, since folding there would
            // yield an empty line.
            const size_t blank = line.substr(0, longestMemoLine + 1).find_last_of(' ');
            if (blank == std::string_view::npos || blank == 0) {
                lines.emplace_back(line.substr(0, longestMemoLine));
                line.remove_prefix(longestMemoLine);
            } else {
                lines.emplace_back(line.substr(0, blank));
                // The blank at the fold is dropped: 300 characters with the last blank at position
                // 270 become lines of 270 and 29.
                line.remove_prefix(blank + 1);
            }
        }
        lines.emplace_back(line);
    }
    return lines;
}

std::string htmlPrint(std::string_view memo) {
    // Decoded first, so that a memo stored escaped is not escaped twice, and folded before
    // escaping, so that no entity such as "&amp;" is cut in two.
    std::vector<std::string> lines = memoLines(uncodeText(memo));
    for (std::string& line : lines)
        line = htmlEscape(line);
    return join(lines, "<br>");
}

HtmlPage& HtmlPage::line(std::string_view html) {
    text_ += CRLF;
    text_ += html;
    return *this;
}

HtmlPage& HtmlPage::begin(std::string_view title) {
    return line("<BASEFONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>")
        .line("<HTML>")
        .line("<HEAD>")
        .line("<TITLE>")
        .line(title)
        .line("</TITLE>")
        .line("</HEAD>")
        .line("<BODY>");
}

HtmlPage& HtmlPage::add(std::string_view html) {
    text_ += html;
    return *this;
}

std::string htmlAddr(HtmlPage& page, const Database& db, std::string_view nameRef, bool withEmail) {
    // An unknown company writes nothing and answers an empty string.
    const table::Cursor company = findCompany(db, nameRef);
    if (!company)
        return {};
    for (const table::TextField& field : {POPNM::DESC, POPNM::ADDRESS1, POPNM::ADDRESS2, POPNM::ADDRESS3,
                                          POPNM::ADDRESS4, POPNM::ADDRESS5, POPNM::POSTCODE})
        if (!isBlank(company[field]))
            page.line(htmlEscape(company[field]) + "<br>");
    // The empty answer tells the caller that no e-mail address was written.
    if (!withEmail || isBlank(company[POPNM::EMAIL]))
        return {};
    page.line("<br>").line(htmlEscape(company[POPNM::EMAIL]) + "<br>");
    return company.trimmed(POPNM::EMAIL);
}

} // namespace korlith
