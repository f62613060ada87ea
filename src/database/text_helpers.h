#pragma once

#include "platform/base/date.h"

namespace korlith {

/// The stored ("escaped") form of a memo that a user typed: CR, LF and both quotes become marks.
std::string encodeText(std::string_view text);
/// Turns the marks back; harmless on a text that was never encoded.
std::string uncodeText(std::string_view text);

/// The option buttons of the find screens, by their numbers.
enum class Match { Starts = 1, Ends = 2, Contains = 3 };
/// Whether `searched` starts with, ends with (trailing blanks aside) or contains `target`, whatever the
/// letter case. An empty target matches everything.
bool worksOut(Match option, std::string_view target, std::string_view searched);

/// The text made safe as a file name, at the same length; blanks when nothing but `replacement` is left.
std::string dosFile(std::string_view text, char replacement = '_');

/// Reads dd/mm/yyyy whatever the date order in force.
Date btod(std::string_view text);
/// The date's text; the empty text for the empty date.
std::string zDate(Date date, DateOrder order);
/// The date's text with a two-digit year.
std::string dtocb(Date date, DateOrder order);

/// The word for an action code of the transmittal import: "Accepted" for "A", and so on.
std::string accRej(std::string_view action);

} // namespace korlith
