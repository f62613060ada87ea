#include "register/document_details.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"

namespace korlith::documents {

namespace {

void unissueLatest(const Database& db, const DocumentKey& document) {
    table::Cursor latest = findLatestRevision(db, document);
    if (latest && latest[POPIV::ISSUED])
        changeRevision(db, latest, [](table::Row& row) { row.set(POPIV::ISSUED, false); });
}

} // namespace

void saveDocumentDetails(const Database& db, const DocumentKey& document, std::string_view title,
                         std::string_view size, bool unissue) {
    table::Cursor row = findDocument(db, document);
    if (!row)
        throw Refusal("Sorry, Cannot Locate Document (PopIN)");
    row.update([&](table::Row& fields) { fields.set(POPIN::DRGTITLE, title).set(POPIN::DRGSIZE, size); });
    if (unissue)
        unissueLatest(db, document);
}

std::vector<DocumentKey> applyToDocuments(const Database& db, const std::vector<DocumentKey>& documents,
                                          std::string_view size, bool unissue,
                                          const std::function<void(const DocumentKey&)>& shown) {
    std::vector<DocumentKey> missing;
    for (const DocumentKey& document : documents) {
        if (shown)
            shown(document);
        table::Cursor row = findDocument(db, document);
        if (!row) {
            missing.push_back(document);
            continue;
        }
        if (unissue)
            unissueLatest(db, document);
        if (!isBlank(size))
            row.set(POPIN::DRGSIZE, size);
    }
    return missing;
}

std::vector<DocumentKey> pickedDocuments(const table::Table& pickList) {
    std::vector<DocumentKey> documents;
    for (const table::Cursor& row : pickList.rows(TMPPICK::TMPPICK))
        documents.emplace_back(row);
    return documents;
}

} // namespace korlith::documents
