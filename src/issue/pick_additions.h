#pragma once

#include "database/database.h"
#include "database/keys.h"

namespace korlith::issue {

/// What the look-up of a document to add to the pick list found.
struct Addition {
    /// The message line's text.
    std::string message;
    std::string title;
    /// The revision received last and its receipt number; empty when the document has none.
    std::string revNo, drgNo;
    /// Whether the document may be added.
    bool addable = false;
};

/// Looks a document up for the pick list: in the register, with a revision received, and not in the list
/// already at any revision. A blank originator or number is refused.
Addition lookUpAddition(const Database& db, const table::Table& pickList, std::string_view madeBy,
                        std::string_view clientDrg);

/// Appends a ticked row for the revision.
void addToPickList(const table::Table& pickList, const DocumentKey& document, const Addition& revision);

/// The first row, in document and revision order, of the originator's documents whose number begins with
/// `clientDrg`; nothing when there is none.
std::optional<table::RowNumber> findInPickList(const table::Table& pickList, std::string_view madeBy,
                                               std::string_view clientDrg);

} // namespace korlith::issue
