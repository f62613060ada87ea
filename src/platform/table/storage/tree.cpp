#include "platform/table/storage/tree.h"

#include <set>

namespace korlith::table::storage {
namespace {

/// Far deeper than a sound tree grows, even with two keys to a page.
constexpr size_t greatestDepth = 200;

} // namespace

struct Tree::Survey {
    std::set<PageOffset> seen;
    /// The page last met at each depth.
    std::vector<PageOffset> lastAtDepth;
    std::optional<size_t> leafDepth;
};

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

bool Tree::find(Target target, Direction direction, Position& position) const {
    if (target.key.size() > keyLength_)
        target = {target.key.substr(0, keyLength_), afterEveryRow};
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

void Tree::checkPages() const {
    Survey survey;
    checkPage(root(), 0, survey);
    for (const PageOffset last : survey.lastAtDepth) {
        if (sibling(view(last), Direction::Forward) != noPage)
            file_.damaged("a last page has a sibling");
    }
}

/// Answers the entry that the page's parent must have for it.
Entry Tree::checkPage(PageOffset page, size_t depth, Survey& survey) const {
    if (depth == greatestDepth || !survey.seen.insert(page).second)
        file_.damaged("its pages form a loop");
    if (bool(view(page)[attributesAt] & rootAttribute) != (depth == 0))
        file_.damaged("the wrong page is marked as the root");

    survey.lastAtDepth.resize(std::max(survey.lastAtDepth.size(), depth + 1), noPage);
    const PageOffset left = std::exchange(survey.lastAtDepth[depth], page);
    if (sibling(view(page), Direction::Backward) != left ||
        (left != noPage && sibling(view(left), Direction::Forward) != page))
        file_.damaged("a link between siblings is broken");

    std::vector<Entry> entries;
    if (isLeaf(view(page))) {
        entries = leafAt(page).entries();
        if (std::exchange(survey.leafDepth, depth).value_or(depth) != depth || (entries.empty() && depth > 0))
            file_.damaged("its tree is uneven");
    } else {
        entries = Branch(view(page), keyLength_, file_).entries();
        for (const Entry& entry : entries) {
            if (checkPage(entry.child, depth + 1, survey) != entry)
                file_.damaged("a branch has the wrong key for a page");
        }
    }
    return entries.empty() ? Entry{} : Entry{entries.back().key, entries.back().row, page};
}

} // namespace korlith::table::storage
