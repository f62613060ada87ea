#pragma once

#include "exchange/transmittal_import.h"

// The assisted import of TMPIMPT: the sender's originators, reasons for issue and sizes are mapped onto this
// project's companies and codes in the work tables TMPNM, TMPRESE and TMPSIZE (the sender's code, its
// "Save As" value and the "Acceptable" tick), the document lines are prepared from the mappings for review,
// and the prepared lines are written to the register. The originator mappings are remembered in the
// companies' AKA and PREFIX, so that the next file from the same sender maps itself.

namespace korlith::exchange {

/// The three mapping stages, by their numbers.
enum class Mapping { Originators = 1, Reasons = 2, Sizes = 3 };

/// The sender's code that the mapping's rows stand for: MADEBY, DRGRESE or DRGSIZE.
const table::TextField& sentCode(Mapping mapping);
/// This project's value that the mapping's rows give it: NEWMADEBY, NEWRESE or NEWSIZE.
const table::TextField& savedAs(Mapping mapping);
/// The mapping's work table, which fillMappings() made.
table::Table mappingTable(const Session& session, Mapping mapping);
/// Its one order, on the sender's code.
const table::Order& mappingOrder(Mapping mapping);

/// Makes the three mappings with a row for each code of TMPIMPT, a blank one included, each matched where
/// this project knows it: an originator by a company's AKA, else by its reference; a code by itself.
void fillMappings(const Session& session);
/// Puts a chosen value into the mapping row: upper-cased, "Acceptable" when the project has it, and for an
/// originator the company's stored prefix.
void chooseSavedAs(const Session& session, Mapping mapping, table::Cursor& row, std::string_view value);
/// The name of a company, or the description of a reason or size, that the row is saved as.
std::string savedAsDescription(const Session& session, Mapping mapping, const table::Record& row);

/// The document number with the originator's prefix in front, unless it begins with it already; cut to 30.
/// A closing "%" of the prefix keeps a blank before it.
std::string applyPrefix(std::string_view prefix, std::string_view number);

/// Works out the values to store for every import row whose three mappings are acceptable, and marks it "A";
/// any other row gets a blank ACTION.
void prepareReview(const Session& session);
/// What "Complete Import" must refuse: the first two lines that would become one document only because
/// the prefix made their numbers too long; empty when there are none.
std::string numbersMadeOne(const Session& session);

struct CommitCount {
    int added = 0;
    /// Revisions that the register held already, marked for re-issue.
    int reissued = 0;
    /// Lines turned down for a blank number or an originator that is no company; their ACTION is "R".
    int refused = 0;
};
/// Writes every row marked "A" and not ticked on the review to the register, in the order of TMPIMPT: the
/// document first, then its revision with the next receipt number; a revision that is there already only
/// stands awaiting issue again.
CommitCount commitImport(const Session& session);
/// After an import left before its commit: no row stays marked as accepted.
void abandonImport(const Session& session);

/// Stores each originator mapping in its company's AKA and PREFIX, whether the import went on or not; a
/// line without an originator leaves the AKA as it was.
void rememberOriginators(const Session& session);

} // namespace korlith::exchange
