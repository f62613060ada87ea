#pragma once

#include "platform/table/cursor.h"

#include <vector>

namespace korlith::forms {

/// How far down its list a row stands, for a scroll bar. A short list is measured exactly. A long one is
/// judged from a sample of its rows, so the cost does not grow with the table; one whose keys are worked
/// out by a function, from the order's entries, which cost no look-ups.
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
    /// From the order's entries, for an order whose keys would cost look-ups in other tables to work out
    /// for sampled rows; deleted rows and those that a filter turns away are counted.
    void landmarkEntries(const table::Cursor& rows);

    /// In the list's order, and about evenly spread over it.
    std::vector<Landmark> landmarks_;
    int rowCount_ = 0;
};

} // namespace korlith::forms
