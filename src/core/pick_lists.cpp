/*
 * Fills the pick list TMPIS1, from which an issue is made, with rows taken from the revisions in
 * POPIV. createIssueTables must come first, since the fillers only add to or overwrite the table
 * that they are given. Each filler walks the revisions, reports those it takes to the progress
 * callback, and writes them into pick-list rows; two of them keep one row for each document
 * through documentRow, the third appends a row for each revision.
 */
#include "core/pick_lists.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

/// The originator asked for, compared over the length of its text: a reference padded to its 8 characters
/// asks for that one originator alone. Eight blanks, like an empty text, ask for every originator.
std::string_view wantedOriginator(std::string_view madeBy) {
    // "ABC" also finds an originator "ABCD", while "ABC" padded with five blanks finds only "ABC".
    // Blanks become an empty text, with which every reference begins.
    return isBlank(madeBy) ? std::string_view() : madeBy;
}

bool isOfOriginator(const table::Record& revision, std::string_view madeBy) {
    return revision.view(POPIV::MADEBY).starts_with(wantedOriginator(madeBy));
}

void reportFound(const Progress& progress, const table::Record& revision) {
    progress("Found: " + revision.trimmed(POPIV::CLIENTDRG));
}

/// The pick list's row for the revision's document, appended when it has none yet. True when it was added.
bool documentRow(const table::Table& pickList, const table::Record& revision, table::Cursor& row) {
    row = pickList.cursor(TMPIS1);
    // Either way the cursor ends on the document's row. A new row holds only the document's key,
    // so the caller must fill in the rest.
    if (row.seek(DocumentKey(revision).key()))
        return false;
    table::Row added(pickList.structure());
    DocumentKey(revision).writeTo(added);
    row.goTo(pickList.append(added));
    return true;
}

void takeRevision(table::Cursor& row, const table::Record& revision, bool ticked) {
    row.update([&](table::Row& pick) { setPickedRevision(pick, revision, ticked); });
}

} // namespace

void setPickedRevision(table::Row& pick, const table::Record& revision, bool ticked) {
    // Sets the tick and each field that tells which revision is meant, so that a row reused for a
    // later revision keeps nothing of the earlier one in them.
    pick.set(POPIS::MADEBY, revision[POPIV::MADEBY])
        .set(POPIS::CLIENTDRG, revision[POPIV::CLIENTDRG])
        .set(POPIS::DRGNO, revision[POPIV::DRGNO])
        .set(POPIS::REVNO, revision[POPIV::REVNO])
        .set(POPIS::DRGRESE, revision[POPIV::DRGRESE])
        .set(POPIS::FLAG, ticked);
}

table::Table createIssueTables(const Session& session) {
    table::Table pickList = createWorkTable(session, "TMPIS1", POPIS::structure(), {TMPIS1});
    createWorkTable(session, "TMPIS2", POPIS::structure(), {TMPIS2});
    createWorkTable(session, "TMPIS", POPTR::structure());
    return pickList;
}

int pickDocumentsAwaitingIssue(const Database& db, const table::Table& pickList, std::string_view madeBy,
                               const Progress& progress) {
    int picked = 0;
    table::Cursor row = pickList.cursor(TMPIS1);
    for (const table::Cursor& revision : db.popiv().rows()) {
        if (revision[POPIV::ISSUED] || !isOfOriginator(revision, madeBy))
            continue;
        reportFound(progress, revision);
        // Only a new row counts. If revisions A and B of one document both await issue, A adds the
        // row and makes the count 1; B finds that row, replaces A in it, and the count stays 1.
        if (documentRow(pickList, revision, row))
            ++picked;
        takeRevision(row, revision, true);
    }
    return picked;
}

int pickRevisionsAwaitingIssue(const Database& db, const table::Table& pickList, const Progress& progress) {
    int picked = 0;
    for (const table::Cursor& revision : db.popiv().rows()) {
        if (revision[POPIV::ISSUED])
            continue;
        reportFound(progress, revision);
        table::Cursor row = pickList.cursor(TMPIS1);
        // No search for the document here: its revisions A and B get two rows and count 2. The row
        // is appended blank and receives its key fields only from takeRevision.
        row.goTo(pickList.append(table::Row(pickList.structure())));
        takeRevision(row, revision, true);
        ++picked;
    }
    return picked;
}

void listLatestRevisions(const Database& db, const table::Table& pickList, std::string_view madeBy,
                         const Progress& progress) {
    table::Cursor row = pickList.cursor(TMPIS1);
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV1, wantedOriginator(madeBy))) {
        reportFound(progress, revision);
        documentRow(pickList, revision, row);
        const DocumentKey document(revision);
        // The values come from look-ups by document, not from the revision at hand, so further
        // revisions of the same document just write the same row again.
        row.update([&](table::Row& pick) {
            pick.set(POPIS::DRGNO, getLDocNoByDrgNo(db, document))
                .set(POPIS::REVNO, getLRevByDrgNo(db, document))
                .set(POPIS::DRGRESE, getLReseByDrgNo(db, document))
                .set(POPIS::FLAG, false);
        });
    }
}

} // namespace korlith
