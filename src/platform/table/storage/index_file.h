#pragma once

#include "platform/table/storage/tag.h"

namespace korlith::table::storage {

/// The .CDX file: a directory of tags, their headers, and then the pages of their trees.
class IndexFile {
public:
    /// Gives an empty file the directory and headers of these orders, whose trees are then to be built.
    static void format(os::File& file, const std::vector<Order>& orders, const Structure& structure,
                       const KeyFunctions& functions);
    IndexFile(BlockCache& cache, os::File file, RowFile& rows, const KeyFunctions& functions);

    CachedFile& file() { return file_; }
    std::vector<Tag>& tags() { return tags_; }
    /// Null when there is none of that name, in any letter case.
    Tag* find(std::string_view name);
    bool hasKnownKeys();
    /// Drops all that is cached or unwritten.
    void forget();
    /// Files in the trees the entries that wait.
    void fileDeferred();

    /// Every page that is not a leaf, from one pass over the file in long runs.
    Branches readBranches();

    /// Notes the table's change count and number of rows, by which an index of another state is known.
    void stamp();
    bool matchesRows();

    /// Writes the trees of a file just formatted. Those of the tags in `kept` are copied, not built.
    void fill(const std::vector<Tag*>& kept);
    /// Builds every tree anew, in the cache. The directory and the headers stay where they are, so that
    /// no interruption can lose an order.
    void rebuild();

private:
    void readTag(const Entry& listed, const KeyFunctions& functions);

    CachedFile file_;
    RowFile& rows_;
    std::vector<Tag> tags_;
    uint64_t endOfHeaders_ = 0;
};

} // namespace korlith::table::storage
