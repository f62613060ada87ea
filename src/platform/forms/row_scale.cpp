#include "platform/forms/row_scale.h"

#include "platform/table/table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace korlith::forms {
namespace {

constexpr int shortList = 300;
constexpr int wantedSamples = 150;
constexpr int fewestSamples = 20;
constexpr int mostTries = 1000;

} // namespace

RowScale::RowScale(const table::Cursor& rows) {
    const table::ReadBatch batch(rows.table().engine());
    if (!measure(rows, shortList) && !sample(rows))
        measure(rows, std::numeric_limits<int>::max());
}

int RowScale::positionOf(const table::Cursor& row) const {
    if (landmarks_.empty())
        return 0;
    const auto next = std::ranges::lower_bound(landmarks_, Landmark{row.key(), row.rowNumber()});
    return (next - landmarks_.begin()) * rowCount_ / std::ssize(landmarks_);
}

table::RowNumber RowScale::rowAt(int position) const {
    if (landmarks_.empty())
        return 0;
    return landmarks_[std::clamp(position, 0, rowCount_ - 1) * std::ssize(landmarks_) / rowCount_].row;
}

bool RowScale::measure(table::Cursor row, int limit) {
    landmarks_.clear();
    for (row.first(); row && std::ssize(landmarks_) < limit; row.next())
        landmarks_.push_back({row.key(), row.rowNumber()});
    rowCount_ = landmarks_.size();
    return !row;
}

bool RowScale::sample(table::Cursor row) {
    const int64_t storedRows = row.table().rowCount();
    landmarks_.clear();
    int tries = 0;
    for (; tries < mostTries && landmarks_.size() < wantedSamples; ++tries) {
        // Multiples of the golden ratio cover the table evenly however soon the sampling stops.
        const double share = std::fmod(tries * std::numbers::phi, 1.0);
        if (row.goTo(1 + static_cast<table::RowNumber>(share * storedRows)))
            landmarks_.push_back({row.key(), row.rowNumber()});
    }
    std::ranges::sort(landmarks_);
    rowCount_ = storedRows * std::ssize(landmarks_) / tries;
    return landmarks_.size() >= fewestSamples;
}

} // namespace korlith::forms
