#pragma once

#include "platform/table/cursor.h"
#include "platform/table/storage/bytes.h"
#include "platform/table/storage/cached_file.h"

#include <array>
#include <limits>

// The 512-byte pages of an index: what leaves and branches have in common, and the branches.

namespace korlith::table::storage {

using PageOffset = uint32_t;
inline constexpr size_t pageSize = 512;
inline constexpr PageOffset noPage = 0xFFFFFFFF;
inline constexpr size_t longestKey = 240;
inline constexpr RowNumber afterEveryRow = std::numeric_limits<RowNumber>::max();
using PageBytes = std::array<char, pageSize>;

inline constexpr size_t attributesAt = 0, countAt = 2, leftSiblingAt = 4, rightSiblingAt = 8;
inline constexpr char rootAttribute = 1, leafAttribute = 2;

enum class Direction { Forward, Backward };

/// A key and its row; in a branch, those of a child's last entry.
struct Entry {
    std::string key;
    RowNumber row = 0;
    PageOffset child = noPage;
    auto operator<=>(const Entry&) const = default;
};

/// A place between entries. Keys are compared over the length of `key`, so a short one with row 0 lies
/// before all that begin with it, and with `afterEveryRow` after them.
struct Target {
    std::string_view key;
    RowNumber row = 0;
};

/// The order of entries: by key, then by row.
inline bool isBefore(Target one, Target other) {
    const int order = one.key.compare(other.key);
    return order < 0 || (order == 0 && one.row < other.row);
}

/// An entry, and where it was found.
struct Position {
    std::string key;
    RowNumber row = 0;

    /// The table's revision at the time; at any other, what follows means nothing.
    uint64_t revision = 0;
    PageOffset leaf = noPage;
    size_t index = 0;
    /// Where in the leaf the stored part of the key begins.
    size_t keyStart = 0;
};

inline bool isLeaf(const char* page) {
    return page[attributesAt] & leafAttribute;
}

inline size_t entryCount(const char* page) {
    return getLittle<uint16_t>(page + countAt);
}

inline PageOffset sibling(const char* page, Direction direction) {
    return getLittle<uint32_t>(page + (direction == Direction::Forward ? rightSiblingAt : leftSiblingAt));
}

inline void setSibling(char* page, Direction direction, PageOffset offset) {
    putLittle<uint32_t>(page + (direction == Direction::Forward ? rightSiblingAt : leftSiblingAt), offset);
}

/// A view of an interior page.
class Branch {
public:
    static size_t capacity(size_t keyLength);
    /// A page without siblings.
    static PageBytes pack(std::span<const Entry> entries);
    static void setKey(char* page, size_t index, Target entry);

    Branch(const char* page, size_t keyLength, const CachedFile& file);

    /// The child that holds the first entry after the target, or else the last child.
    size_t indexFor(Target target) const;
    /// Whether the child's last entry lies before the target.
    bool endsBefore(size_t index, Target target) const;
    size_t count() const { return count_; }
    PageOffset child(size_t index) const;
    std::vector<Entry> entries() const;
    /// The same, into a list whose keys keep their memory.
    void entries(std::vector<Entry>& into) const;
    /// Whether the child's entry is that one.
    bool isEntry(size_t index, const Entry& entry) const;
    /// An Error unless the keys rise. Answers the last entry.
    Entry check() const;

private:
    const char* at(size_t index) const;

    const char* page_;
    const CachedFile& file_;
    size_t keyLength_;
    size_t count_;
};

} // namespace korlith::table::storage
