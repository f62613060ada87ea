#pragma once

#include "platform/table/cursor.h"

#include <vector>

namespace korlith::forms {

/// How far down its list a row stands, for a scroll bar. A short list is measured exactly. A long one is
/// judged from a sample of its rows, so the cost does not grow with the table.
class RowScale {
public:
    /// The scale of an empty list.
    RowScale() = default;
    explicit RowScale(const table::Cursor& rows);

    int rowCount() const { return rowCount_; }
    /// The number of rows before this one.
    int positionOf(const table::Cursor& row) const;
    /// The row that stands about there; 0 in an empty list.
    table::RowNumber rowAt(int position) const;

private:
    struct Landmark {
        std::string key;
        table::RowNumber row = 0;
        auto operator<=>(const Landmark&) const = default;
    };

    /// False when the list has more rows than `limit`.
    bool measure(table::Cursor row, int limit);
    /// False when too few of the table's rows belong to the list to judge by.
    bool sample(table::Cursor row);

    /// In the list's order, and about evenly spread over it.
    std::vector<Landmark> landmarks_;
    int rowCount_ = 0;
};

} // namespace korlith::forms
