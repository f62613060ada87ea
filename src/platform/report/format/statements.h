#pragma once

#include "platform/os/file_system.h"
#include "platform/report/format/scanner.h"

namespace korlith::report {

/// A line of a layout, with the lines indented under it.
struct Statement {
    std::string text;
    Place place;
    std::vector<Statement> children;
};

/// The statements of the layout `name` in the file `path`, with every `use` and `repeat` written out.
std::vector<Statement> readStatements(const os::FileSystem& files, const std::string& name,
                                      const std::string& path, std::string_view fragmentFolder);

} // namespace korlith::report
