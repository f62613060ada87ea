/*
 * Decides what a number change request amounts to and carries it out over POPIS, POPIV and POPIN.
 * checkNumberChange() refuses the request or names the kind of change, after which changeNumber()
 * or deleteDocumentNumber() does the work. Both take the issue lines first, then the revisions,
 * through eachRowOf(), and the document row at the end. That order matters because
 * checkNumberChange() insists on the old document row, so a change that stopped halfway is still
 * accepted when asked for again.
 */
#include "register/number_change.h"

#include "core/file_helpers.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "database/text_helpers.h"
#include "platform/base/text.h"
#include "platform/os/file_system.h"
#include "register/attachment_store.h"

#include <set>

namespace korlith::documents {

namespace {

/// Rows are moved in batches under one lock, so that other workstations wait a moment at most.
constexpr int batchSize = 200;

/// The revision's file when it lies in the local store under the originator's folder; empty otherwise.
std::string storedFile(const table::Record& revision) {
    const std::string name = trim(revision[POPIV::FILENAME]);
    // The names "." and ".." stand for folders, so they are never taken as an attached file.
    if (storedForm(name) != StoredName::Local || name == "." || name == "..")
        return {};
    return name;
}

std::string originatorFolder(const AttachmentStore& store, std::string_view madeBy) {
    // The namespace is needed because this two-argument function hides the one-argument one of the
    // same name.
    return store.root + documents::originatorFolder(madeBy) + "\\";
}

/// Copies the document's local files into the new originator's folder, or refuses before anything is copied.
void copyAttachments(const Database& db, const AttachmentStore& store, const DocumentKey& from,
                     const DocumentKey& to) {
    const std::string oldFolder = originatorFolder(store, from.madeBy());
    const std::string newFolder = originatorFolder(store, to.madeBy());
    // A change of the document number alone keeps the folder, so there is nothing to copy.
    if (oldFolder == newFolder)
        return;
    // Several revisions may name the same file; the set has it compared and copied once.
    std::set<std::string> names;
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV1, from.key()))
        if (const std::string name = storedFile(revision);
            !name.empty() && store.files.fileExists(oldFolder + name))
            names.insert(name);
    std::vector<std::string> toCopy;
    // All names are compared before the first copy, so a clash leaves the new folder untouched. A
    // file already there with the same content counts as copied, which lets a repeated run pass
    // over what an earlier one did. The old files stay in place.
    for (const std::string& name : names) {
        if (!store.files.fileExists(newFolder + name))
            toCopy.push_back(name);
        else if (store.files.read(newFolder + name) != store.files.read(oldFolder + name))
            throw Refusal("No Good - Another File Called " + name + " is Already Attached for " +
                          trim(to.madeBy()));
    }
    for (const std::string& name : toCopy)
        if (!copyFile(store.files, oldFolder + name, newFolder + name))
            throw Refusal("No Good - Unable to Copy the Attached File " + oldFolder + name + " to " +
                          newFolder);
}

/// Applies `step` to the first row of `prefix` until none is left, in batches under a lock of the three
/// tables, and answers how many rows it took.
int eachRowOf(const Database& db, const table::Table& table, const table::Order& order,
              const std::string& prefix, const std::function<void(table::Cursor&)>& step,
              const std::function<void(int)>& counted) {
    int count = 0;
    // Each seek starts again from the prefix, so step must take its row out of the prefix, by
    // deleting it or changing its key; otherwise the loop never ends. With 450 rows the batches
    // take 200, 200 and 50, and a fourth lock finds nothing and ends the loop. The lock is
    // released between batches.
    table::Cursor row = table.cursor(order);
    for (bool more = true; more;) {
        const table::WriteLock lock({db.popin(), db.popiv(), db.popis()});
        more = false;
        for (int inBatch = 0; inBatch < batchSize && row.seek(prefix); ++inBatch) {
            step(row);
            counted(++count);
            more = true;
        }
    }
    return count;
}

std::string counted(std::string_view message, int count) {
    return std::string(message) + padLeft(count, 10);
}

} // namespace

