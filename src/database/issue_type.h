#pragma once

#include "database/database.h"

namespace korlith {

/// What one recipient gets of one revision.
struct Copies {
    /// Full-size copies; negative when the original is sent.
    int64_t fsCopies = 0;
    std::string fullSize;
    /// Reduced copies, and their size.
    int64_t sdCopies = 0;
    std::string shotDown;

    /// Those of a row in the layout of POPIS.
    static Copies of(const table::Record& line);
};

enum class IssueTypeForm {
    Free,
    /// Exactly 13 characters.
    Fixed,
};

/// The copies in words: "2xA1 & 1xA3", or "Or@A1" for the original.
std::string issueType(const Copies& copies, IssueTypeForm form = IssueTypeForm::Free);
/// The same, but "(Blind)" when the reason for issue `drgRese` is marked so.
std::string issueType(const Database& db, const Copies& copies, std::string_view drgRese,
                      IssueTypeForm form = IssueTypeForm::Free);

} // namespace korlith
