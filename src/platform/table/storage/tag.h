#pragma once

#include "platform/table/storage/key_expression.h"
#include "platform/table/storage/row_file.h"
#include "platform/table/storage/tree.h"

namespace korlith::table::storage {

/// One order of an index file: its tree, which has an entry for every row, deleted or not, and the way to
/// work out its keys. It can be read even when that way is not known.
class Tag {
public:
    Tag(std::string name, std::string expression, Tree tree, RowFile& rows, const KeyFunctions& functions);

    const std::string& name() const { return name_; }
    Order order() const { return {name_, expressionText_}; }
    size_t keyLength() const { return tree_.keyLength(); }
    /// With every entry added so far.
    const Tree& tree() {
        fileDeferred();
        return tree_;
    }
    /// An Error when the keys cannot be worked out.
    const KeyExpression& expression();
    bool hasKnownKeys();

    /// The key under which a row stands, which a function's later answers do not change.
    std::string filedKey(RowNumber row);
    /// May wait in memory until the tree is next used, so that many are filed in key order at once.
    void add(RowNumber row, std::string_view key);
    /// Files in the tree the entries that wait.
    void fileDeferred();
    /// Files the row, which stands under `from`, under `to`. Like an addition, the change may wait, so that
    /// the changes of many rows are made in key order at once; a row not filed under `from` is then damage.
    void move(RowNumber row, std::string_view from, std::string_view to);
    /// For when the file has changed behind the tag's back. Entries that wait are dropped.
    void forget();

    /// Builds the tree anew at the end of `file`, its own. Keys that cannot be worked out are left blank.
    void build(CachedFile& file);
    /// The same, more quickly, from the entries of another tree unless that is damaged.
    void copy(CachedFile& file, const Tree& source);
    /// An Error unless the tree is sound and has each row once, under its key. `branches` are those of the
    /// tag's file.
    void verify(const Branches& branches);

private:
    std::string rowBytes(RowNumber row);
    void dropDeferred();

    std::string name_;
    std::string expressionText_;
    Tree tree_;
    RowFile& rows_;
    const KeyFunctions& functions_;
    std::optional<KeyExpression> expression_;
    /// Every row's filed key, one after the other; gathered only once one could not be worked out.
    std::string filedKeys_;
    /// The keys of the entries added but not yet filed, one after the other, and their rows.
    std::string deferredKeys_;
    std::vector<RowNumber> deferredRows_;
    /// The same for the entries to be erased.
    std::string erasedKeys_;
    std::vector<RowNumber> erasedRows_;
};

} // namespace korlith::table::storage
