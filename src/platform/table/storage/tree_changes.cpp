#include "platform/table/storage/tree.h"

namespace korlith::table::storage {
namespace {

/// Where the file's first header keeps the first free page, and a free page the next; 0 is none.
constexpr size_t freeListAt = 4;

struct PackedPage {
    PageBytes bytes;
    Entry last;
};

std::optional<PageBytes> packOne(std::span<const Entry> entries, bool isLeaf) {
    const size_t keyLength = entries.front().key.size();
    if (!isLeaf)
        return entries.size() <= Branch::capacity(keyLength) ? std::optional(Branch::pack(entries))
                                                             : std::nullopt;
    LeafPacker packer({keyLength, std::ranges::max_element(entries, {}, &Entry::row)->row});
    for (const Entry& entry : entries) {
        if (!packer.add({entry.key, entry.row}))
            return std::nullopt;
    }
    return packer.page();
}

/// Fills each page in turn as full as it goes.
void packFull(std::span<const Entry> entries, bool isLeaf, std::vector<PackedPage>& pages) {
    const size_t keyLength = entries.front().key.size();
    if (!isLeaf) {
        const size_t capacity = std::max<size_t>(Branch::capacity(keyLength), 1);
        for (; !entries.empty(); entries = entries.subspan(std::min(capacity, entries.size()))) {
            const std::span<const Entry> page = entries.first(std::min(capacity, entries.size()));
            pages.push_back({Branch::pack(page), page.back()});
        }
        return;
    }
    const LeafFormat format(keyLength, std::ranges::max_element(entries, {}, &Entry::row)->row);
    LeafPacker packer(format);
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!packer.add({entries[index].key, entries[index].row})) {
            pages.push_back({packer.page(), entries[index - 1]});
            packer = LeafPacker(format);
            packer.add({entries[index].key, entries[index].row});
        }
    }
    pages.push_back({packer.page(), entries.back()});
}

/// Splits the entries until they fit. A tree that grows at its end leaves full pages behind.
void pack(std::span<const Entry> entries, bool isLeaf, bool growsAtEnd, std::vector<PackedPage>& pages,
          bool isOverfull = false) {
    if (const std::optional<PageBytes> page = isOverfull ? std::nullopt : packOne(entries, isLeaf)) {
        pages.push_back({*page, entries.back()});
        return;
    }
    if (growsAtEnd)
        return packFull(entries, isLeaf, pages);
    // An odd entry goes now left, now right: with two keys to a page, a fixed side would stay full for ever.
    const size_t cut = (entries.size() + std::popcount(entries[1].child) % 2) / 2;
    pack(entries.first(cut), isLeaf, false, pages);
    pack(entries.subspan(cut), isLeaf, false, pages);
}

/// Fewer entries for one leaf, or fewer than an eighth of those it has, are inserted one by one.
constexpr size_t fewestMerged = 4;
/// Entries filed in order meet pages that mostly lie near each other, for an order is built in key order.
constexpr size_t blocksReadAhead = 16;
/// The keys of changed rows, which leave their pages and go to others, meet pages further apart: on a file
/// server a read of 128 KB costs about what a round trip does.
constexpr size_t blocksReadAheadForChanges = 32;

} // namespace

void Tree::setRoot(PageOffset page) {
    forgetChecks();
    change(page)[attributesAt] |= rootAttribute;
    if (root() != page)
        putLittle<uint32_t>(file_.change(header_, 4), page);
}

char* Tree::change(PageOffset page) {
    view(page);
    checked_.erase(page);
    return file_.change(page, pageSize);
}

void Tree::insert(Target entry) {
    Path path;
    path.reserve(16);
    insertOnPath(path, descend(entry, &path), entry);
}

void Tree::insertInOrder(std::span<const Target> entries) {
    const CachedFile::ReadingAhead ahead(file_, blocksReadAhead);
    Path path;
    path.reserve(16);
    std::optional<PageOffset> leaf;
    while (!entries.empty()) {
        const Target& entry = entries.front();
        if (leaf) {
            // The entry lies at or after the one before, so it stays below every branch whose child on the
            // way holds an entry that is not before it. The way parts at the first branch where that fails.
            const auto parting = std::ranges::find_if(path, [&](const Turn& turn) {
                const Branch branch(view(turn.branch), keyLength_, file_);
                return turn.index + 1 < branch.count() && branch.endsBefore(turn.index, entry);
            });
            if (parting != path.end()) {
                const PageOffset from = parting->branch;
                const auto depth = static_cast<size_t>(parting - path.begin());
                path.erase(parting, path.end());
                leaf = descendFrom(from, depth, entry, &path);
            }
        } else {
            path.clear();
            leaf = descend(entry, &path);
        }
        const size_t count = entriesForLeaf(path, entries);
        if (count >= fewestMerged && count * 8 >= entryCount(view(*leaf))) {
            merge(std::move(path), *leaf, {}, entries.first(count));
            leaf.reset();
            entries = entries.subspan(count);
            continue;
        }
        // Until the leaf splits, the way down stays good for all of them.
        size_t inserted = 0;
        while (inserted < count) {
            if (!insertOnPath(path, *leaf, entries[inserted++])) {
                leaf.reset();
                break;
            }
        }
        entries = entries.subspan(inserted);
    }
}

