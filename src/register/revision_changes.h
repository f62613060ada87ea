#pragma once

#include "database/database.h"

// The revisions screen's changes to one received revision, and its add and edit forms. Each finds the
// revision by its receipt number, and a revision that another workstation has deleted meanwhile is
// refused, not shown as changed.

namespace korlith::documents {

/// What the add and edit forms hold. Codes and the revision are kept as typed.
struct RevisionValues {
    std::string transNo;
    Date received;
    std::string revNo, reason, title, status;
};

/// The three boxes that must be filled, in their order.
void checkRevisionValues(const RevisionValues& values);

/// A further revision: answers its new receipt number, or, for a revision that the document has already,
/// that revision's row (nothing is then added). The title is stored either way.
struct Addition {
    std::string drgNo;
    std::optional<table::Row> existing;
};
Addition addFurtherRevision(const Database& db, const DocumentKey& document, const RevisionValues& values);

/// Corrects the receipt, carries a new revision code to its issue lines and stores the title. Refuses a
/// revision code that another receipt of the document holds.
void editReceipt(const Database& db, const DocumentKey& document, std::string_view drgNo,
                 const RevisionValues& values, DateOrder order);

/// Sets or clears the revision's issued mark; clearing it puts the revision back among those awaiting issue.
void setIssued(const Database& db, std::string_view drgNo, bool issued);
/// Forgets the revision's file name; the file stays where it is.
void clearFileName(const Database& db, std::string_view drgNo);
/// Refuses a revision that has issue lines, and leads back to the list.
void checkReceiptDeletable(const Database& db, std::string_view drgNo);
void deleteReceipt(const Database& db, std::string_view drgNo);

} // namespace korlith::documents
