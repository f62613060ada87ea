#pragma once

#include "database/database.h"

// What the document register itself does to the documents; the rest is done by the screens it opens.

namespace korlith::documents {

/// Which revisions of a document have a file attached, as the register's "Att" column shows it.
enum class Attachment { None, Latest, OlderOnly };
Attachment thisAtt(const Database& db, const DocumentKey& document);

/// Brings into the cache together what the register's columns read of these documents' revisions, and
/// answers thisAtt() of each: their rows lie all over the table, and those that lie close together come in
/// one read.
std::vector<Attachment> readAheadRevisions(const Database& db, std::span<const DocumentKey> documents);

/// Whether the document has a revision.
bool hasRevisions(const Database& db, const DocumentKey& document);
/// Refuses a document that has revisions.
void checkDeletable(const Database& db, const DocumentKey& document);
/// Deletes the document, comments and all, unless a revision of it has arrived meanwhile.
void deleteDocument(const Database& db, const DocumentKey& document);

} // namespace korlith::documents