NumberChange checkNumberChange(const Database& db, const NumberChangeRequest& request) {
    if (isBlank(request.fromMadeBy))
        throw Refusal("No Good - Old Originator Must be Completed");
    if (isBlank(request.fromClientDrg))
        throw Refusal("No Good - Old Document Number Must be Completed");
    const bool toMadeBy = !isBlank(request.toMadeBy), toClientDrg = !isBlank(request.toClientDrg);
    // Deletion is settled here, before the reason or the existence of the old document is looked
    // at.
    if (!toMadeBy && !toClientDrg)
        return NumberChange::Delete;
    if (!toMadeBy || !toClientDrg)
        throw Refusal("No Good - one or other (orig/dwg no) Must be Completed");
    if (isBlank(request.reason))
        throw Refusal("No Good - Reason Must be Completed");
    const DocumentKey from(request.fromMadeBy, request.fromClientDrg);
    const DocumentKey to(request.toMadeBy, request.toClientDrg);
    // Equal keys must not reach changeNumber(): the rows would keep their prefix and eachRowOf()
    // would go on finding them.
    if (from == to)
        throw Refusal("No Good - you have specified the same numbers!");
    if (!findDocument(db, from))
        throw Refusal("No Good - Old Document Does Not Exist");
    // The originator is looked up for a free number; when the new document exists, the question is
    // whether the two can be merged.
    if (!findDocument(db, to)) {
        if (!findCompany(db, request.toMadeBy))
            throw Refusal("No Good - New Originator Does Not Exist");
        return NumberChange::Change;
    }
    if (const std::optional<std::string> revision = sharedRevision(db, from, to))
        throw Refusal("No Good - Both Documents Have Revision " + trim(*revision) + " - Cannot Merge");
    return NumberChange::Merge;
}

std::optional<std::string> sharedRevision(const Database& db, const DocumentKey& from,
                                          const DocumentKey& to) {
    // Codes are compared as stored and trimmed just for the messages. If the new document holds A
    // and B and the old one B and C, the answer is B, the first match in the old document's order.
    std::set<std::string> held;
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV4, to.key()))
        held.insert(revision[POPIV::REVNO]);
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV4, from.key()))
        if (held.contains(revision[POPIV::REVNO]))
            return revision[POPIV::REVNO];
    return std::nullopt;
}

void changeNumber(const Database& db, const AttachmentStore& store, bool merge, const DocumentKey& from,
                  const DocumentKey& to, const Progress& progress) {
    // Checked again, since a revision may have been received after checkNumberChange() gave its
    // answer.
    if (merge) {
        if (const std::optional<std::string> revision = sharedRevision(db, from, to))
            throw Refusal("No Good - Both Documents Have Revision " + trim(*revision) + " - Cannot Merge");
    }
    copyAttachments(db, store, from, to);
    const auto rekey = [&](table::Row& row) { to.writeTo(row); };
    eachRowOf(
        db, db.popis(), POPIS::POPIS5, from.key(), [&](table::Cursor& line) { line.update(rekey); },
        [&](int count) { progress(counted("Changing Doc Issue Revisions", count)); });
    eachRowOf(
        db, db.popiv(), POPIV::POPIV1, from.key(),
        [&](table::Cursor& revision) { changeRevision(db, revision, rekey); },
        [&](int count) { progress(counted("Changing Revisions", count)); });
    progress("Changing Document Inventory");
    // The batch locks have been released by now, so the document is looked up afresh under a new
    // one; if its row has gone meanwhile, there is nothing left to do.
    const table::WriteLock lock({db.popin(), db.popiv(), db.popis()});
    table::Cursor document = findDocument(db, from);
    if (!document)
        return;
    // In a merge the new number already has its own POPIN row, and rekeying this one would make a
    // second.
    if (merge)
        document.remove();
    else
        document.update(rekey);
}

// Each step deletes its row, which is what moves eachRowOf() on to the next. A key without rows
// passes through all three stages without an error.
void deleteDocumentNumber(const Database& db, const DocumentKey& document, const Progress& progress) {
    eachRowOf(
        db, db.popis(), POPIS::POPIS5, document.key(), [](table::Cursor& line) { line.remove(); },
        [&](int count) { progress(counted("Deleting Doc Issue Revisions", count)); });
    eachRowOf(
        db, db.popiv(), POPIV::POPIV1, document.key(),
        [&](table::Cursor& revision) { deleteRevision(db, revision); },
        [&](int count) { progress(counted("Deleting Revisions", count)); });
    progress("Deleting from Document Inventory");
    const table::WriteLock lock({db.popin(), db.popiv(), db.popis()});
    if (table::Cursor row = findDocument(db, document))
        row.remove();
}

} // namespace korlith::documents
