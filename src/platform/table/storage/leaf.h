#pragma once

#include "platform/table/storage/page.h"

namespace korlith::table::storage {

/// What a leaf keeps of an entry, beside the bytes of its key that remain when both ends are left out.
struct LeafEntry {
    RowNumber row;
    /// How many bytes the key shares with the one before.
    size_t shared;
    /// The key's length without its trailing blanks.
    size_t length;

    size_t storedSize() const { return length - shared; }
};

/// How a leaf packs its entries into integers.
class LeafFormat {
public:
    /// The narrowest format for such keys and rows.
    LeafFormat(size_t keyLength, RowNumber highestRow);
    /// The format that a page says it has.
    LeafFormat(const char* page, size_t keyLength);

    size_t keyLength() const { return keyLength_; }
    size_t entrySize() const { return entrySize_; }
    bool isPossible() const;
    bool holds(RowNumber row) const { return uint64_t{row} >> rowBits_ == 0; }

    void describeIn(char* page) const;
    /// The counts are as stored, and may be impossible.
    LeafEntry get(const char* page, size_t index) const;
    void put(char* page, size_t index, const LeafEntry& entry) const;

private:
    size_t keyLength_;
    unsigned rowBits_;
    unsigned countBits_;
    size_t entrySize_;
};

/// A view of a leaf page.
class Leaf {
public:
    Leaf(const char* page, size_t keyLength, const CachedFile& file);

    size_t count() const { return count_; }
    /// Whether the leaf's format can hold the row number.
    bool holds(RowNumber row) const { return format_.holds(row); }
    /// How many entries lie before the target.
    size_t countBefore(Target target) const { return countBefore(target, nullptr); }
    /// Where an entry goes: its index, and where the stored bytes of the entry before it begin.
    struct Place {
        size_t index;
        size_t keyStartBefore;
    };
    Place placeOf(Target target) const {
        Place place{};
        place.index = countBefore(target, &place.keyStartBefore);
        return place;
    }
    void load(size_t index, Position& position) const;
    /// Moves a position in this leaf on by one entry.
    void loadNext(Position& position) const;
    std::vector<Entry> entries() const;
    /// The same, into a list whose keys keep their memory.
    void entries(std::vector<Entry>& into) const;
    /// An Error unless the keys rise and take up the page as its count of free bytes says. Answers the last
    /// entry, or an empty one.
    Entry check() const;
    /// The second half of that, which costs less.
    void checkSpace() const;
    /// The same, at no cost, for one who has read every key and knows where the last one's bytes begin.
    void checkEnd(size_t lowestKey) const;

    /// Adds an entry to `page`, which is the page viewed; false when the page must be packed anew for it.
    bool insert(char* page, Place place, Target entry) const;

private:
    /// The same, and where the stored bytes of the last entry before the target begin.
    size_t countBefore(Target target, size_t* keyStartBefore) const;
    /// The entry, with `keyStart` moved from the previous key's bytes to its own.
    LeafEntry entryAt(size_t index, size_t& keyStart) const;
    /// Loads the entry whose stored bytes begin at `keyStart`.
    void loadAt(size_t index, size_t keyStart, Position& position) const;

    const char* page_;
    const CachedFile& file_;
    LeafFormat format_;
    size_t count_;
    size_t endOfEntries_;
};

/// Fills a leaf with entries in rising order.
class LeafPacker {
public:
    explicit LeafPacker(LeafFormat format);

    /// False when the entry would not leave `spare` bytes free. The first always fits.
    bool add(Target entry, size_t spare = 0);
    /// A page without siblings.
    const PageBytes& page() const { return page_; }
    Entry last() const { return {std::string(lastKey_.data(), lastKeySize_), lastRow_}; }

private:
    LeafFormat format_;
    PageBytes page_{};
    size_t count_ = 0;
    size_t keyStart_ = pageSize;
    /// Without the memory of a string, since packers are made for every page changed.
    std::array<char, longestKey> lastKey_;
    size_t lastKeySize_ = 0;
    RowNumber lastRow_ = 0;
    size_t lastLength_ = 0;
};

} // namespace korlith::table::storage
