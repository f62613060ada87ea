/*
 * Holds the actions of the transmittal list: picking, finding, changing and deleting transmittals,
 * and the checks before printing or mailing. Picks live in a table of their own, found by serial.
 * Batch mark, reason and number are stored both on the transmittal and on its lines, so their
 * changes write both tables. Those changes and the deletion keep one order: recoverIssueRun, a
 * write lock on both tables, checkStillThere, then the writes.
 */
#include "transmittals/transmittal_register.h"

#include "core/work_tables.h"
#include "database/company_lookups.h"
#include "database/issue_journal.h"
#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::transmittals {

namespace {

/// A cursor that sees only the transmittal's lines, before the first.
table::Cursor linesOf(const Database& db, std::string_view issuRef) {
    table::Cursor line = db.popis().cursor(POPIS::POPIS1);
    line.setScope(runningNumber(issuRef));
    return line;
}

/// Changes every line of the transmittal that `which` lets through; the keys of POPIS1 stay as they are.
void changeLines(const Database& db, std::string_view issuRef, const std::function<void(table::Row&)>& change,
                 const table::Filter& which = {}) {
    // Takes no lock itself; the caller must hold one on POPIS for the whole walk.
    table::Cursor line = linesOf(db, issuRef);
    for (bool more = line.first(); more; more = line.next()) {
        // An empty filter lets every line through.
        if (!which || which(line))
            line.update(change);
    }
}

/// Reads the transmittal again under the caller's lock, so that one deleted meanwhile is reported.
void checkStillThere(table::Cursor& transmittal) {
    if (!transmittal.reread())
        throw table::RowGone();
}

} // namespace

const table::Order& indexOrder(ListOrder order) {
    return order == ListOrder::BySerial ? POPTR::POPTR : POPTR::POPTR1;
}

bool isPicked(const table::Table& picks, std::string_view issuRef) {
    // Picks keep the serial in POPIN::MADEBY, so the search key is padded to that field's width.
    // togglePick must pad in the same way, or it would not find what is tested here.
    return static_cast<bool>(picks.find(TMPPICK::bySerial, POPIN::MADEBY.padded(issuRef)));
}

// Answers the new state: true when the serial is now picked, false when its pick was taken away.
bool togglePick(const table::Table& picks, std::string_view issuRef) {
    if (table::Cursor pick = picks.find(TMPPICK::bySerial, POPIN::MADEBY.padded(issuRef))) {
        pick.remove();
        return false;
    }
    table::Row pick = picks.blankRow();
    pick.set(POPIN::MADEBY, issuRef);
    picks.append(pick);
    return true;
}

std::vector<std::string> pickedSerials(const table::Table& picks) {
    std::vector<std::string> serials;
    for (const table::Cursor& pick : picks.rows(TMPPICK::bySerial))
        serials.push_back(pick[POPIN::MADEBY]);
    return serials;
}

int unpick(const table::Table& picks, const std::vector<std::string>& serials) {
    int unpicked = 0;
    for (const std::string& serial : serials) {
        // Without this test togglePick would add a serial that is not picked. It also makes a
        // duplicate count once: "7" given twice, and picked, answers 1.
        if (isPicked(picks, serial)) {
            togglePick(picks, serial);
            ++unpicked;
        }
    }
    return unpicked;
}

bool findTransmittal(table::Cursor& transmittals, ListOrder order, FindFrom from, std::string_view typed) {
    const table::Table table = transmittals.table();
    // The search uses a cursor of its own, so when nothing is found the list's cursor stays where
    // it was. `from` matters only in the order by recipient, where one company may have several
    // transmittals.
    const table::Cursor found = [&] {
        if (order == ListOrder::BySerial)
            return table.find(POPTR::POPTR, runningNumber(typed));
        if (from == FindFrom::First)
            return table.find(POPTR::POPTR1, companyRef(typed));
        return table.findLast(POPTR::POPTR1, companyRef(typed));
    }();
    if (!found)
        return false;
    return transmittals.goTo(found.rowNumber());
}

void setBatch(const Database& db, table::Cursor& transmittal, std::string_view batch) {
    recoverIssueRun(db);
    const table::WriteLock lock({db.popis(), db.poptr()});
    checkStillThere(transmittal);
    const std::string mark = upper(batch);
    transmittal.set(POPTR::BATCH, mark);
    changeLines(db, transmittal[POPTR::ISSUREF], [&](table::Row& line) { line.set(POPIS::BATCH, mark); });
}

