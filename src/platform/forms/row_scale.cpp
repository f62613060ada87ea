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
/// The most rows of a table whose order's entries are walked rather than its rows sampled.
constexpr int mostEntries = 100'000;

} // namespace

RowScale::RowScale(const table::Cursor& rows) {
    table::readGathered(rows.table().engine(), [&] {
        // Such an order's entries are all walked unless the list is short; its pages are read together first.
        const bool byEntries = rows.hasCostlyKeys() && rows.table().rowCount() <= mostEntries;
        if (byEntries)
            rows.readAheadEntries();
        // Whether a list is short is told by its order alone; walking its rows would read them one by one.
        if (!rows.hasMoreEntriesThan(shortList))
            measure(rows, shortList);
        else if (byEntries)
            landmarkEntries(rows);
        else if (!sample(rows) || rowCount_ <= shortList)
            measure(rows, std::numeric_limits<int>::max());
    });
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

void RowScale::landmarkEntries(const table::Cursor& rows) {
    size_t stride = 1;
    rows.visitEntries(
        [&] {
            landmarks_.clear();
            rowCount_ = 0;
            stride = 1;
        },
        [&](std::string_view key, table::RowNumber row) {
            if (rowCount_++ % stride == 0)
                landmarks_.push_back({std::string(key), row});
            // Every other is let go whenever there are twice as many as wanted.
            if (landmarks_.size() == 2 * wantedSamples) {
                for (size_t kept = 0; kept < wantedSamples; ++kept)
                    landmarks_[kept] = std::move(landmarks_[2 * kept]);
                landmarks_.resize(wantedSamples);
                stride *= 2;
            }
            return true;
        });
}

bool RowScale::sample(table::Cursor row) {
    const table::Table table = row.table();
    const int64_t storedRows = table.rowCount();
    // Multiples of the golden ratio cover the table evenly however soon the sampling stops.
    const auto rowOfTry = [&](int tries) {
        return 1 + static_cast<table::RowNumber>(std::fmod(tries * std::numbers::phi, 1.0) * storedRows);
    };
    landmarks_.clear();
    int tries = 0;
    while (tries < mostTries && landmarks_.size() < wantedSamples) {
        // The rows of as many tries as could complete the sample are read together.
        const int end = std::min<int>(mostTries, tries + wantedSamples - std::ssize(landmarks_));
        std::vector<table::RowNumber> wanted;
        for (int next = tries; next < end; ++next)
            wanted.push_back(rowOfTry(next));
        table.readAhead(wanted);
        for (; tries < end; ++tries) {
            if (row.goTo(rowOfTry(tries)))
                landmarks_.push_back({row.key(), row.rowNumber()});
        }
    }
    std::ranges::sort(landmarks_);
    rowCount_ = storedRows * std::ssize(landmarks_) / tries;
    return landmarks_.size() >= fewestSamples;
}

} // namespace korlith::forms
