/*
 * Lays out and reads the interior pages of an index tree. After a 12-byte head come entries of one
 * fixed size: the key, its row and the child's offset, both numbers big-endian. pack builds such a
 * page, and the constructor checks the count of a page that was read, on which the searches and
 * reads by index then rely.
 */
#include "platform/table/storage/page.h"

namespace korlith::table::storage {
namespace {

constexpr size_t firstEntryAt = 12;

size_t entryOffset(size_t index, size_t keyLength) {
    // The 8 bytes are the row and the child. With keys of 10 characters an entry takes 18, so
    // entry 2 begins at 12 + 36 = 48.
    return firstEntryAt + index * (keyLength + 8);
}

} // namespace

size_t Branch::capacity(size_t keyLength) {
    // Keys of 10 characters give 500 / 18 = 27 entries, and the longest, of 240, give 2.
    return (pageSize - firstEntryAt) / (keyLength + 8);
}

// The keys must share one length, and there may be no more entries than capacity allows. The
// attributes stay zero, so the page is marked neither root nor leaf.
PageBytes Branch::pack(std::span<const Entry> entries) {
    PageBytes page{};
    putLittle<uint16_t>(&page[countAt], entries.size());
    setSibling(page.data(), Direction::Backward, noPage);
    setSibling(page.data(), Direction::Forward, noPage);
    for (size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        setKey(page.data(), index, {entry.key, entry.row});
        // The child fills the last 4 bytes before the next entry: with 10-character keys, entry 0
        // has it at 30 - 4 = 26.
        putBig32(&page[entryOffset(index + 1, entry.key.size()) - 4], entry.child);
    }
    return page;
}

// Leaves the child's offset as it is, so an entry's key and row can be replaced in place.
void Branch::setKey(char* page, size_t index, Target entry) {
    char* at = page + entryOffset(index, entry.key.size());
    entry.key.copy(at, entry.key.size());
    putBig32(at + entry.key.size(), entry.row);
}

Branch::Branch(const char* page, size_t keyLength, const CachedFile& file)
    : page_(page), file_(file), keyLength_(keyLength), count_(entryCount(page)) {
    // An empty page would make count_ - 1 wrap round in indexFor, and too high a count would read
    // past the page.
    if (count_ == 0 || entryOffset(count_, keyLength) > pageSize)
        file.damaged("a page has an impossible number of keys");
}

size_t Branch::indexFor(Target target) const {
    // The last child is never ruled out, so a target beyond all entries ends there. With one key
    // and rows 5, 9 and 12, a target of row 9 gives index 1.
    size_t low = 0, high = count_ - 1;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (endsBefore(middle, target))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool Branch::endsBefore(size_t index, Target target) const {
    // The target's key must not be longer than the page's keys, or the comparison would run on
    // into the row.
    const int order = std::string_view(at(index), target.key.size()).compare(target.key);
    return order < 0 || (order == 0 && getBig32(at(index) + keyLength_) < target.row);
}

PageOffset Branch::child(size_t index) const {
    return getBig32(at(index) + keyLength_ + 4);
}

std::vector<Entry> Branch::entries() const {
    std::vector<Entry> entries;
    this->entries(entries);
    return entries;
}

void Branch::entries(std::vector<Entry>& into) const {
    into.resize(count_);
    for (size_t index = 0; index < count_; ++index) {
        into[index].key.assign(at(index), keyLength_);
        into[index].row = getBig32(at(index) + keyLength_);
        into[index].child = child(index);
    }
}

bool Branch::isEntry(size_t index, const Entry& entry) const {
    return entry.key.size() == keyLength_ && entry.key.compare(0, keyLength_, at(index), keyLength_) == 0 &&
           getBig32(at(index) + keyLength_) == entry.row;
}

Entry Branch::check() const {
    // A key followed by its big-endian row sorts as the pair does.
    for (size_t index = 1; index < count_; ++index) {
        // The 4 bytes after the key are its row, so equal keys must have rising rows, and a
        // repeated pair counts as damage.
        if (std::memcmp(at(index - 1), at(index), keyLength_ + 4) >= 0)
            file_.damaged("its keys are out of order");
    }
    const size_t last = count_ - 1;
    return {std::string(at(last), keyLength_), getBig32(at(last) + keyLength_), child(last)};
}

const char* Branch::at(size_t index) const {
    return page_ + entryOffset(index, keyLength_);
}

} // namespace korlith::table::storage