/// The last turn on the way down to a leaf that has children after it: its entry is the highest that the leaf
/// may hold. None on the way to the last leaf.
std::optional<Tree::Turn> Tree::boundOf(const Path& path) const {
    const auto bound = std::ranges::find_if(path.rbegin(), path.rend(), [&](const Turn& turn) {
        return turn.index + 1 < Branch(view(turn.branch), keyLength_, file_).count();
    });
    return bound == path.rend() ? std::nullopt : std::optional(*bound);
}

size_t Tree::entriesWithin(const std::optional<Turn>& bound, std::span<const Target> entries) const {
    if (!bound)
        return entries.size();
    const Branch branch(view(bound->branch), keyLength_, file_);
    size_t count = 0;
    while (count < entries.size() && !branch.endsBefore(bound->index, entries[count]))
        ++count;
    return count;
}

size_t Tree::entriesForLeaf(const Path& path, std::span<const Target> entries) const {
    return std::max<size_t>(entriesWithin(boundOf(path), entries), 1);
}

void Tree::merge(Path path, PageOffset page, std::span<const Target> erased, std::span<const Target> added) {
    std::vector<Entry> entries = std::move(leafEntries_);
    leafAt(page).entries(entries);
    // Both rise, so one pass over the leaf finds all that go.
    auto next = erased.begin();
    std::erase_if(entries, [&](const Entry& entry) {
        if (next == erased.end() || entry.row != next->row || std::string_view(entry.key) != next->key)
            return false;
        ++next;
        return true;
    });
    if (next != erased.end())
        file_.damaged("it lacks the key of a row");
    const size_t present = entries.size();
    const bool growsAtEnd =
        !added.empty() && !boundOf(path) &&
        (present == 0 || isBefore({entries.back().key, entries.back().row}, added.back()));
    entries.resize(present + added.size());
    for (size_t index = 0; index < added.size(); ++index) {
        Entry& entry = entries[present + index];
        entry.key.assign(added[index].key);
        entry.row = added[index].row;
        entry.child = noPage;
    }
    std::inplace_merge(entries.begin(), entries.begin() + static_cast<ptrdiff_t>(present), entries.end());
    rewrite(std::move(path), {page, true, std::move(entries)}, growsAtEnd);
}

bool Tree::insertOnPath(Path& path, PageOffset page, Target entry) {
    char* bytes = change(page);
    const Leaf leaf(bytes, keyLength_, file_);
    const Leaf::Place place = leaf.placeOf(entry);
    const size_t index = place.index;
    // Only the last leaf is ever given a new last entry.
    const bool growsAtEnd = index == leaf.count();

    if (!leaf.insert(bytes, place, entry)) {
        std::vector<Entry> entries = std::move(leafEntries_);
        leaf.entries(entries);
        entries.emplace_back().key.assign(entry.key);
        entries.back().row = entry.row;
        std::rotate(entries.begin() + index, entries.end() - 1, entries.end());
        // Unless it is the first or its row needs a wider format, the entry failed for want of room.
        const bool isOverfull = index > 0 && leaf.holds(entry.row);
        rewrite(std::move(path), {page, true, std::move(entries), isOverfull}, growsAtEnd);
        return false;
    }
    if (growsAtEnd) {
        for (const Turn& turn : path)
            Branch::setKey(change(turn.branch), turn.index, entry);
    }
    return true;
}

