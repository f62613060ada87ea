#pragma once

#include "platform/table/storage/leaf.h"

namespace korlith::table::storage {

/// Adds a whole tree to the end of an index file, from entries given in rising order.
class TreeBuilder {
public:
    TreeBuilder(CachedFile& file, size_t keyLength, RowNumber highestRow);

    void add(Target entry);
    /// Answers the root.
    PageOffset finish();

private:
    void addPage(PageBytes page, Entry last, bool endsLevel);

    CachedFile& file_;
    LeafFormat format_;
    LeafPacker leaf_;
    /// For each page so far of the level being written, its parent's entry.
    std::vector<Entry> level_;
};

/// The keys of all rows of a table, to be sorted.
class KeySorter {
public:
    KeySorter(size_t keyLength, RowNumber rowCount);

    /// Where the row's key goes; blank at first.
    char* keyOf(RowNumber row) { return &keys_[(row - 1) * stride_]; }
    void sortInto(TreeBuilder& builder);

private:
    /// Eight bytes of a row's key, as a number that sorts as they do.
    struct Item {
        uint64_t slice;
        RowNumber row;
    };

    void sort(std::span<Item> items, size_t offset);

    size_t keyLength_;
    size_t stride_;
    std::string keys_;
};

} // namespace korlith::table::storage
