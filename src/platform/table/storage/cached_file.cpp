#include "platform/table/storage/cached_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace korlith::table::storage {
namespace {

/// The formats address files with 31 bits, and the locks lie just below that limit.
constexpr uint64_t largestFile = 0x7FF00000;
constexpr size_t fewestBlocks = 16;
/// A change that visits a large table or index in key order meets blocks all over it, and each write is a
/// round trip on a file server.
constexpr size_t longestWrite = 1 << 20;
/// In blocks: the most that one read takes ahead of a reader that reads on.
constexpr size_t longestRun = 256;
/// In blocks: the most that one read of gathered blocks spans. It reads only the blocks wanted and the
/// short gaps between them, so a longer one moves few more bytes.
constexpr size_t longestGather = 1024;
/// In blocks: the most unchanged ones that a write takes along, as cached, to join the changes on either side
/// of them. On a file server a call costs as much as some 100 KB more in it.
constexpr size_t widestBridge = 16;

} // namespace

BlockCache::BlockCache(size_t bytes) : capacity_(std::max(bytes / Block::size, fewestBlocks)) {}

bool BlockCache::isCrowdedBy(size_t changedBlocks) const {
    return changedBlocks_ > capacity_ * 3 / 4 && changedBlocks > capacity_ / 16;
}

Block& BlockCache::take() {
    if (!spare_.empty()) {
        Block& block = *spare_.back();
        spare_.pop_back();
        return block;
    }
    if (blocks_.size() < capacity_ || changedBlocks_ > blocks_.size() * 7 / 8)
        return *blocks_.emplace_back(std::make_unique_for_overwrite<Block>());
    for (;;) {
        hand_ = (hand_ + 1) % blocks_.size();
        Block& block = *blocks_[hand_];
        CachedFile::Slot& slot = block.owner->blocks_[block.number];
        if (!std::exchange(slot.recentlyUsed, false) && !block.isChanged()) {
            slot.block = nullptr;
            return block;
        }
    }
}

void BlockCache::giveBack(Block& block) {
    block.owner = nullptr;
    spare_.push_back(&block);
}

void BlockCache::shrinkToCapacity() {
    if (blocks_.size() <= capacity_)
        return;
    spare_.clear();
    size_t kept = changedBlocks_;
    std::erase_if(blocks_, [&](const std::unique_ptr<Block>& block) {
        if (!block->owner)
            return true;
        if (block->isChanged() || ++kept <= capacity_)
            return false;
        block->owner->blocks_[block->number].block = nullptr;
        return true;
    });
}

CachedFile::CachedFile(BlockCache& cache, os::File file, std::optional<uint64_t> size)
    : cache_(cache), file_(std::move(file)), size_(size) {}

CachedFile::~CachedFile() {
    clearChanges();
    for (const Slot& slot : blocks_) {
        if (slot.block)
            cache_.giveBack(*slot.block);
    }
}

Damaged::Damaged(std::string path, std::string_view how)
    : Error(path + " is damaged: " + std::string(how) + "."), path_(std::move(path)) {}

void CachedFile::damaged(std::string_view how) const {
    throw Damaged(path(), how);
}

const char* CachedFile::view(uint64_t offset, size_t size) {
    if (offset + size > this->size())
        damaged("it ends too soon");
    return &block(offset / Block::size).bytes[offset % Block::size];
}

void CachedFile::read(uint64_t offset, std::span<char> bytes) {
    // Bytes that span blocks, such as a row, come in one read where the cache lacks the first of them.
    if (const size_t first = offset / Block::size;
        !bytes.empty() && offset + bytes.size() <= size() && !isCached(first)) {
        if (const size_t last = (offset + bytes.size() - 1) / Block::size; last > first)
            load(first, last - first + 1);
    }
    while (!bytes.empty()) {
        const size_t size = std::min(bytes.size(), Block::size - offset % Block::size);
        std::memcpy(bytes.data(), view(offset, size), size);
        bytes = bytes.subspan(size);
        offset += size;
    }
}

uint64_t CachedFile::readAhead(uint64_t offset, uint64_t size) {
    const uint64_t end = std::min(offset + size, this->size());
    if (end <= offset)
        return offset;
    const size_t first = offset / Block::size;
    const size_t last = std::min<size_t>((end - 1) / Block::size, first + cache_.capacity_ / 4);
    size_t firstMissing = first, lastMissing = last;
    while (firstMissing <= last && isCached(firstMissing))
        ++firstMissing;
    while (lastMissing > firstMissing && isCached(lastMissing))
        --lastMissing;
    if (firstMissing <= last) {
        ++cache_.fileReads_;
        // Each marked as used, so that taking the next ones cannot push it out before it is read.
        loadRun(firstMissing, lastMissing - firstMissing + 1, true);
        nextInRun_ = lastMissing + 1;
    }
    return std::min<uint64_t>(end, uint64_t{last + 1} * Block::size);
}

