#include "platform/table/storage/tag.h"

#include "platform/table/storage/tree_builder.h"

namespace korlith::table::storage {
namespace {

/// So many bytes of keys of a tag may wait to be filed: few enough to keep the memory they take small, many
/// enough that neighbours in key order share most of their way down the tree.
constexpr size_t mostDeferred = 1 << 20;

/// Sixteen bytes of a key, as numbers that sort as they do.
struct Slice {
    uint64_t high, low;
    auto operator<=>(const Slice&) const = default;
};

/// A waiting entry, and a slice of its key.
struct Deferred {
    Slice slice;
    uint32_t index;
};

Slice sliceOf(std::string_view key, size_t offset) {
    char bytes[sizeof(Slice)] = {};
    key.substr(offset).copy(bytes, sizeof bytes);
    return {getBig64(bytes), getBig64(bytes + 8)};
}

/// Sorts entries whose keys agree before `offset` by the rest of their keys, then by row.
void sortDeferred(std::span<Deferred> entries, size_t offset, std::string_view keys, size_t keyLength,
                  const std::vector<RowNumber>& rows) {
    if (entries.size() < 2)
        return;
    if (offset >= keyLength) {
        std::ranges::sort(entries, {}, [&](const Deferred& entry) { return rows[entry.index]; });
        return;
    }
    for (Deferred& entry : entries)
        entry.slice = sliceOf(keys.substr(entry.index * keyLength, keyLength), offset);
    std::ranges::sort(entries, {}, &Deferred::slice);
    while (!entries.empty()) {
        size_t alike = 1;
        while (alike < entries.size() && entries[alike].slice == entries.front().slice)
            ++alike;
        sortDeferred(entries.first(alike), offset + sizeof(Slice), keys, keyLength, rows);
        entries = entries.subspan(alike);
    }
}

/// The entries in key order, then by row.
std::vector<Target> sorted(std::string_view keys, const std::vector<RowNumber>& rows, size_t keyLength) {
    std::vector<Deferred> order(rows.size());
    for (size_t index = 0; index < rows.size(); ++index)
        order[index].index = static_cast<uint32_t>(index);
    sortDeferred(order, 0, keys, keyLength, rows);
    std::vector<Target> entries(rows.size());
    for (size_t place = 0; place < order.size(); ++place) {
        const size_t index = order[place].index;
        entries[place] = {keys.substr(index * keyLength, keyLength), rows[index]};
    }
    return entries;
}

/// Takes out of both the entries that one adds and the other erases: a row moved twice while its changes
/// wait, or added and moved.
void cancelOut(std::vector<Target>& added, std::vector<Target>& erased) {
    size_t keptAdded = 0, keptErased = 0;
    for (size_t a = 0, e = 0; a < added.size() || e < erased.size();) {
        if (e == erased.size() || (a < added.size() && isBefore(added[a], erased[e]))) {
            added[keptAdded++] = added[a++];
        } else if (a == added.size() || isBefore(erased[e], added[a])) {
            erased[keptErased++] = erased[e++];
        } else {
            ++a;
            ++e;
        }
    }
    added.resize(keptAdded);
    erased.resize(keptErased);
}

} // namespace

Tag::Tag(std::string name, std::string expression, Tree tree, RowFile& rows, const KeyFunctions& functions)
    : name_(std::move(name)), expressionText_(std::move(expression)), tree_(tree), rows_(rows),
      functions_(functions) {}

const KeyExpression& Tag::expression() {
    if (!expression_) {
        KeyExpression parsed(expressionText_, rows_.structure(), functions_);
        if (parsed.width() != keyLength())
            throw Error("The index order " + name_ + " does not suit " + rows_.file().path() + ".");
        expression_ = std::move(parsed);
    }
    return *expression_;
}

bool Tag::hasKnownKeys() {
    return expression_ || attempt([&] { expression(); });
}

std::string Tag::filedKey(RowNumber row) {
    if (filedKeys_.empty() && hasKnownKeys()) {
        // The rows as they are now, waiting changes included, give the keys that the tree is to have.
        std::string key = expression().keyOf(rowBytes(row));
        if (!expression().callsFunction())
            return key;
        fileDeferred();
        if (tree_.contains({key, row}))
            return key;
    }
    if (filedKeys_.empty()) {
        fileDeferred();
        std::string keys(rows_.count() * keyLength(), ' ');
        tree_.visit([&](const Position& entry) {
            if (entry.row >= 1 && entry.row <= rows_.count())
                entry.key.copy(&keys[(entry.row - 1) * keyLength()], keyLength());
        });
        filedKeys_ = std::move(keys);
    }
    return filedKeys_.substr((row - 1) * keyLength(), keyLength());
}

void Tag::add(RowNumber row, std::string_view key) {
    if (key.size() != keyLength())
        throw Error("A key of the wrong length was given for the index order " + name_ + ".");
    deferredKeys_.append(key);
    deferredRows_.push_back(row);
    if (!filedKeys_.empty())
        filedKeys_.replace((row - 1) * keyLength(), keyLength(), key);
    if (deferredKeys_.size() + erasedKeys_.size() >= mostDeferred)
        fileDeferred();
}

void Tag::fileDeferred() {
    if (deferredRows_.empty() && erasedRows_.empty())
        return;
    // Whatever happens, they wait no longer.
    struct Emptied {
        Tag& tag;
        ~Emptied() { tag.dropDeferred(); }
    } emptied{*this};
    if (deferredRows_.size() == 1 && erasedRows_.empty())
        return tree_.insert({deferredKeys_, deferredRows_.front()});
    std::vector<Target> added = sorted(deferredKeys_, deferredRows_, keyLength());
    std::vector<Target> erased = sorted(erasedKeys_, erasedRows_, keyLength());
    cancelOut(added, erased);
    if (erased.empty())
        tree_.insertInOrder(added);
    else
        tree_.changeInOrder(erased, added);
}

void Tag::forget() {
    tree_.forgetChecks();
    filedKeys_.clear();
    dropDeferred();
}

/// Keeps a little memory for the next entries, but not what a bulk write needed.
void Tag::dropDeferred() {
    if (deferredKeys_.capacity() + erasedKeys_.capacity() > mostDeferred / 16) {
        deferredKeys_ = {};
        deferredRows_ = {};
        erasedKeys_ = {};
        erasedRows_ = {};
    }
    deferredKeys_.clear();
    deferredRows_.clear();
    erasedKeys_.clear();
    erasedRows_.clear();
}

void Tag::move(RowNumber row, std::string_view from, std::string_view to) {
    if (from.size() != keyLength())
        throw Error("A key of the wrong length was given for the index order " + name_ + ".");
    erasedKeys_.append(from);
    erasedRows_.push_back(row);
    add(row, to);
}

void Tag::build(CachedFile& file) {
    forget();
    KeySorter sorter(keyLength(), rows_.count());
    if (hasKnownKeys()) {
        rows_.scan(1, rows_.count(), [&](RowNumber row, std::string_view bytes) {
            expression_->write(bytes, sorter.keyOf(row));
        });
    }
    TreeBuilder builder(file, keyLength(), rows_.count());
    sorter.sortInto(builder);
    tree_.setRoot(builder.finish());
    forget();
}

void Tag::copy(CachedFile& file, const Tree& source) {
    TreeBuilder builder(file, keyLength(), rows_.count());
    const uint64_t start = file.size();
    RowNumber copied = 0;
    const auto add = [&](const Position& entry) {
        if (entry.row >= 1 && entry.row <= rows_.count()) {
            builder.add({entry.key, entry.row});
            ++copied;
        }
    };
    if (source.keyLength() == keyLength() && attempt([&] { source.visit(add); }) && copied == rows_.count())
        return tree_.setRoot(builder.finish());
    file.endAt(start);
    build(file);
}

void Tag::verify(const Branches& branches) {
    fileDeferred();
    const RowNumber count = rows_.count();
    const size_t length = keyLength();
    std::vector<bool> filed(size_t{count} + 1);
    const auto fail = [](RowNumber row, const char* how) { throw Error("Row " + std::to_string(row) + how); };
    const bool knowsKeys = hasKnownKeys();
    // The keys filed are set beside the rows read in their stored order, a stretch of rows at a time, rather
    // than each row read where the order puts it; the pages are read in the order of the file. A table and an
    // index larger than the cache are so read once, in long runs.
    constexpr size_t stretchBytes = 64 << 20;
    const RowNumber stretch = knowsKeys ? static_cast<RowNumber>(std::max<size_t>(1, stretchBytes / length))
                                        : std::max<RowNumber>(count, 1);
    std::string keys, key(length, ' ');
    RowNumber first = 1;
    do {
        const RowNumber last = std::min<RowNumber>(count, first + stretch - 1);
        keys.assign(knowsKeys && last >= first ? size_t{last - first + 1} * length : 0, ' ');
        tree_.survey(branches, [&](const Entry& entry) {
            if (entry.row == 0 || entry.row > count)
                fail(entry.row, " has an entry too many.");
            if (entry.row < first || entry.row > last)
                return;
            if (filed[entry.row])
                fail(entry.row, " has an entry too many.");
            filed[entry.row] = true;
            if (knowsKeys)
                entry.key.copy(&keys[size_t{entry.row - first} * length], length);
        });
        if (knowsKeys) {
            rows_.scan(first, last, [&](RowNumber row, std::string_view bytes) {
                if (!filed[row])
                    fail(row, " has no entry.");
                expression().write(bytes, key.data());
                if (std::string_view(keys).substr(size_t{row - first} * length, length) != key)
                    fail(row, " is filed under the wrong key.");
            });
        }
        for (RowNumber row = first; !knowsKeys && row <= last; ++row) {
            if (!filed[row])
                fail(row, " has no entry.");
        }
        first = last + 1;
    } while (first <= count);
}

std::string Tag::rowBytes(RowNumber row) {
    std::string bytes = rows_.structure().blankBytes();
    rows_.read(row, bytes);
    return bytes;
}

} // namespace korlith::table::storage
