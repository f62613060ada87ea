/*
 * Writes a tree from the bottom up: rising entries are packed into leaves appended to the file,
 * then each level of branches is made from the last entries of the pages below, until one page is
 * left. Keys not yet in order are first sorted eight bytes at a time, then fed to the same
 * builder.
 */
#include "platform/table/storage/tree_builder.h"

namespace korlith::table::storage {
namespace {

/// Left free in each leaf, so that the first new entries split none.
constexpr size_t spareLeafBytes = 40;
constexpr size_t sliceSize = 8;

} // namespace

TreeBuilder::TreeBuilder(CachedFile& file, size_t keyLength, RowNumber highestRow)
    : file_(file), format_(keyLength, highestRow), leaf_(format_) {}

void TreeBuilder::add(Target entry) {
    if (leaf_.add(entry, spareLeafBytes))
        return;
    addPage(leaf_.page(), leaf_.last(), false);
    leaf_ = LeafPacker(format_);
    leaf_.add(entry);
}

PageOffset TreeBuilder::finish() {
    addPage(leaf_.page(), leaf_.last(), true);
    const size_t capacity = Branch::capacity(format_.keyLength());
    while (level_.size() > 1) {
        // Emptied first, so that the new level's first page gets no sibling before it.
        const std::vector<Entry> children = std::exchange(level_, {});
        for (std::span<const Entry> rest = children; !rest.empty();) {
            // Leaves an eighth of a branch free: with room for 100 entries, 88 go in. The last
            // page takes what remains.
            const std::span<const Entry> entries = rest.first(std::min(rest.size(), capacity - capacity / 8));
            rest = rest.subspan(entries.size());
            addPage(Branch::pack(entries), entries.back(), rest.empty());
        }
    }
    return level_.front().child;
}

void TreeBuilder::addPage(PageBytes page, Entry last, bool endsLevel) {
    last.child = static_cast<PageOffset>(file_.size());
    setSibling(page.data(), Direction::Backward, level_.empty() ? noPage : level_.back().child);
    // A level's pages are appended back to back, so the next one's offset is known early; nothing
    // else may grow the file meanwhile.
    setSibling(page.data(), Direction::Forward, endsLevel ? noPage : last.child + pageSize);
    file_.write(last.child, {page.data(), pageSize});
    level_.push_back(std::move(last));
}

// A key of 10 bytes takes 16, so that its last slice can be read whole.
KeySorter::KeySorter(size_t keyLength, RowNumber rowCount)
    : keyLength_(keyLength), stride_((keyLength + sliceSize - 1) / sliceSize * sliceSize),
      keys_(stride_ * rowCount, ' ') {}

void KeySorter::sortInto(TreeBuilder& builder) {
    std::vector<Item> items(keys_.size() / stride_);
    for (RowNumber row = 1; row <= items.size(); ++row)
        items[row - 1].row = row;
    sort(items, 0);
    for (const Item& item : items)
        builder.add({{keyOf(item.row), keyLength_}, item.row});
}

/// Sorts items whose keys agree before `offset`, and which come in the order of their rows.
void KeySorter::sort(std::span<Item> items, size_t offset) {
    if (items.size() < 2 || offset == stride_)
        return;
    for (Item& item : items)
        item.slice = getBig64(keyOf(item.row) + offset);
    // Stable, so that rows whose keys prove equal to the end stay in row order.
    if (!std::ranges::is_sorted(items, {}, &Item::slice))
        std::ranges::stable_sort(items, {}, &Item::slice);

    while (!items.empty()) {
        size_t alike = 1;
        while (alike < items.size() && items[alike].slice == items.front().slice)
            ++alike;
        sort(items.first(alike), offset + sliceSize);
        items = items.subspan(alike);
    }
}

} // namespace korlith::table::storage
