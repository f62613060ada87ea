#pragma once

#include "database/database.h"

namespace korlith::documents {

/// The document's comments as the user typed them; nothing when the document is not there.
std::optional<std::string> documentComments(const Database& db, const DocumentKey& document);
/// Stores the comments whole; an empty text leaves the document without any. A Refusal when the document
/// has been deleted meanwhile: nothing is then written.
void saveComments(const Database& db, const DocumentKey& document, std::string_view comments);

} // namespace korlith::documents