char* CachedFile::change(uint64_t offset, size_t size) {
    if (offset + size > largestFile)
        throw Error(path() + " cannot grow any larger.");
    const uint64_t newSize = std::max(this->size(), offset + size);
    Block& changed = block(offset / Block::size);
    const auto from = static_cast<uint16_t>(offset % Block::size);
    if (!changed.isChanged()) {
        changed_.push_back(&changed);
        ++cache_.changedBlocks_;
        changed.changedFrom = from;
    }
    changed.changedFrom = std::min(changed.changedFrom, from);
    changed.changedTo = std::max(changed.changedTo, static_cast<uint16_t>(from + size));
    size_ = newSize;
    return &changed.bytes[from];
}

void CachedFile::write(uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t size = std::min(bytes.size(), Block::size - offset % Block::size);
        std::memcpy(change(offset, size), bytes.data(), size);
        bytes.remove_prefix(size);
        offset += size;
    }
}

void CachedFile::visitChanges(const std::function<void(uint64_t, std::string_view)>& visit) {
    std::vector<std::pair<uint32_t, Block*>> byNumber;
    byNumber.reserve(changed_.size());
    for (Block* block : changed_)
        byNumber.emplace_back(block->number, block);
    std::ranges::sort(byNumber);
    std::ranges::transform(byNumber, changed_.begin(), &std::pair<uint32_t, Block*>::second);
    // Changes in neighbouring blocks go out in one piece, with the unchanged bytes between them as cached;
    // where bridged, so do changes a few blocks apart, the blocks between them that the cache lacks read
    // first in one go, as they stand in the file: a change that visits an index in key order meets pages
    // all over the file, whose neighbours it never read.
    std::string run;
    std::vector<char> between;
    const auto visitRun = [&](size_t first, size_t end) {
        const Block& start = *changed_[first];
        const Block& last = *changed_[end - 1];
        const uint64_t offset = uint64_t{start.number} * Block::size + start.changedFrom;
        if (end - first == 1)
            return visit(offset,
                         {&start.bytes[start.changedFrom], size_t{start.changedTo} - start.changedFrom});
        size_t lacking = last.number, lackingTo = start.number;
        for (size_t number = start.number + 1; number < last.number; ++number) {
            if (!isCached(number)) {
                lacking = std::min(lacking, number);
                lackingTo = number;
            }
        }
        if (lacking < last.number) {
            between.resize((lackingTo - lacking + 1) * Block::size);
            const uint64_t from = uint64_t{lacking} * Block::size;
            ++cache_.fileReads_;
            const size_t read =
                from < size() ? file_.read(from, std::span(between).first(inFile(from, between.size()))) : 0;
            std::fill(between.begin() + static_cast<std::ptrdiff_t>(read), between.end(), '\0');
        }
        run.assign(&start.bytes[start.changedFrom], Block::size - start.changedFrom);
        for (size_t number = start.number + 1; number < last.number; ++number)
            run.append(isCached(number) ? blocks_[number].block->bytes
                                        : &between[(number - lacking) * Block::size],
                       Block::size);
        run.append(last.bytes, last.changedTo);
        visit(offset, run);
    };
    const auto lacksBetween = [&](size_t index) {
        for (size_t number = changed_[index - 1]->number + 1; number < changed_[index]->number; ++number) {
            if (!isCached(number))
                return true;
        }
        return false;
    };
    const size_t widestBetween = bridges_ ? widestBridge : 0;
    for (size_t first = 0, end = 1; first < changed_.size(); first = end++) {
        while (end < changed_.size() &&
               (changed_[end]->number - changed_[first]->number + 1) * Block::size <= longestWrite &&
               changed_[end]->number - changed_[end - 1]->number - 1 <= widestBetween)
            ++end;
        // Where the cache lacks blocks between one pair of changes only, two writes cost no more round trips
        // than a read and a write, and move less.
        size_t gaps = 0, split = 0;
        for (size_t index = first + 1; index < end; ++index) {
            if (lacksBetween(index)) {
                ++gaps;
                split = index;
            }
        }
        if (gaps == 1) {
            visitRun(first, split);
            visitRun(split, end);
        } else {
            visitRun(first, end);
        }
    }
}

void CachedFile::flush() {
    visitChanges([&](uint64_t offset, std::string_view bytes) { file_.write(offset, bytes); });
    clearChanges();
}

void CachedFile::forget() {
    ++generation_;
    size_.reset();
    clearChanges();
}

/// Of `size` bytes from `start`, those that lie within the file, so that a read never asks past its end.
size_t CachedFile::inFile(uint64_t start, size_t size) {
    return static_cast<size_t>(std::min<uint64_t>(size, this->size() - start));
}

