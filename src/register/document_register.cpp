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

namespace {

/// Of a document's older revisions, a round chooses among so many: each round then costs the same however
/// many revisions a document has.
constexpr size_t mostLookedAtOnce = 64;

} // namespace

std::vector<Attachment> readAheadRevisions(const Database& db, std::span<const DocumentKey> documents) {
    const table::Table popiv = db.popiv();
    std::vector<std::string> keys;
    for (const DocumentKey& document : documents)
        keys.push_back(document.key());
    popiv.readAhead(POPIV::POPIV5, keys);
    // Each document's revisions, deleted ones included; the order's pages are cached now.
    struct Revisions {
        std::vector<table::RowNumber> rows;
        /// Until the latest is found, only the last row is looked at, then the older ones in any order.
        bool seeksLatest = true;
        std::optional<Attachment> found;
    };
    std::vector<Revisions> revisions(documents.size());
    table::Cursor entries = popiv.cursor(POPIV::POPIV5);
    for (size_t at = 0; at < keys.size(); ++at) {
        entries.setScope(keys[at]);
        revisions[at].rows = entries.entryRows();
    }
    // As thisAtt() answers: the latest revision has a file, or else whether any other has one. In each round
    // every document still undecided looks at one row, those it wants that lie close together read at once.
    table::Cursor revision = popiv.cursor();
    for (;;) {
        std::vector<std::vector<table::RowNumber>> groups;
        std::vector<size_t> undecided;
        for (size_t at = 0; at < revisions.size(); ++at) {
            Revisions& of = revisions[at];
            if (!of.found && of.rows.empty())
                of.found = Attachment::None;
            if (of.found)
                continue;
            undecided.push_back(at);
            const size_t looked = std::min(of.rows.size(), mostLookedAtOnce);
            groups.push_back(of.seeksLatest ? std::vector{of.rows.back()}
                                            : std::vector(of.rows.begin(), of.rows.begin() + looked));
        }
        if (undecided.empty())
            break;
        const std::vector<table::RowNumber> chosen = popiv.readAheadOneOfEach(groups);
        for (size_t group = 0; group < undecided.size(); ++group) {
            Revisions& of = revisions[undecided[group]];
            of.rows.erase(std::ranges::find(of.rows, chosen[group]));
            // A deleted revision does not count.
            if (!revision.goTo(chosen[group]))
                continue;
            if (!isBlank(revision.view(POPIV::FILENAME)))
                of.found = of.seeksLatest ? Attachment::Latest : Attachment::OlderOnly;
            of.seeksLatest = false;
        }
    }
    std::vector<Attachment> attachments;
    for (const Revisions& of : revisions)
        attachments.push_back(*of.found);
    return attachments;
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
