#include "register/document_comments.h"

#include "database/document_lookups.h"
#include "database/text_helpers.h"

namespace korlith::documents {

std::optional<std::string> documentComments(const Database& db, const DocumentKey& document) {
    const table::Cursor row = findDocument(db, document);
    if (!row)
        return std::nullopt;
    return uncodeText(row[POPIN::COMMENTS]);
}

void saveComments(const Database& db, const DocumentKey& document, std::string_view comments) {
    const Refusal missing("Sorry, Cannot Locate Document (PopIN)", "Error");
    table::Cursor row = findDocument(db, document);
    if (!row)
        throw missing;
    try {
        row.set(POPIN::COMMENTS, encodeText(comments));
    } catch (const table::RowGone&) {
        throw missing;
    }
}

} // namespace korlith::documents
