#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korlith::batch {

using Words = std::vector<std::string>;

/// One line of a batch file.
struct CommandLine {
    /// Empty on a blank line.
    std::string command;
    /// Parted by blanks outside double quotes, and without the quotes.
    Words arguments;
    /// All that follows the command and one blank, as written.
    std::string rest;
};

/// `call` is the batch file's own name and its arguments, for %0 to %9; each stays within one word whatever
/// it holds. With an empty `call` a "%" is a letter like any other, as the paths in a generated file need.
CommandLine parseLine(std::string_view line, const Words& call);

} // namespace korlith::batch
