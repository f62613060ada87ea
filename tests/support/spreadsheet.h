#pragma once

#include "platform/os/file_system.h"

#include <string>
#include <vector>

namespace korlith::test {

/// A spreadsheet file as xlrd reads it.
struct Spreadsheet {
    /// 2 or 5.
    int version = 0;
    /// Cells joined by "|": a text in apostrophes, a date as yyyy-mm-dd, a number, True or False, or nothing.
    std::vector<std::string> rows;
};

Spreadsheet readSpreadsheet(const os::FileSystem& files, const std::string& path);

} // namespace korlith::test
