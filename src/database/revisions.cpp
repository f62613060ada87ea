#include "database/revisions.h"

#include "database/running_numbers.h"

#include <set>
#include <span>

namespace korlith {

namespace {

void rekeyEach(std::span<table::Cursor> documents, const std::function<void()>& write) {
    if (documents.empty())
        write();
    else
        documents.front().rekey([&] { rekeyEach(documents.subspan(1), write); });
}

/// Runs `write` and files the documents under their new reasons. While two documents are being merged,
/// two rows may share one key.
void refile(const Database& db, const std::set<DocumentKey>& documents, const std::function<void()>& write) {
    std::vector<table::Cursor> rows;
    table::Cursor row = db.popin().cursor(POPIN::POPIN1);
    for (const DocumentKey& document : documents) {
        row.setScope(document.key());
        for (row.first(); row; row.next())
            rows.push_back(row);
    }
    rekeyEach(rows, write);
}

/// All that decides which revision is a document's latest, and what its reason is.
std::string rankAndReason(const table::Record& revision) {
    return RevisionKey(revision).key() + revision[POPIV::DATERECD].key() + revision[POPIV::DRGNO] +
           revision[POPIV::DRGRESE];
}

/// The cursor's row as it is now, which another workstation may have changed or deleted.
table::Cursor currentState(const Database& db, const table::Cursor& revision) {
    table::Cursor current = db.popiv().cursor();
    current.goTo(revision.rowNumber());
    return current;
}

} // namespace

std::string addRevision(const Database& db, const table::Record& values) {
    const table::WriteLock lock({db.popin(), db.popiv()});
    table::Row revision = db.popiv().blankRow();
    revision.takeFrom(values).set(POPIV::DRGNO, getNewDocNo(db));
    refile(db, {DocumentKey(revision)}, [&] { db.popiv().append(revision); });
    return revision[POPIV::DRGNO];
}

void changeRevision(const Database& db, table::Cursor& revision,
                    const std::function<void(table::Row&)>& change) {
    const table::WriteLock lock({db.popin(), db.popiv()});
    const table::Cursor before = currentState(db, revision);
    if (!before)
        throw table::RowGone();
    table::Row after(before);
    change(after);

    const auto write = [&] { revision.update([&](table::Row& row) { row.takeFrom(after); }); };
    if (rankAndReason(before) == rankAndReason(after))
        write();
    else
        refile(db, {DocumentKey(before), DocumentKey(after)}, write);
}

void deleteRevision(const Database& db, table::Cursor& revision) {
    const table::WriteLock lock({db.popin(), db.popiv()});
    refile(db, {DocumentKey(currentState(db, revision))}, [&] { revision.remove(); });
}

} // namespace korlith
