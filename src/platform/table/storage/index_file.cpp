/*
 * Lays out, opens and refills an index file that holds several orders of one table. The front of
 * the file is a header, one directory leaf and a header for each order; the trees follow. format()
 * writes that front in one piece, the constructor reads it back into tags_, and fill() or
 * rebuild() then makes the trees from the rows. Two counts in the header tie the index to a state
 * of the row file. Reads and changes of an open index go through file_, so forget() must clear
 * both it and the tags.
 */
#include "platform/table/storage/index_file.h"

#include "platform/base/text.h"

namespace korlith::table::storage {
namespace {

constexpr size_t headerSize = 1024, nameLength = 10, longestExpression = 510;
constexpr size_t freeListAt = 4, changeCountAt = 8, keyLengthAt = 12, optionsAt = 14, signatureAt = 15;
constexpr size_t rowCountAt = 16, filterAt = 504, filterSizeAt = 506, expressionSizeAt = 510,
                 expressionAt = 512;
constexpr char tagOptions = 0x60, directoryOptions = '\xE0';
/// The most that one read of a pass over the file takes.
constexpr size_t longestRead = 4 << 20;

std::string tagHeader(size_t keyLength, char options, std::string_view expression) {
    std::string header(headerSize, '\0');
    putLittle<uint16_t>(&header[keyLengthAt], keyLength);
    header[optionsAt] = options;
    header[signatureAt] = 1;
    // The sizes count the closing zero, which the zeroed header already holds. For the expression
    // NAME both this and the expression size are 5, so the empty filter begins right behind that
    // zero.
    putLittle<uint16_t>(&header[filterAt], expression.size() + 1);
    putLittle<uint16_t>(&header[filterSizeAt], 1);
    putLittle<uint16_t>(&header[expressionSizeAt], expression.size() + 1);
    expression.copy(&header[expressionAt], longestExpression);
    return header;
}

} // namespace

void IndexFile::format(os::File& file, const std::vector<Order>& orders, const Structure& structure,
                       const KeyFunctions& functions) {
    // The map yields the names in ascending order, as the packer needs them. Of two orders whose
    // names differ only in letter case, the later one wins.
    std::map<std::string, std::string_view> byName;
    for (const Order& order : orders) {
        if (order.name.empty() || order.name.size() > nameLength ||
            order.expression.size() > longestExpression)
            throw Error(structure.origin() + " cannot have the index order " + std::string(order.name) + ".");
        byName[padRight(upper(order.name), nameLength)] = order.expression;
    }

    // In the directory, the row number of an entry is the offset of a tag header. With 10-byte
    // names and offsets up to 65535 an entry takes (16 + 2 * 4 + 7) / 8 = 3 bytes, which leaves
    // exactly 16 bits for the offset.
    LeafPacker directory({nameLength, std::numeric_limits<uint16_t>::max()});
    std::string bytes = tagHeader(nameLength, directoryOptions, "") + std::string(pageSize, '\0');
    for (const auto& [name, expression] : byName) {
        // The present size is the offset at which this order's header will be appended, so it has
        // to fit those 16 bits.
        if (bytes.size() > std::numeric_limits<uint16_t>::max() ||
            !directory.add({name, static_cast<RowNumber>(bytes.size())}))
            throw Error(structure.origin() + " cannot have so many index orders.");
        // An expression that cannot be parsed throws here, before anything has been written to the
        // file.
        bytes += tagHeader(KeyExpression(expression, structure, functions).width(), tagOptions, expression);
    }
    putLittle<PageOffset>(&bytes[0], headerSize);
    std::ranges::copy(directory.page(), &bytes[headerSize]);
    bytes[headerSize + attributesAt] |= rootAttribute;
    file.write(0, bytes);
}

IndexFile::IndexFile(BlockCache& cache, os::File file, RowFile& rows, const KeyFunctions& functions)
    : file_(cache, std::move(file)), rows_(rows) {
    // Pages are rewritten in place, and all of them are built anew after a write that was cut short.
    file_.bridgeChanges();
    const auto directory = getLittle<PageOffset>(file_.view(0, headerSize));
    if (directory % pageSize != 0 || directory < headerSize)
        file_.damaged("it is not an index");
    // The directory may lie anywhere behind the first header, so the end starts behind it and
    // readTag() raises it for each header found further on.
    endOfHeaders_ = uint64_t{directory} + pageSize;
    // The entries are copies, so the loop does not lean on the cached page while readTag() reads
    // other parts of the file.
    for (const Entry& listed : Leaf(file_.view(directory, pageSize), nameLength, file_).entries())
        readTag(listed, functions);
}

void IndexFile::readTag(const Entry& listed, const KeyFunctions& functions) {
    const PageOffset offset = listed.row;
    std::string header(headerSize, '\0');
    file_.read(offset, header);
    const size_t keyLength = getLittle<uint16_t>(&header[keyLengthAt]);
    if (offset % pageSize != 0 || offset < headerSize || keyLength == 0 || keyLength > longestKey)
        file_.damaged("an order cannot be read");
    const std::string expression(beforeZero(std::string_view(header).substr(expressionAt)));
    tags_.emplace_back(upper(trimRight(listed.key)), expression, Tree(file_, offset, keyLength), rows_,
                       functions);
    endOfHeaders_ = std::max(endOfHeaders_, uint64_t{offset} + headerSize);
}

Tag* IndexFile::find(std::string_view name) {
    auto found = std::ranges::find(tags_, name, &Tag::name);
    // The exact name is tried first; the upper-case copy is made only when that fails.
    if (found == tags_.end())
        found = std::ranges::find(tags_, upper(name), &Tag::name);
    return found == tags_.end() ? nullptr : &*found;
}

bool IndexFile::hasKnownKeys() {
    return std::ranges::all_of(tags_, &Tag::hasKnownKeys);
}

void IndexFile::forget() {
    file_.forget();
    std::ranges::for_each(tags_, &Tag::forget);
}

void IndexFile::fileDeferred() {
    std::ranges::for_each(tags_, &Tag::fileDeferred);
}

Branches IndexFile::readBranches() {
    Branches branches;
    const uint64_t size = file_.size();
    for (uint64_t offset = 0, readUpTo = 0; offset + pageSize <= size; offset += pageSize) {
        // Reads the next run once the pass has used up the last one. A piece shorter than a page
        // at the end of the file is left out.
        if (offset + pageSize > readUpTo)
            readUpTo = file_.readAhead(offset, longestRead);
        const char* page = file_.view(offset, pageSize);
        // The page is copied, so the result does not depend on what the cache keeps. The test is
        // for the leaf mark alone, over the whole file from offset 0.
        if (!isLeaf(page))
            std::memcpy(branches[static_cast<PageOffset>(offset)].data(), page, pageSize);
    }
    return branches;
}

void IndexFile::stamp() {
    putLittle<uint32_t>(file_.change(changeCountAt, 4), rows_.header().changeCount());
    putLittle<uint32_t>(file_.change(rowCountAt, 4), rows_.count());
}

bool IndexFile::matchesRows() {
    const char* header = file_.view(0, headerSize);
    // Both counts must agree with the row file; one difference is enough to reject the index.
    return getLittle<uint32_t>(header + changeCountAt) == rows_.header().changeCount() &&
           getLittle<uint32_t>(header + rowCountAt) == rows_.count();
}

void IndexFile::fill(const std::vector<Tag*>& kept) {
    stamp();
    for (Tag& tag : tags_) {
        // Kept tags are matched by name, and their trees are read from wherever those tags live.
        const auto source = std::ranges::find(kept, tag.name(), &Tag::name);
        if (source == kept.end())
            tag.build(file_);
        else
            tag.copy(file_, (*source)->tree());
        // Flushing after each tree keeps the changes of several trees from piling up in the cache.
        file_.flush();
    }
}

void IndexFile::rebuild() {
    file_.endAt(endOfHeaders_);
    // The free list would name pages that endAt() has just cut off, so it is emptied before a tree
    // can ask for a page.
    putLittle<PageOffset>(file_.change(freeListAt, 4), 0);
    for (Tag& tag : tags_)
        tag.build(file_);
}

} // namespace korlith::table::storage