std::string cascadeQuestion(std::string_view from, std::string_view to) {
    return "You have changed the Reason for Issue for this Transmittal.\r"
           "Do you want to update all the documents issued on this transmittal\r"
           "that were sent for " +
           std::string(from) + " to " + std::string(to) + ".";
}

void changeReason(const Database& db, table::Cursor& transmittal, std::string_view drgRese, bool cascade) {
    recoverIssueRun(db);
    const table::WriteLock lock({db.popis(), db.poptr()});
    checkStillThere(transmittal);
    // The old reason must be read before the transmittal is changed, as the lines are compared
    // with it. Going from A to B, lines with A, C, A end as B, C, B.
    const std::string from = transmittal[POPTR::DRGRESE], to = paddedCode(upper(drgRese));
    if (cascade) {
        changeLines(
            db, transmittal[POPTR::ISSUREF], [&](table::Row& line) { line.set(POPIS::DRGRESE, to); },
            [&](const table::Record& line) { return line[POPIS::DRGRESE] == from; });
    }
    transmittal.set(POPTR::DRGRESE, to);
}

std::string mciNoFromTyped(std::string_view typed) {
    // Padding to at least six characters keeps the subtraction below from going under zero. "123"
    // becomes "000123", a blank entry "000000", and a longer entry keeps its last six characters.
    const std::string number = padLeft(trim(typed), 6, '0');
    return POPTR::MCINO.padded(number.substr(number.size() - 6));
}

void changeMciNo(const Database& db, table::Cursor& transmittal, std::string_view typed) {
    const std::string mciNo = mciNoFromTyped(upper(typed));
    recoverIssueRun(db);
    const table::WriteLock lock({db.popis(), db.poptr()});
    checkStillThere(transmittal);
    transmittal.set(POPTR::MCINO, mciNo);
    changeLines(db, transmittal[POPTR::ISSUREF], [&](table::Row& line) { line.set(POPIS::MCINO, mciNo); });
}

void saveNotes(table::Cursor& transmittal, std::string_view comment, std::string_view notes) {
    // Both texts are encoded and set in one update, so they are stored together.
    transmittal.update([&](table::Row& row) {
        row.set(POPTR::COMMENT, encodeText(comment)).set(POPTR::NOTES, encodeText(notes));
    });
}

std::string deleteQuestion(const table::Record& transmittal) {
    return std::string("Delete This Transmittal") + CRLF +
           "Serial No.: " + trim(transmittal[POPTR::ISSUREF]) + CRLF +
           "To: " + transmittal.trimmed(POPTR::NAMEREF);
}

void deleteTransmittal(const Database& db, table::Cursor& transmittal) {
    recoverIssueRun(db);
    const table::WriteLock lock({db.popis(), db.poptr()});
    checkStillThere(transmittal);
    // The lines go first, while the transmittal's row can still give its serial; a stop in between
    // leaves no line without its transmittal.
    table::Cursor line = linesOf(db, transmittal[POPTR::ISSUREF]);
    for (bool more = line.first(); more; more = line.next())
        line.remove();
    transmittal.remove();
    // From the deleted row's place, the next row is the one that followed it.
    if (!transmittal.next())
        transmittal.last();
}

bool hasLines(const Database& db, std::string_view issuRef) {
    // The serial is only the first part of the POPIS1 key, so any line of the transmittal matches.
    return static_cast<bool>(db.popis().find(POPIS::POPIS1, runningNumber(issuRef)));
}

void checkHasLines(const Database& db, std::string_view issuRef, bool withAdvice) {
    if (hasLines(db, issuRef))
        return;
    std::string text =
        "Sorry - " + std::string(systemName) + " cannot print A transmittal with No Documents.";
    if (withAdvice)
        text += std::string(CRLF) + CRLF + "Review 'Transmittal Details' to verify this.";
    throw Refusal(text, "Unable to Print");
}

std::string checkEmailAddress(const Database& db, std::string_view nameRef) {
    // The address is answered as stored, with any trailing blanks; pageMail trims them.
    const std::string email = findCompany(db, nameRef)[POPNM::EMAIL];
    if (isBlank(email))
        throw Refusal("Sorry - No E-Mail Address defined for " + trimRight(nameRef) + CRLF +
                          "Set one up, then retry",
                      "Problem");
    return email;
}

bool isDevelopmentWorkstation(const Session& session) {
    // The presence of the marker file decides; its content is not read.
    return session.files.fileExists(session.installation.whereAmI + developmentMarker);
}

} // namespace korlith::transmittals