void Tree::changeInOrder(std::span<const Target> erased, std::span<const Target> added) {
    const CachedFile::ReadingAhead ahead(file_, blocksReadAheadForChanges);
    Path path;
    path.reserve(16);
    while (!erased.empty() || !added.empty()) {
        const bool erasesFirst =
            added.empty() || (!erased.empty() && isBefore(erased.front(), added.front()));
        path.clear();
        const PageOffset page = descend(erasesFirst ? erased.front() : added.front(), &path);
        const std::optional<Turn> bound = boundOf(path);
        const std::span<const Target> gone = erased.first(entriesWithin(bound, erased));
        const std::span<const Target> come = added.first(entriesWithin(bound, added));
        // The way down was taken by the first of them, so it belongs there unless a branch is wrong.
        if (gone.empty() && come.empty())
            file_.damaged("a branch has the wrong key for a page");
        erased = erased.subspan(gone.size());
        added = added.subspan(come.size());
        merge(std::move(path), page, gone, come);
    }
}

/// Stores a page's new contents, and carries what that means for its parent up the path.
void Tree::rewrite(Path path, Contents contents, bool growsAtEnd) {
    std::vector<Entry> stored = store(contents, growsAtEnd);
    leafEntries_ = std::move(contents.entries);
    for (; !path.empty(); path.pop_back()) {
        const auto [branch, index] = path.back();
        Contents parent{branch, false, std::move(branchEntries_)};
        std::vector<Entry>& entries = parent.entries;
        Branch(view(branch), keyLength_, file_).entries(entries);
        if (index >= entries.size())
            file_.damaged("its pages form a loop");
        if (stored.size() == 1 && stored.front() == entries[index]) {
            branchEntries_ = std::move(entries);
            return;
        }
        entries.insert(entries.erase(entries.begin() + index), std::make_move_iterator(stored.begin()),
                       std::make_move_iterator(stored.end()));
        stored = store(parent, growsAtEnd);
        branchEntries_ = std::move(entries);
    }

    while (stored.size() > 1)
        stored = store({allocate(), false, std::move(stored)}, growsAtEnd);
    setRoot(stored.empty() ? allocate() : stored.front().child);
}

/// Answers the parent's entries for the pages that now stand in the page's place.
std::vector<Entry> Tree::store(const Contents& contents, bool growsAtEnd) {
    PageOffset left = sibling(view(contents.page), Direction::Backward);
    const PageOffset right = sibling(view(contents.page), Direction::Forward);
    std::vector<PackedPage> pages;
    if (contents.entries.empty())
        release(contents.page);
    else
        pack(contents.entries, contents.isLeaf, growsAtEnd, pages, contents.isOverfull);

    // The neighbours already lead to the page itself, so only new pages need them to be read.
    std::vector<Entry> stored;
    for (PackedPage& page : pages) {
        const bool isFirst = stored.empty();
        page.last.child = isFirst ? contents.page : allocate(false);
        char* bytes = change(page.last.child);
        std::ranges::copy(page.bytes, bytes);
        if (isFirst)
            setSibling(bytes, Direction::Backward, left);
        else
            link(left, page.last.child);
        left = page.last.child;
        stored.push_back(std::move(page.last));
    }
    if (left == contents.page)
        setSibling(change(left), Direction::Forward, right);
    else
        link(left, right);
    return stored;
}

void Tree::link(PageOffset left, PageOffset right) {
    if (left != noPage && sibling(view(left), Direction::Forward) != right)
        setSibling(change(left), Direction::Forward, right);
    if (right != noPage && sibling(view(right), Direction::Backward) != left)
        setSibling(change(right), Direction::Backward, left);
}

/// The page comes as an empty leaf without siblings, or, when the caller is to fill it, with anything.
PageOffset Tree::allocate(bool asEmptyLeaf) {
    auto page = getLittle<PageOffset>(view(0) + freeListAt);
    if (page == 0 || page == noPage) {
        page = static_cast<PageOffset>((file_.size() + pageSize - 1) / pageSize * pageSize);
    } else {
        if (entryCount(view(page)) != 0)
            file_.damaged("a page in use is listed as free");
        const auto next = getLittle<PageOffset>(view(page) + freeListAt);
        putLittle<PageOffset>(file_.change(freeListAt, 4), next);
    }
    checked_.erase(page);
    char* bytes = file_.change(page, pageSize);
    if (asEmptyLeaf)
        std::ranges::copy(LeafPacker({keyLength_, 0}).page(), bytes);
    return page;
}

void Tree::release(PageOffset page) {
    PageBytes freed{};
    putLittle<PageOffset>(&freed[freeListAt], getLittle<PageOffset>(view(0) + freeListAt));
    std::ranges::copy(freed, change(page));
    putLittle<PageOffset>(file_.change(freeListAt, 4), page);
}

} // namespace korlith::table::storage
