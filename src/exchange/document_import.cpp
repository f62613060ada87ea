/*
 * Turns one row of the import table into register entries, or marks it rejected. revisionOf()
 * builds one normalised key from the values, and the status text, the existence test and the write
 * use that same key, so what the user is told matches what gets stored. Accepting runs in three
 * steps: check the values, write document and revision under a lock, then record the outcome in
 * the import row and remove it from view.
 */
#include "exchange/document_import.h"

#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"

namespace korlith::exchange {
namespace {

// The revision is trimmed, upper-cased and padded to the field's width, so a typed " b1 " meets a
// stored "B1". A key built without these steps could miss a revision that is there.
RevisionKey revisionOf(const SaveAs& values) {
    return RevisionKey(DocumentKey(companyRef(values.madeBy), upper(values.clientDrg)),
                       padRight(upper(trim(values.revNo)), POPIV::REVNO.width()));
}

void refuseWhen(bool missing, const char* text, const char* control) {
    if (missing)
        throw Refusal(text, "Error", control);
}

} // namespace

// An unknown company needs no test of its own: its name reads as empty from the lookup, the same
// answer as for a blank code.
std::string knownOriginator(const Database& db, std::string_view code) {
    return isBlank(code) ? "" : findCompany(db, code).trimmed(POPNM::NAMEREF);
}

std::string knownCode(const Database& db, CodeList list, std::string_view code) {
    return !isBlank(code) && codeExists(db, {list, paddedCode(code)}) ? trimRight(code) : "";
}

bool revisionExists(const Database& db, const SaveAs& values) {
    return findRevision(db, revisionOf(values)).onRow();
}

std::string documentStatus(const Database& db, const SaveAs& values) {
    if (!findDocument(db, revisionOf(values).document()).onRow())
        return "New Document";
    return revisionExists(db, values) ? "Existing Document, Existing Revision"
                                      : "Existing Document, New Revision";
}

// The checks run in order and the first failure throws, so with number and title both blank the
// user hears of the number. Transmittal number, status and link are not checked.
void checkSaveAs(const Database& db, const SaveAs& values) {
    refuseWhen(knownOriginator(db, values.madeBy).empty(), "Originator Not Recognised", "NewMadeBy");
    refuseWhen(isBlank(values.clientDrg), "Document Number Not Completed", "NewDrg");
    refuseWhen(isBlank(values.title), "Document Title Not Completed", "NewTitle");
    refuseWhen(knownCode(db, CodeList::Sizes, values.size).empty(), "Document Size Not Completed/Recognised",
               "NewSize");
    refuseWhen(isBlank(values.revNo), "Revision Not Completed", "NewRevNo");
    refuseWhen(knownCode(db, CodeList::Reasons, values.rese).empty(),
               "Reason for Issue Not Completed/Recognised", "NewRese");
    refuseWhen(values.dateRecd.empty(), "Date Received Not Completed", "NewRecd");
}

void acceptDocument(const Session& session, table::Cursor& row, const SaveAs& values) {
    const Database& db = session.db();
    checkSaveAs(db, values);
    const RevisionKey key = revisionOf(values);
    bool existed = false;
    {
        // Held from the lookup to the last append, so that no one else can add the same revision
        // in between. It ends with this block, before the import row is touched.
        const table::WriteLock lock({db.popin(), db.popiv()});
        if (table::Cursor revision = findRevision(db, key); revision.onRow()) {
            // For a revision already held, the values on the screen do not reach the register.
            changeRevision(db, revision, [](table::Row& changed) { changed.set(POPIV::ISSUED, false); });
            existed = true;
        } else {
            // The document first, so that a failure leaves no revision without its document.
            const auto describe = [&](table::Row& document) {
                // Shared by both branches below: a new revision of a known document also replaces
                // that document's title and size.
                document.set(POPIN::DRGTITLE, upper(values.title)).set(POPIN::DRGSIZE, upper(values.size));
            };
            if (table::Cursor document = findDocument(db, key.document()); document.onRow()) {
                document.update(describe);
            } else {
                table::Row added = db.popin().blankRow();
                key.document().writeTo(added);
                describe(added);
                db.popin().append(added);
            }
            table::Row added = db.popiv().blankRow();
            key.writeTo(added);
            added.set(POPIV::DRGRESE, upper(values.rese))
                .set(POPIV::TRANSNO, upper(values.transNo))
                .set(POPIV::DRGRETE, upper(values.rete))
                .set(POPIV::DATERECD, values.dateRecd)
                .set(POPIV::FILENAME, storedFileName(values.link));
            addRevision(db, added);
        }
    }
    // Key fields are taken from the key, so the row records them as stored, not as typed.
    row.update([&](table::Row& changed) {
        changed.set(TMPIMPT::ACTION, existed ? "I" : "A")
            .set(TMPIMPT::NEWMADEBY, key.document().madeBy())
            .set(TMPIMPT::NEWDRG, key.document().clientDrg())
            .set(TMPIMPT::NEWREVNO, key.revNo())
            .set(TMPIMPT::NEWTITLE, upper(values.title))
            .set(TMPIMPT::NEWSIZE, upper(values.size))
            .set(TMPIMPT::NEWRESE, upper(values.rese))
            .set(TMPIMPT::NEWTRANS, upper(values.transNo))
            .set(TMPIMPT::NEWRETE, upper(values.rete))
            .set(TMPIMPT::NEWRECD, values.dateRecd);
    });
    row.remove();
}

void rejectDocument(table::Cursor& row) {
    row.set(TMPIMPT::ACTION, "R");
    row.remove();
}

} // namespace korlith::exchange
