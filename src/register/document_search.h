#pragma once

#include "database/database.h"
#include "database/text_helpers.h"
#include "platform/base/progress.h"

// Finding documents in the register. An originator that is not empty is taken at its 8 characters, so that
// "AB" never takes the documents of "ABC"; an empty one stands for every originator.

namespace korlith::documents {

/// Moves `row` (order POPIN1) to the originator's first document, in number order, whose number begins with
/// `number`; with no originator, to the first such document of any originator. It stays where it was when
/// there is none, and answers whether there was.
bool findByNumber(table::Cursor& row, std::string_view madeBy, std::string_view number);

/// What the advanced search looks for. The texts are taken trimmed; an empty one matches every document.
struct DocumentCriteria {
    std::string madeBy;
    std::string number;
    Match numberMatch = Match::Starts;
    std::string title;
    Match titleMatch = Match::Starts;

    bool matches(const table::Record& document) const;
};

/// Moves `row` (order POPIN1) to the first matching document, starting at the originator's first document.
/// `progress` hears "Searching..." and the count of documents read before each one. Without a match the
/// row goes back to where it was, and the answer is false.
bool searchFromFirst(table::Cursor& row, const DocumentCriteria& criteria,
                     const Progress& progress = silently);
/// The same, starting at the row where `row` stands, or past it when it matches itself: so repeated calls
/// step through the matches in number order.
bool searchFromCurrent(table::Cursor& row, const DocumentCriteria& criteria,
                       const Progress& progress = silently);

} // namespace korlith::documents
