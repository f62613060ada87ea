#include "maintenance/data_merge.h"

#include "core/file_helpers.h"
#include "database/database.h"
#include "database/issue_journal.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/table/container.h"

namespace korlith::maintenance {
namespace {

table::Table openSource(table::Engine& engine, std::string_view folder, std::string_view name) {
    const std::string path = tablePath(asFolder(folder), name);
    if (!engine.files().fileExists(path))
        throw Error("There is no table " + path + ".");
    return engine.open(path, table::Sharing::Shared);
}

/// The rows of a table, all read before anything is done with them; those marked as deleted too when
/// `deleted` says so.
std::vector<table::Row> rowsOf(const table::Table& table, bool deleted = false) {
    table::Cursor cursor = table.cursor();
    cursor.showDeleted(deleted);
    std::vector<table::Row> rows;
    for (table::Cursor& row : table::Rows(cursor))
        rows.emplace_back(row);
    return rows;
}

/// Whether the table holds a row with that key in `order`, marked as deleted or not.
bool holds(const table::Table& table, const table::Order& order, std::string_view key) {
    table::Cursor cursor = table.cursor(order);
    cursor.showDeleted(true);
    return cursor.seek(key);
}

} // namespace

int mergeDocuments(table::Engine& engine, std::string_view source, std::string_view target) {
    const Database db(engine, asFolder(target));
    const table::Table documents = db.popin();
    int added = 0;
    for (const table::Row& found : rowsOf(openSource(engine, source, "POPIN"), true)) {
        table::Row copy(documents.structure());
        copy.takeFrom(found);
        copy.set(POPIN::MADEBY, upper(found[POPIN::MADEBY]));
        copy.set(POPIN::DRGTITLE, upper(found[POPIN::DRGTITLE]));
        copy.set(POPIN::DRGSIZE, "A1");
        const table::WriteLock lock(documents);
        if (holds(documents, POPIN::POPIN1, DocumentKey(copy).key()))
            continue;
        documents.append(copy);
        ++added;
    }
    return added;
}

int mergeRevisions(table::Engine& engine, std::string_view source, std::string_view target) {
    const Database db(engine, asFolder(target));
    const table::Table revisions = db.popiv();
    int added = 0;
    for (const table::Row& found : rowsOf(openSource(engine, source, "POPIV"), true)) {
        if (isBlank(found[POPIV::REVNO]))
            continue;
        table::Row revision(revisions.structure());
        revision.set(POPIV::MADEBY, upper(found[POPIV::MADEBY]))
            .set(POPIV::CLIENTDRG, found[POPIV::CLIENTDRG])
            .set(POPIV::REVNO, found[POPIV::REVNO])
            .set(POPIV::DATERECD, found[POPIV::DATERECD]);
        // The look and the new number with its row, under one lock.
        const table::WriteLock lock({db.popin(), revisions});
        if (holds(revisions, POPIV::POPIV4, RevisionKey(revision).key()))
            continue;
        addRevision(db, revision);
        ++added;
    }
    return added;
}

std::vector<std::string> copyWholeTables(table::Engine& engine, std::string_view project,
                                         std::string_view sourceBase, std::string_view targetBase) {
    const os::FileSystem& files = engine.files();
    const std::string target = files.fullPath(asFolder(targetBase) + std::string(trim(project)) + '\\');
    const std::string source = files.fullPath(asFolder(sourceBase) + std::string(trim(project)) + '\\');
    if (equalsIgnoringCase(target, source) || files.liesWithin(source, target) ||
        files.liesWithin(target, source))
        throw Error("The source " + source + " is the target itself; nothing has been copied.");
    if (!files.fileExists(containerPath(target)))
        throw Error("There is no database " + containerPath(target) + ".");
    // Copied tables would keep some of what a cut-short run stored, and lose the note that takes it back.
    for (const std::string& folder : {source, target})
        if (files.fileExists(issueJournalPath(folder)))
            throw Error("An issue run in " + folder +
                        " was cut short and has not been taken back yet; open the project in Korlith first. "
                        "Nothing has been copied.");

    struct Replacement {
        std::string name;
        table::Table held;
        std::vector<table::Row> rows;
    };
    std::vector<std::string> lines;
    std::vector<Replacement> replacements;
    const table::Container container = table::Container::open(engine, containerPath(target));
    for (const std::string& name : container.tableNames()) {
        lines.push_back(name);
        const std::string to = tablePath(target, name), from = tablePath(source, name);
        if (!files.fileExists(to) || !files.fileExists(from))
            continue;
        table::Table held;
        try {
            held = engine.open(to, table::Sharing::Exclusive);
        } catch (const os::InUse&) {
            throw Error("The table " + to + " is in use by another user; nothing has been copied.");
        }
        replacements.push_back({name, held, rowsOf(engine.open(from, table::Sharing::Shared))});
        lines.back() += " Was [" + std::to_string(held.rowCount()) + "]";
    }
    for (Replacement& replacement : replacements) {
        replacement.held.clear();
        for (const table::Row& row : replacement.rows)
            replacement.held.append(row);
        for (std::string& line : lines)
            if (line.starts_with(replacement.name + " Was ["))
                line += " Now [" + std::to_string(replacement.held.rowCount()) + "]";
    }
    // An order may read another table (the documents by the reason of their latest revision), which may have
    // been replaced after it was filled; so every order is built again once all the tables are in.
    for (const Replacement& replacement : replacements)
        replacement.held.reindex();
    return lines;
}

} // namespace korlith::maintenance
