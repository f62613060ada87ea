#include "register/document_register.h"

#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::documents {

Attachment thisAtt(const Database& db, const DocumentKey& document) {
    table::Cursor latest = findLatestRevision(db, document);
    if (!latest)
        return Attachment::None;
    if (!isBlank(latest.view(POPIV::FILENAME)))
        return Attachment::Latest;
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV5, document.key()))
        if (!isBlank(revision.view(POPIV::FILENAME)))
            return Attachment::OlderOnly;
    return Attachment::None;
}

bool hasRevisions(const Database& db, const DocumentKey& document) {
    return db.popiv().find(POPIV::POPIV5, document.key()).onRow();
}

void checkDeletable(const Database& db, const DocumentKey& document) {
    if (hasRevisions(db, document))
        throw Refusal(std::string("Unable To Delete - Revisions Exist.") + CRLF +
                          "Delete revisions first - then delete Document",
                      "Unable to Delete");
}

void deleteDocument(const Database& db, const DocumentKey& document) {
    const table::WriteLock lock({db.popin(), db.popiv()});
    checkDeletable(db, document);
    table::Cursor row = findDocument(db, document);
    if (row)
        row.remove();
}

} // namespace korlith::documents