os::FileIdentity CachedFile::identity() {
    if (!identity_)
        identity_ = file_.identity();
    return *identity_;
}

uint64_t CachedFile::learnSize() {
    ++cache_.fileReads_;
    const struct stat details = file_.details();
    identity_ = {details.st_dev, details.st_ino};
    const auto size = static_cast<uint64_t>(details.st_size);
    if (!firstLearnt_)
        firstLearnt_ = {size, details.st_mtim.tv_sec * 1'000'000'000 + details.st_mtim.tv_nsec};
    if (size > os::File::heldByte)
        damaged("it is too large");
    return *(size_ = size);
}

Block& CachedFile::block(size_t number) {
    if (number < blocks_.size()) {
        Slot& slot = blocks_[number];
        if (slot.block && slot.generation == generation_) {
            slot.recentlyUsed = true;
            lastUsed_ = number;
            return *slot.block;
        }
    }
    return load(number);
}

Block& CachedFile::load(size_t number, size_t atLeast) {
    // Reading on from the last block read, or from a block just used, it reads ever longer runs ahead in
    // one go, over blocks that are cached too, so that a walk through a cache with holes in it still
    // reads in long runs.
    const bool readsOn = number == nextInRun_ || (number > 0 && lastUsed_ == number - 1);
    const size_t wanted = std::max({readsOn ? std::min(run_ * 2, longestRun) : 1, ahead_, atLeast});
    size_t count = 1;
    while (count < wanted && number + count < (size() + Block::size - 1) / Block::size)
        ++count;
    run_ = count;
    nextInRun_ = number + count;
    lastUsed_ = number;

    ++cache_.fileReads_;
    const uint64_t start = uint64_t{number} * Block::size;
    if (count == 1) {
        Block& block = slotFor(number);
        const std::span<char> bytes(block.bytes, Block::size);
        const size_t read = start < size() ? file_.read(start, bytes.first(inFile(start, Block::size))) : 0;
        std::ranges::fill(bytes.subspan(read), '\0');
        blocks_[number].generation = generation_;
        return block;
    }
    loadRun(number, count);
    return *blocks_[number].block;
}

void CachedFile::loadRun(size_t first, size_t count, bool asUsed) {
    runBuffer_.resize(count * Block::size);
    const uint64_t start = uint64_t{first} * Block::size;
    const size_t read =
        start < size() ? file_.read(start, std::span(runBuffer_).first(inFile(start, runBuffer_.size()))) : 0;
    std::fill(runBuffer_.begin() + static_cast<std::ptrdiff_t>(read), runBuffer_.end(), '\0');
    // The first block comes last, so that taking the others cannot push it out. A block already cached is
    // kept, with its changes.
    for (size_t index = count; index-- > 0;) {
        if (isCached(first + index))
            continue;
        Block& block = slotFor(first + index);
        std::memcpy(block.bytes, &runBuffer_[index * Block::size], Block::size);
        blocks_[first + index].generation = generation_;
        if (asUsed)
            blocks_[first + index].recentlyUsed = true;
    }
}

void CachedFile::gather(std::vector<uint64_t> offsets) {
    const size_t blocksInFile = (size() + Block::size - 1) / Block::size;
    std::vector<size_t> wanted;
    for (const uint64_t offset : offsets) {
        if (const size_t number = offset / Block::size; number < blocksInFile && !isCached(number))
            wanted.push_back(number);
    }
    std::ranges::sort(wanted);
    const auto [end, last] = std::ranges::unique(wanted);
    wanted.erase(end, last);
    for (size_t first = 0, next = 1; first < wanted.size(); first = next++) {
        while (next < wanted.size() && wanted[next] - wanted[next - 1] <= widestGap &&
               wanted[next] - wanted[first] < longestGather)
            ++next;
        ++cache_.fileReads_;
        loadRun(wanted[first], wanted[next - 1] - wanted[first] + 1);
    }
}

bool CachedFile::isCached(size_t number) const {
    return number < blocks_.size() && blocks_[number].block && blocks_[number].generation == generation_;
}

/// A block for the slot, its bytes yet to be read.
Block& CachedFile::slotFor(size_t number) {
    if (number >= blocks_.size())
        blocks_.resize(number + 1);
    if (!blocks_[number].block)
        blocks_[number].block = &cache_.take();
    Slot& slot = blocks_[number];
    Block& block = *slot.block;
    block.owner = this;
    block.number = static_cast<uint32_t>(number);
    slot.generation = 0;
    return block;
}

void CachedFile::clearChanges() {
    if (changed_.empty())
        return;
    for (Block* block : changed_)
        block->changedTo = 0;
    cache_.changedBlocks_ -= changed_.size();
    changed_.clear();
    cache_.shrinkToCapacity();
}

} // namespace korlith::table::storage
