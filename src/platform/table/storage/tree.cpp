#include "platform/table/storage/tree.h"

#include <numeric>
#include <unordered_set>

namespace korlith::table::storage {
namespace {

/// Far deeper than a sound tree grows, even with two keys to a page.
constexpr size_t greatestDepth = 200;
/// A survey reads at most so much at a time, and reads what lies between two leaves rather than make two
/// reads of them when it is no more than this.
constexpr size_t longestRead = 4 << 20, longestGap = 64 << 10;
/// The most pages of one level that a read ahead brings in, 8 MB of them.
constexpr size_t mostAhead = (8 << 20) / pageSize;

} // namespace

Tree::Tree(CachedFile& file, PageOffset header, size_t keyLength)
    : file_(file), header_(header), keyLength_(keyLength) {}

PageOffset Tree::root() const {
    return getLittle<uint32_t>(view(header_));
}

const char* Tree::view(PageOffset page) const {
    if (page % pageSize != 0)
        file_.damaged("a link leads to no page");
    return file_.view(page, pageSize);
}

PageOffset Tree::descend(Target target, Path* path) const {
    return descendFrom(root(), 0, target, path);
}

/// A search, which comes without a path, checks each page on its way; a change has just read them. A key lost
/// off the end of the root leaves every page below it consistent, but the leaf reached through the last
/// children then has a sibling after it. One lost off another branch shows in its parent's key for it.
PageOffset Tree::descendFrom(PageOffset page, size_t depth, Target target, Path* path) const {
    if (!path && depth == 0)
        checked(page, true);
    bool isFirst = depth == 0, isLast = depth == 0;
    for (; depth < greatestDepth; ++depth) {
        const char* bytes = view(page);
        if (!path)
            checkDepth(bytes, depth);
        if (isLeaf(bytes)) {
            if (!path)
                checkEdges(bytes, isFirst, isLast);
            return page;
        }
        const Branch branch(bytes, keyLength_, file_);
        const size_t index = branch.indexFor(target);
        isFirst = isFirst && index == 0;
        isLast = isLast && index + 1 == branch.count();
        if (path)
            path->push_back({page, index});
        const PageOffset parent = std::exchange(page, branch.child(index));
        if (!path) {
            // The check uses the cache, which may take the parent's bytes away.
            const Entry& last = checked(page, false);
            if (!Branch(view(parent), keyLength_, file_).isEntry(index, last))
                file_.damaged("a branch has the wrong key for a page");
        }
    }
    file_.damaged("its pages form a loop");
}

const Entry& Tree::checked(PageOffset page, bool isRoot) const {
    if (const auto found = checked_.find(page); found != checked_.end()) {
        if (found->second.isRoot != isRoot)
            file_.damaged("its pages form a loop");
        return found->second.last;
    }
    const char* bytes = view(page);
    if (bool(bytes[attributesAt] & rootAttribute) != isRoot)
        file_.damaged("the wrong page is marked as the root");
    Entry last = isLeaf(bytes) ? leafAt(page).check() : Branch(bytes, keyLength_, file_).check();
    if (!isRoot && last.key.empty())
        file_.damaged("a page has no keys");
    return checked_.insert_or_assign(page, Checked{std::move(last), isRoot}).first->second.last;
}

void Tree::checkDepth(const char* page, size_t depth) const {
    if (!isLeaf(page) && (!leafDepth_ || depth < *leafDepth_))
        return;
    if (leafDepth_.value_or(depth) != depth || !isLeaf(page))
        file_.damaged("its tree is uneven");
    leafDepth_ = depth;
}

void Tree::checkEdges(const char* leaf, bool isFirst, bool isLast) const {
    if ((isFirst && sibling(leaf, Direction::Backward) != noPage) ||
        (isLast && sibling(leaf, Direction::Forward) != noPage))
        file_.damaged("a branch has lost keys");
}

PageOffset Tree::edge(Direction direction) const {
    PageOffset page = root();
    for (size_t depth = 0; depth < greatestDepth; ++depth) {
        const char* bytes = view(page);
        if (isLeaf(bytes)) {
            checkEdges(bytes, direction == Direction::Backward, direction == Direction::Forward);
            return page;
        }
        const Branch branch(bytes, keyLength_, file_);
        page = branch.child(direction == Direction::Forward ? branch.count() - 1 : 0);
    }
    file_.damaged("its pages form a loop");
}

void Tree::forgetChecks() {
    checked_.clear();
    leafDepth_.reset();
}

Target Tree::fitted(Target target) const {
    // A key longer than the order's comes after every entry that begins with its first characters.
    if (target.key.size() > keyLength_)
        return {target.key.substr(0, keyLength_), afterEveryRow};
    return target;
}

bool Tree::find(Target target, Direction direction, Position& position) const {
    target = fitted(target);
    position.leaf = descend(target, nullptr);
    const Leaf leaf = leafAt(position.leaf);
    const size_t before = leaf.countBefore(target);
    if (before == (direction == Direction::Forward ? leaf.count() : 0))
        return enterSibling(position.leaf, direction, position);
    leaf.load(direction == Direction::Forward ? before : before - 1, position);
    return true;
}

bool Tree::step(Position& position, Direction direction) const {
    const Leaf leaf = leafAt(position.leaf);
    if (direction == Direction::Forward && position.index + 1 < leaf.count())
        leaf.loadNext(position);
    else if (direction == Direction::Backward && position.index > 0)
        leaf.load(position.index - 1, position);
    else {
        // A walk forward has read every key of the leaf, and the last one's bytes begin lowest.
        if (direction == Direction::Forward)
            leaf.checkEnd(position.keyStart);
        return enterSibling(position.leaf, direction, position);
    }
    return true;
}

/// A link must lead to a leaf that links back, and the walk may end only at the first or the last leaf. The
/// walk itself sees whether the keys rise, and a walk forward sees at the leaf's end whether it holds as many
/// keys as it says.
bool Tree::enterSibling(PageOffset leaf, Direction direction, Position& position) const {
    position.leaf = sibling(view(leaf), direction);
    if (position.leaf == noPage) {
        if (leaf != edge(direction))
            file_.damaged("a link between siblings is broken");
        return false;
    }
    const Direction back = direction == Direction::Forward ? Direction::Backward : Direction::Forward;
    if (sibling(view(position.leaf), back) != leaf || !isLeaf(view(position.leaf)))
        file_.damaged("a link between siblings is broken");
    const Leaf entered = leafAt(position.leaf);
    if (direction == Direction::Backward)
        entered.checkSpace();
    entered.load(direction == Direction::Forward ? 0 : entered.count() - 1, position);
    return true;
}

bool Tree::contains(Target entry) const {
    Position found;
    return find(entry, Direction::Forward, found) && found.key == entry.key && found.row == entry.row;
}

void Tree::readAhead(std::span<const Span> spans) const {
    // Each page of the level with a span that passes through it.
    std::vector<std::pair<PageOffset, size_t>> level;
    try {
        for (size_t span = 0; span < spans.size(); ++span)
            level.emplace_back(root(), span);
        for (size_t depth = 0; depth < greatestDepth && !level.empty() && level.size() <= mostAhead;
             ++depth) {
            std::vector<uint64_t> pages;
            for (const auto& [page, span] : level)
                pages.push_back(page);
            file_.gather(std::move(pages));
            std::vector<std::pair<PageOffset, size_t>> below;
            for (const auto& [page, span] : level) {
                const char* bytes = view(page);
                if (isLeaf(bytes))
                    continue;
                const Branch branch(bytes, keyLength_, file_);
                const size_t last = branch.indexFor(fitted(spans[span].second));
                for (size_t index = std::min(branch.indexFor(fitted(spans[span].first)), last); index <= last;
                     ++index)
                    below.emplace_back(branch.child(index), span);
            }
            std::ranges::sort(below);
            below.erase(std::ranges::unique(below).begin(), below.end());
            level = std::move(below);
        }
    } catch (const Damaged&) {
        // The search that meets the page tells.
    }
}

void Tree::visit(const std::function<void(const Position&)>& visitor) const {
    Position position, previous;
    for (bool found = find({}, Direction::Forward, position); found;
         found = step(position, Direction::Forward)) {
        if (std::tie(position.key, position.row) <= std::tie(previous.key, previous.row))
            file_.damaged("its keys are out of order");
        visitor(position);
        previous = position;
    }
}

void Tree::survey(const Branches& branches, const std::function<void(const Entry&)>& visitor) const {
    // The pages of each level in key order, and the entries that their parents give them.
    std::vector<PageOffset> level{root()};
    std::vector<Entry> expected;
    std::unordered_set<PageOffset> seen;
    for (size_t depth = 0; depth < greatestDepth; ++depth) {
        for (const PageOffset page : level) {
            if (page % pageSize != 0)
                file_.damaged("a link leads to no page");
            if (!seen.insert(page).second)
                file_.damaged("its pages form a loop");
        }
        if (!branches.contains(level.front()))
            return surveyLeaves(level, expected, visitor);
        std::vector<PageOffset> children;
        std::vector<Entry> entries, childEntries;
        for (size_t index = 0; index < level.size(); ++index) {
            const auto found = branches.find(level[index]);
            if (found == branches.end())
                file_.damaged("its tree is uneven");
            const char* bytes = found->second.data();
            checkLinks(level, index, bytes, depth == 0);
            const Branch branch(bytes, keyLength_, file_);
            const Entry last = branch.check();
            if (!expected.empty() &&
                std::tie(last.key, last.row) != std::tie(expected[index].key, expected[index].row))
                file_.damaged("a branch has the wrong key for a page");
            branch.entries(entries);
            for (Entry& entry : entries) {
                children.push_back(entry.child);
                childEntries.push_back(std::move(entry));
            }
        }
        level = std::move(children);
        expected = std::move(childEntries);
    }
    file_.damaged("its pages form a loop");
}

void Tree::checkLinks(const std::vector<PageOffset>& level, size_t index, const char* page,
                      bool isRoot) const {
    if (bool(page[attributesAt] & rootAttribute) != isRoot)
        file_.damaged("the wrong page is marked as the root");
    if (sibling(page, Direction::Backward) != (index > 0 ? level[index - 1] : noPage) ||
        sibling(page, Direction::Forward) != (index + 1 < level.size() ? level[index + 1] : noPage))
        file_.damaged("a link between siblings is broken");
}

void Tree::surveyLeaves(const std::vector<PageOffset>& level, const std::vector<Entry>& expected,
                        const std::function<void(const Entry&)>& visitor) const {
    std::vector<size_t> byOffset(level.size());
    std::iota(byOffset.begin(), byOffset.end(), 0);
    std::ranges::sort(byOffset, {}, [&](size_t index) { return level[index]; });
    std::vector<Entry> entries;
    for (size_t first = 0, end = 1; first < byOffset.size(); first = end++) {
        // Pages that lie close together are read in one go, with what lies between them.
        const uint64_t start = level[byOffset[first]];
        while (end < byOffset.size() && level[byOffset[end]] - level[byOffset[end - 1]] <= longestGap &&
               level[byOffset[end]] + pageSize - start <= longestRead)
            ++end;
        file_.readAhead(start, level[byOffset[end - 1]] + pageSize - start);
        for (size_t at = first; at < end; ++at) {
            const size_t index = byOffset[at];
            const char* bytes = view(level[index]);
            if (!isLeaf(bytes))
                file_.damaged("its tree is uneven");
            checkLinks(level, index, bytes, expected.empty());
            const Leaf leaf(bytes, keyLength_, file_);
            const Entry last = leaf.check();
            if (!expected.empty()) {
                if (leaf.count() == 0)
                    file_.damaged("its tree is uneven");
                if (std::tie(last.key, last.row) != std::tie(expected[index].key, expected[index].row))
                    file_.damaged("a branch has the wrong key for a page");
            }
            leaf.entries(entries);
            // The leaf before ends with the entry that its parent gives it.
            if (index > 0 && std::tie(entries.front().key, entries.front().row) <=
                                 std::tie(expected[index - 1].key, expected[index - 1].row))
                file_.damaged("its keys are out of order");
            for (const Entry& entry : entries)
                visitor(entry);
        }
    }
}

} // namespace korlith::table::storage
