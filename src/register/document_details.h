#pragma once

#include "database/database.h"

// The stored details of a document that the register edits: its title, its size, and whether its latest
// revision awaits issue again.

namespace korlith::documents {

/// Stores the title and size exactly as given, and with `unissue` puts the latest revision back among those
/// awaiting issue. A Refusal when the document has gone.
void saveDocumentDetails(const Database& db, const DocumentKey& document, std::string_view title,
                         std::string_view size, bool unissue);

/// For each of the documents: with `unissue`, puts its latest revision back among those awaiting issue, and
/// with a size, gives it that size. Titles stay. Answers the documents that were not found.
std::vector<DocumentKey> applyToDocuments(const Database& db, const std::vector<DocumentKey>& documents,
                                          std::string_view size, bool unissue,
                                          const std::function<void(const DocumentKey&)>& shown = {});

/// The documents picked in the register (TMPPICK), in their order.
std::vector<DocumentKey> pickedDocuments(const table::Table& pickList);

} // namespace korlith::documents
