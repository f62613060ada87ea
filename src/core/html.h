#pragma once

#include "database/database.h"

namespace korlith {

/// A stored value as it may stand in a page, in text or in an attribute.
std::string htmlEscape(std::string_view text);
/// A memo's lines, those of over 280 characters folded at their last blank within the 280 (a longer word is
/// cut).
std::vector<std::string> memoLines(std::string_view text);
/// A memo, escaped or not, as HTML with "<br>" between its lines.
std::string htmlPrint(std::string_view memo);

/// The full-width table without borders in which every page sets out its parts.
inline constexpr char htmlTable[] = "<TABLE WIDTH='100%' BORDER='0' CELLSPACING='3'>";

/// A page being written. It begins with an empty line and ends without a line end.
class HtmlPage {
public:
    /// The opening that every page shares: the base font line, the head with its title, and the body's start.
    HtmlPage& begin(std::string_view title);
    /// Starts a new line.
    HtmlPage& line(std::string_view html);
    /// Continues the line.
    HtmlPage& add(std::string_view html);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// Writes a company's address, and with `withEmail` its e-mail address. Answers the e-mail address that it
/// wrote, plain and trimmed, for the caller to put on the clipboard.
std::string htmlAddr(HtmlPage& page, const Database& db, std::string_view nameRef, bool withEmail = false);

} // namespace korlith
