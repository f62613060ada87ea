#pragma once

#include "exchange/transmittal_import.h"

// The document-by-document import of TMPIMPT: each row is shown beside the values that it will be saved with,
// and accepted or rejected on its own. A handled row is marked deleted, so that the rows in view are those
// still to be handled; the import run undoes the marks before its report.

namespace korlith::exchange {

/// The values that a row is accepted with.
struct SaveAs {
    std::string madeBy, clientDrg, title, size, revNo, rese, transNo;
    Date dateRecd;
    std::string rete, link;
};

/// The company of that very reference, trimmed; empty when the project has none.
std::string knownOriginator(const Database& db, std::string_view code);
/// The code when the project's list has it, else empty.
std::string knownCode(const Database& db, CodeList list, std::string_view code);

/// "New Document", "Existing Document, New Revision" or "Existing Document, Existing Revision".
std::string documentStatus(const Database& db, const SaveAs& values);
bool revisionExists(const Database& db, const SaveAs& values);

/// Turns down values that cannot be stored, naming the first: a missing or unknown originator, size or
/// reason, a missing number, title, revision or date. The Refusal names the box to correct.
void checkSaveAs(const Database& db, const SaveAs& values);
/// Stores the row's revision with the values, or, when the register has it already, lets it stand awaiting
/// issue again; then records the outcome ("A" or "I") and the values in the row and marks it handled.
void acceptDocument(const Session& session, table::Cursor& row, const SaveAs& values);
/// Records "R" in the row and marks it handled.
void rejectDocument(table::Cursor& row);

} // namespace korlith::exchange
