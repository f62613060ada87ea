#pragma once

#include "core/session.h"

namespace korlith::documents {

/// The documents picked in the register: TMPPICK, which the main menu makes empty each time the register
/// opens, one row per picked document.
class PickList {
public:
    explicit PickList(const Session& session);

    const table::Table& table() const { return table_; }
    /// Whether the document is picked.
    bool inPick(const DocumentKey& document) const;
    /// Picks the document, or unpicks it when it is picked; answers whether it is picked now.
    bool toggle(const DocumentKey& document);
    int count() const { return count_; }
    /// Unpicks every document for good.
    void clear();

private:
    table::Table table_;
    int count_ = 0;
};

} // namespace korlith::documents
