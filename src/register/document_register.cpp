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

void readAheadRevisions(const Database& db, std::span<const DocumentKey> documents) {
    const table::Table popiv = db.popiv();
    std::vector<std::string> keys;
    for (const DocumentKey& document : documents)
        keys.push_back(document.key());
    popiv.readAhead(POPIV::POPIV5, keys);
    // The latest revision of each; the order's pages are cached now.
    std::vector<table::RowNumber> latest;
    table::Cursor revisions = popiv.cursor(POPIV::POPIV5);
    for (const std::string& key : keys) {
        table::RowNumber last = 0;
        revisions.setScope(key);
        revisions.visitEntries([&] { last = 0; },
                               [&](std::string_view, table::RowNumber row) { return (last = row), true; });
        if (last != 0)
            latest.push_back(last);
    }
    popiv.readAhead(latest);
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
