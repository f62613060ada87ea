#pragma once

#include "platform/table/storage/leaf.h"

#include <unordered_map>

namespace korlith::table::storage {

/// Every page of an index file that is not a leaf, by its offset: the branches of all its trees, read in one
/// pass over the file.
using Branches = std::unordered_map<PageOffset, PageBytes>;

/// One B+ tree of an index file. Whatever the file holds, every operation ends, at worst in an Error.
/// A search checks each page that it meets, once until the page changes: a page that cannot be right, or
/// that does not fit where its parent or its sibling puts it, is an Error rather than a short order.
class Tree {
public:
    /// `header` is where the file keeps the offset of the root.
    Tree(CachedFile& file, PageOffset header, size_t keyLength);

    size_t keyLength() const { return keyLength_; }
    PageOffset root() const;
    void setRoot(PageOffset page);

    /// The nearest entry on that side of the target. An entry that equals it lies forward.
    bool find(Target target, Direction direction, Position& position) const;
    /// Moves a position that was found since the tree last changed.
    bool step(Position& position, Direction direction) const;
    bool contains(Target entry) const;
    /// Entries from the first to the last, both included.
    using Span = std::pair<Target, Target>;
    /// Brings into the cache the pages that walks through these spans of entries will read, in few reads:
    /// level by level, so that all the pages of a level are known before any is read, and those that lie
    /// close together come in one read. It judges no page; the searches that follow do.
    void readAhead(std::span<const Span> spans) const;
    /// Visits every entry in order. The visitor may use the cache.
    void visit(const std::function<void(const Position&)>& visitor) const;

    void insert(Target entry);
    /// Inserts entries given in rising order, more quickly than one by one: each goes down from where the
    /// way to it parts from the way to the one before.
    void insertInOrder(std::span<const Target> entries);
    /// Erases and inserts entries, each list given in rising order, those of each leaf at once; damage when
    /// one to be erased is missing.
    void changeInOrder(std::span<const Target> erased, std::span<const Target> added);

    /// An Error unless the pages form a tree with true branch keys and sibling links, and the entries rise
    /// and fill the leaves as they say. Visits every entry, leaf by leaf in the order of the file rather than
    /// of the keys: the branches come from `branches` and the leaves are read in long runs, so that a tree
    /// whose pages lie all over a file larger than the cache costs few reads.
    void survey(const Branches& branches, const std::function<void(const Entry&)>& visitor) const;
    /// For when the file has changed behind the tree's back.
    void forgetChecks();

private:
    /// A branch passed on the way down, and the child taken.
    struct Turn {
        PageOffset branch;
        size_t index;
    };
    using Path = std::vector<Turn>;
    /// What a page should hold, which may be nothing, or too much for it.
    struct Contents {
        PageOffset page;
        bool isLeaf;
        std::vector<Entry> entries;
        /// Known to need more than one page.
        bool isOverfull = false;
    };
    /// A page that has passed its checks.
    struct Checked {
        Entry last;
        bool isRoot;
    };

    /// The target cut to the order's key length, as a search takes it.
    Target fitted(Target target) const;
    const char* view(PageOffset page) const;
    char* change(PageOffset page);
    Leaf leafAt(PageOffset page) const { return {view(page), keyLength_, file_}; }
    PageOffset descend(Target target, Path* path) const;
    /// The same from a page at that depth.
    PageOffset descendFrom(PageOffset page, size_t depth, Target target, Path* path) const;
    /// Answers whether the way down is still good for the next entry.
    bool insertOnPath(Path& path, PageOffset page, Target entry);
    std::optional<Turn> boundOf(const Path& path) const;
    /// How many of the entries, the first of which belongs in the leaf at the end of the path, belong there.
    size_t entriesForLeaf(const Path& path, std::span<const Target> entries) const;
    /// How many of the entries, from the first, lie within the bound of a leaf: all of them without one.
    size_t entriesWithin(const std::optional<Turn>& bound, std::span<const Target> entries) const;
    /// Takes the erased entries out of the page and puts the added ones in, all at once; both lists rise and
    /// belong there.
    void merge(Path path, PageOffset page, std::span<const Target> erased, std::span<const Target> added);
    bool enterSibling(PageOffset leaf, Direction direction, Position& position) const;
    /// Checks the page unless it has passed since it last changed, and answers its last entry.
    const Entry& checked(PageOffset page, bool isRoot) const;
    /// An Error unless the leaf reached by a search is of the depth and kind its way down says.
    void checkDepth(const char* page, size_t depth) const;
    /// An Error unless the first leaf has nothing before it and the last nothing after it.
    void checkEdges(const char* leaf, bool isFirst, bool isLast) const;
    /// The first or the last leaf.
    PageOffset edge(Direction direction) const;

    void rewrite(Path path, Contents contents, bool growsAtEnd);
    std::vector<Entry> store(const Contents& contents, bool growsAtEnd);
    void link(PageOffset left, PageOffset right);
    PageOffset allocate(bool asEmptyLeaf = true);
    void release(PageOffset page);

    /// A page's siblings must be its neighbours in its level, and only the root may be marked as one.
    void checkLinks(const std::vector<PageOffset>& level, size_t index, const char* page, bool isRoot) const;
    /// Checks a level of leaves, which `survey()` has reached, and visits their entries.
    void surveyLeaves(const std::vector<PageOffset>& level, const std::vector<Entry>& expected,
                      const std::function<void(const Entry&)>& visitor) const;

    CachedFile& file_;
    PageOffset header_;
    size_t keyLength_;
    mutable std::unordered_map<PageOffset, Checked> checked_;
    /// Where the leaves lie, once a search has found one.
    mutable std::optional<size_t> leafDepth_;
    /// Lists of entries kept for the next change, so that their keys need no new memory.
    std::vector<Entry> leafEntries_, branchEntries_;
};

} // namespace korlith::table::storage
