#pragma once

#include "database/database.h"

// A look-up answers a field at its full width, and the field's empty value when there is no such row.
// In these names "ByDrgNo" means by document or revision key, and "ByDocNo" by receipt number (DRGNO).

namespace korlith {

/// A cursor in order POPIN1, on the document or off the rows.
table::Cursor findDocument(const Database& db, const DocumentKey& document);
/// A cursor in order POPIV4, on the revision or off the rows.
table::Cursor findRevision(const Database& db, const RevisionKey& revision);
/// A cursor in order POPIV2, on the revision with that receipt number or off the rows.
table::Cursor findReceipt(const Database& db, std::string_view drgNo);
/// A cursor in order POPIV5, on the revision received last (by date, then receipt number) or off the rows.
table::Cursor findLatestRevision(const Database& db, const DocumentKey& document);

/// The revision code of the document's latest revision.
std::string getLRevByDrgNo(const Database& db, const DocumentKey& document);
/// The receipt number of the document's latest revision.
std::string getLDocNoByDrgNo(const Database& db, const DocumentKey& document);
/// The reason that the document's latest revision was received with.
std::string getLReseByDrgNo(const Database& db, const DocumentKey& document);
std::string getTitleByDrgNo(const Database& db, const DocumentKey& document);
/// The document's comments, still escaped.
std::string getCommentsByDrgNo(const Database& db, const DocumentKey& document);
/// The receipt number of the revision that was the latest on `date`.
std::string getDocNoByDrgNoAndDate(const Database& db, const DocumentKey& document, Date date);

/// The reason that the revision was received with.
std::string getDrgReseByDrgNo(const Database& db, const RevisionKey& revision);
/// The revision's return status.
std::string getDrgReteByDrgNo(const Database& db, const RevisionKey& revision);
/// The revision's attached file, trimmed.
std::string getFileNameByDrgNo(const Database& db, const RevisionKey& revision);

/// The title of the revision's document.
std::string getTitleByDocNo(const Database& db, std::string_view drgNo);
/// The comments of the revision's document, still escaped.
std::string getCommentsByDocNo(const Database& db, std::string_view drgNo);
/// The reason that the revision was received with.
std::string getReseByDocNo(const Database& db, std::string_view drgNo);
/// The revision's return status.
std::string getStatusByDocNo(const Database& db, std::string_view drgNo);
/// The number of the incoming transmittal that the revision came with.
std::string getTransNoByDocNo(const Database& db, std::string_view drgNo);
/// The revision's document number (CLIENTDRG).
std::string getDrgNoByDocNo(const Database& db, std::string_view drgNo);
/// The date on which the revision was received.
Date getDateRecdByDocNo(const Database& db, std::string_view drgNo);

/// The user's reference of the print-shop request with that number.
std::string getLpoRefByLpoNo(const Database& db, std::string_view lpoNo);

} // namespace korlith
