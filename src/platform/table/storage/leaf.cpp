/*
 * Packs sorted keys into the leaf pages of an index tree, and reads, searches, checks and extends
 * such pages. Entries grow from the front of a page and key bytes from its end, with the free
 * space between them. An entry holds a row number, the count of bytes shared with the key before
 * and the count of trailing blanks; only the bytes between those are stored. A key therefore has
 * to be worked out from earlier entries, and the methods carry along keyStart, the place where the
 * current key's bytes begin. LeafPacker fills an empty page in order, while Leaf works on an
 * existing one.
 */
#include "platform/table/storage/leaf.h"

namespace korlith::table::storage {
namespace {

constexpr size_t freeBytesAt = 12, rowMaskAt = 14, sharedMaskAt = 18, trailingMaskAt = 19;
constexpr size_t rowBitsAt = 20, sharedBitsAt = 21, trailingBitsAt = 22, entrySizeAt = 23, firstEntryAt = 24;

// `bits` must be below 64, or the shift is undefined. isPossible() therefore limits countBits_
// before it asks for the mask.
constexpr uint64_t maskOf(unsigned bits) {
    return (uint64_t{1} << bits) - 1;
}

size_t lengthWithoutBlanks(std::string_view key) {
    constexpr uint64_t eightBlanks = 0x2020202020202020;
    size_t length = key.size();
    // Eight blanks are taken at a time, and the loop below finishes the rest. A key of blanks
    // alone has length 0.
    while (length >= 8 && getLittle<uint64_t>(key.data() + length - 8) == eightBlanks)
        length -= 8;
    while (length > 0 && key[length - 1] == ' ')
        --length;
    return length;
}

size_t commonLength(const char* a, const char* b, size_t limit) {
    size_t length = 0;
    while (length + 8 <= limit && getLittle<uint64_t>(a + length) == getLittle<uint64_t>(b + length))
        length += 8;
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

/// `previous` comes without its trailing blanks: other readers would take those for zeros if shared.
LeafEntry compress(Target entry, std::string_view previous) {
    const size_t length = lengthWithoutBlanks(entry.key);
    // After ABC, the key ABCD shares 3 of its 4 bytes and stores one. A key equal to the one
    // before shares its whole length and stores nothing.
    return {entry.row, commonLength(entry.key.data(), previous.data(), std::min(length, previous.size())),
            length};
}

/// Stores a key's own bytes so that they end at `keyStart`, and moves that to their beginning.
void storeKey(char* page, size_t& keyStart, std::string_view key, const LeafEntry& entry) {
    keyStart -= entry.storedSize();
    key.copy(page + keyStart, entry.storedSize(), entry.shared);
}

void setCounts(char* page, size_t entries, size_t freeBytes) {
    putLittle<uint16_t>(page + countAt, entries);
    putLittle<uint16_t>(page + freeBytesAt, freeBytes);
}

} // namespace

LeafFormat::LeafFormat(size_t keyLength, RowNumber highestRow)
    : keyLength_(keyLength), countBits_(std::bit_width(keyLength)) {
    // Rounded up to whole bytes, and at least 3. For keys of 10 bytes and rows up to 1000 this is
    // (10 + 2 * 4 + 7) / 8 = 3.
    entrySize_ = std::max<size_t>(3, (std::bit_width(highestRow) + 2 * countBits_ + 7) / 8);
    // Bits left over by the rounding go to the row number: in that example 24 - 8 = 16, so rows up
    // to 65535 fit later without a new format.
    rowBits_ = std::min<unsigned>(32, entrySize_ * 8 - 2 * countBits_);
}

LeafFormat::LeafFormat(const char* page, size_t keyLength)
    : keyLength_(keyLength), rowBits_(getByte(page + rowBitsAt)), countBits_(getByte(page + sharedBitsAt)),
      entrySize_(getByte(page + entrySizeAt)) {}

bool LeafFormat::isPossible() const {
    // These values may come from a page, so they are tested before use. An entry may not exceed 8
    // bytes, because get() and put() handle it as one 64-bit number.
    return rowBits_ <= 32 && countBits_ <= 8 && keyLength_ <= maskOf(countBits_) && entrySize_ <= 8 &&
           rowBits_ + 2 * countBits_ <= entrySize_ * 8;
}

void LeafFormat::describeIn(char* page) const {
    putLittle<uint32_t>(page + rowMaskAt, maskOf(rowBits_));
    page[sharedMaskAt] = page[trailingMaskAt] = static_cast<char>(maskOf(countBits_));
    page[rowBitsAt] = static_cast<char>(rowBits_);
    page[sharedBitsAt] = page[trailingBitsAt] = static_cast<char>(countBits_);
    page[entrySizeAt] = static_cast<char>(entrySize_);
}

inline LeafEntry LeafFormat::get(const char* page, size_t index) const {
    // The eight bytes that end with the entry always lie within the page.
    const char* end = page + firstEntryAt + (index + 1) * entrySize_;
    // Shifts out the bytes that stand before the entry; for 3-byte entries that is 40 bits. The
    // row number is lowest, the shared count above it and the trailing blanks on top.
    const uint64_t bits = getLittle<uint64_t>(end - 8) >> (64 - entrySize_ * 8);
    const uint64_t counts = bits >> rowBits_;
    return {static_cast<RowNumber>(bits & maskOf(rowBits_)), counts & maskOf(countBits_),
            keyLength_ - (counts >> countBits_ & maskOf(countBits_))};
}

void LeafFormat::put(char* page, size_t index, const LeafEntry& entry) const {
    const uint64_t counts = (keyLength_ - entry.length) << countBits_ | entry.shared;
    const uint64_t bits = counts << rowBits_ | entry.row;
    std::memcpy(page + firstEntryAt + index * entrySize_, &bits, entrySize_);
}

// Refers to the page and the file without owning them. The count and the end of the entries are
// taken once, so after the page changes a new Leaf is needed.
Leaf::Leaf(const char* page, size_t keyLength, const CachedFile& file)
    : page_(page), file_(file), format_(page, keyLength), count_(entryCount(page)),
      endOfEntries_(firstEntryAt + count_ * format_.entrySize()) {
    if (!isLeaf(page) || !format_.isPossible() || endOfEntries_ > pageSize)
        file.damaged("a page of keys cannot be read");
}

// Must be called for the entries in turn from index 0, with keyStart beginning at pageSize, since
// each key ends where the one before begins. The test keeps the key bytes from running into the
// entries.
inline LeafEntry Leaf::entryAt(size_t index, size_t& keyStart) const {
    const LeafEntry entry = format_.get(page_, index);
    if (entry.length > format_.keyLength() || entry.shared > entry.length ||
        endOfEntries_ + entry.storedSize() > keyStart)
        file_.damaged("a key cannot be read");
    keyStart -= entry.storedSize();
    return entry;
}

// Finds the first entry that is not less than the target, by key and then by row, without
// rebuilding keys. keyStartBefore receives where the key before that entry begins, which insert()
// needs.
size_t Leaf::countBefore(Target target, size_t* keyStartBefore) const {
    const std::string_view sought = target.key;
    size_t keyStart = pageSize;
    // How far the last key compared agrees with the one sought. A key that shares more with it is less too.
    size_t agreed = 0;
    for (size_t index = 0; index < count_; ++index) {
        if (keyStartBefore)
            *keyStartBefore = keyStart;
        const LeafEntry entry = entryAt(index, keyStart);
        // Seeking CAT among CAB, CAD, CADDY, CAT: CAB and CAD agree in 2 bytes and are less. CADDY
        // shares 3 with CAD, hence also the byte that made CAD less, and is skipped. CAT shares 2,
        // is compared from there and agrees in full.
        if (entry.shared > agreed && agreed < sought.size())
            continue;
        const auto byteAt = [&](size_t at) {
            // Bytes behind the stored length are the trailing blanks left out. Positions below
            // entry.shared are not asked for, because the comparison starts there.
            return at < entry.length ? page_[keyStart + at - entry.shared] : ' ';
        };
        agreed = std::min(entry.shared, sought.size());
        while (agreed < sought.size() && byteAt(agreed) == sought[agreed])
            ++agreed;
        // When the whole sought text agrees, the row number decides, so equal keys stand in row
        // order. The comparison of bytes is unsigned, which puts those above 127 after the
        // letters.
        if (agreed == sought.size() ? entry.row >= target.row
                                    : std::char_traits<char>::lt(sought[agreed], byteAt(agreed)))
            return index;
    }
    if (keyStartBefore)
        *keyStartBefore = keyStart;
    return count_;
}

void Leaf::load(size_t index, Position& position) const {
    if (index >= count_)
        file_.damaged("a page lacks a key");
    size_t keyStart = pageSize;
    // The place of a key's bytes follows from the sizes of all keys up to it, so the walk starts
    // at the first.
    for (size_t at = 0; at <= index; ++at)
        entryAt(at, keyStart);
    loadAt(index, keyStart, position);
}

void Leaf::loadAt(size_t index, size_t keyStart, Position& position) const {
    LeafEntry entry = format_.get(page_, index);
    position.row = entry.row;
    position.index = index;
    position.keyStart = keyStart;
    position.key.assign(format_.keyLength(), ' ');

    // The key is put together from its end, each earlier entry giving what the later ones share with it.
    for (size_t missing = entry.length;; entry = format_.get(page_, --index)) {
        if (entry.shared < missing) {
            // With CAB, CAD and CADDY stored as CAB, D and DY, loading the third takes DY, then D
            // from the second, then CA from the first. An entry shorter than what is missing
            // leaves the blanks that the key was filled with.
            const size_t size = std::min(missing, entry.length) - entry.shared;
            std::memcpy(&position.key[entry.shared], page_ + keyStart, size);
            missing = entry.shared;
        }
        if (missing == 0 || index == 0)
            return;
        keyStart += entry.storedSize();
    }
}

// `position` must hold the entry just before, and there must be a next one. The shared bytes stay
// as they are in position.key; the rest is overwritten and padded with blanks.
void Leaf::loadNext(Position& position) const {
    const LeafEntry entry = entryAt(++position.index, position.keyStart);
    position.row = entry.row;
    copyPadded({page_ + position.keyStart, entry.storedSize()},
               std::span(position.key).subspan(entry.shared));
}

std::vector<Entry> Leaf::entries() const {
    std::vector<Entry> entries;
    this->entries(entries);
    return entries;
}

void Leaf::entries(std::vector<Entry>& into) const {
    // Leaves room for one entry more, so that adding one does not move the others. Elements
    // already in the vector are reused.
    into.reserve(count_ + 1);
    into.resize(count_);
    Position position;
    for (size_t index = 0; index < count_; ++index) {
        index == 0 ? load(0, position) : loadNext(position);
        into[index].key.assign(position.key);
        into[index].row = position.row;
        into[index].child = noPage;
    }
}

Entry Leaf::check() const {
    Position position, previous;
    for (size_t index = 0; index < count_; ++index) {
        index == 0 ? load(0, position) : loadNext(position);
        // Equal keys are allowed if their rows ascend; the same key and row twice counts as
        // damage. The last entry is returned, with an empty key when the page has none.
        if (index > 0 && std::tie(position.key, position.row) <= std::tie(previous.key, previous.row))
            file_.damaged("its keys are out of order");
        previous.key.assign(position.key);
        previous.row = position.row;
    }
    checkSpace();
    return {std::move(position.key), position.row};
}

void Leaf::checkSpace() const {
    size_t keyStart = pageSize;
    for (size_t index = 0; index < count_; ++index)
        entryAt(index, keyStart);
    checkEnd(keyStart);
}

void Leaf::checkEnd(size_t lowestKey) const {
    // Entries, free space and keys must fill the page exactly, for insert() and later readers rely
    // on the stored free count.
    if (lowestKey != endOfEntries_ + getLittle<uint16_t>(page_ + freeBytesAt))
        file_.damaged("a page miscounts its keys");
}

// Adds one entry in place, or returns false with the page untouched when it cannot. `page` is the
// writable form of the page this Leaf was made from, and `place` comes from countBefore().
bool Leaf::insert(char* page, Place place, Target entry) const {
    const size_t index = place.index;
    // The first place is refused because the new key is built against the one before it.
    if (index == 0 || !format_.holds(entry.row))
        return false;
    Position neighbour;
    loadAt(index - 1, place.keyStartBefore, neighbour);
    size_t keyStart = neighbour.keyStart;
    const LeafEntry added = compress(entry, {neighbour.key.data(), lengthWithoutBlanks(neighbour.key)});

    // The following entry is stored anew, against the added key; the keys after it only move down.
    std::optional<LeafEntry> following;
    if (index < count_) {
        loadNext(neighbour);
        // The added key now stands before the following one, so what that key shares may differ
        // and its stored bytes are worked out again.
        following = compress({neighbour.key, neighbour.row}, entry.key.substr(0, added.length));
    }
    const size_t lowestKey = endOfEntries_ + getLittle<uint16_t>(page + freeBytesAt);
    if (lowestKey > neighbour.keyStart)
        file_.damaged("a page miscounts its free space");
    // The bytes of the keys behind the following one. They share with keys that have not changed,
    // so they can move as they are.
    const size_t movedSize = neighbour.keyStart - lowestKey;
    const size_t keysSize = added.storedSize() + (following ? following->storedSize() : 0) + movedSize;
    const size_t entrySize = format_.entrySize();
    if (endOfEntries_ + entrySize + keysSize > keyStart)
        return false;

    // Must come before the keys are stored, which may overwrite the place where these bytes stood.
    std::memmove(page + keyStart - keysSize, page + lowestKey, movedSize);
    char* slot = page + firstEntryAt + index * entrySize;
    std::memmove(slot + entrySize, slot, (count_ - index) * entrySize);
    setCounts(page, count_ + 1, keyStart - keysSize - endOfEntries_ - entrySize);
    format_.put(page, index, added);
    storeKey(page, keyStart, entry.key, added);
    if (following) {
        format_.put(page, index + 1, *following);
        storeKey(page, keyStart, neighbour.key, *following);
    }
    return true;
}

LeafPacker::LeafPacker(LeafFormat format) : format_(format) {
    page_[attributesAt] = leafAttribute;
    setCounts(page_.data(), 0, pageSize - firstEntryAt);
    setSibling(page_.data(), Direction::Backward, noPage);
    setSibling(page_.data(), Direction::Forward, noPage);
    format.describeIn(page_.data());
}

// Entries must come in ascending order, with rows that the format can hold. False means that the
// page is full, with `spare` bytes kept free, and it is left as it was; the first entry is taken
// without that test.
bool LeafPacker::add(Target entry, size_t spare) {
    const LeafEntry added = compress(entry, {lastKey_.data(), lastLength_});
    const size_t endOfEntries = firstEntryAt + (count_ + 1) * format_.entrySize();
    if (count_ > 0 && endOfEntries + added.storedSize() + spare > keyStart_)
        return false;
    format_.put(page_.data(), count_++, added);
    storeKey(page_.data(), keyStart_, entry.key, added);
    // Updated with each entry, so the page is complete after every call.
    setCounts(page_.data(), count_, keyStart_ - endOfEntries);
    lastKeySize_ = entry.key.copy(lastKey_.data(), lastKey_.size());
    lastRow_ = entry.row;
    // Kept without trailing blanks, as compress() needs it for the next key.
    lastLength_ = added.length;
    return true;
}

} // namespace korlith::table::storage
