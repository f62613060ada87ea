#pragma once

#include "core/session.h"

// The import of a transmittal exchange file (transmittal_export.h) from another project. The file is read
// into the work table TMPIMPT, one row per document line, with the values as sent; the assisted import
// (import_mapping.h) or the document-by-document import (document_import.h) then works out the values to
// store and writes the row's outcome into ACTION.

namespace korlith::exchange {

/// The rows of one exchange file: its 15 columns in order, then what the import makes of them.
namespace TMPIMPT {
using POPIN::DRGSIZE;
using POPIN::DRGTITLE;
using POPIS::ISSUDATE;
using POPIS::ISSUREF;
using POPIS::MCINO;
using POPIV::CLIENTDRG;
using POPIV::DATERECD;
using POPIV::DRGRESE;
using POPIV::DRGRETE;
using POPIV::FILENAME;
using POPIV::MADEBY;
using POPIV::REVNO;
using POPIV::TRANSNO;
/// The reason that the sender received the revision with.
inline constexpr table::TextField INCRESE{"INCRESE", 2};
/// Always blank.
inline constexpr table::TextField DRGTYPE{"DRGTYPE", 2};
/// The row's outcome: "A" accepted, "R" rejected, "I" there already, blank not processed.
inline constexpr table::TextField ACTION{"ACTION", 1};
/// On the originator mappings: what goes before the originator's document numbers.
using POPNM::PREFIX;
/// The values to store in this project.
inline constexpr table::TextField NEWMADEBY{"NEWMADEBY", 8};
inline constexpr table::TextField NEWDRG{"NEWDRG", 30};
inline constexpr table::TextField NEWREVNO{"NEWREVNO", 3};
inline constexpr table::TextField NEWTITLE{"NEWTITLE", 100};
inline constexpr table::TextField NEWRESE{"NEWRESE", 2};
inline constexpr table::TextField NEWSIZE{"NEWSIZE", 2};
/// Not used.
inline constexpr table::TextField NEWINC{"NEWINC", 2};
inline constexpr table::TextField NEWTRANS{"NEWTRANS", 15};
inline constexpr table::DateField NEWRECD{"NEWRECD"};
inline constexpr table::TextField NEWRETE{"NEWRETE", 2};
/// Not used.
inline constexpr table::TextField NEWTYPE{"NEWTYPE", 2};
/// On the mappings, "Acceptable"; on the import rows, the review's tick.
inline constexpr table::LogicalField FLAG{"FLAG"};

/// By the values as sent, byte by byte.
inline constexpr table::Order TMPIMPT{"TMPIMPT", "MADEBY+CLIENTDRG+REVNO"};

const table::Structure& structure();
} // namespace TMPIMPT

/// A file larger than this is no exchange file, and is turned down unread.
inline constexpr size_t largestExchangeFile = 64 << 20;

struct ExchangeFileRead {
    /// The document lines taken into TMPIMPT.
    int located = 0;
    /// What names the lines left out because they cannot be whole records; empty when there are none.
    std::string brokenLines;
};

/// Reads the exchange file at `path` into a new TMPIMPT in the temp folder, a line at a time. The heading
/// line is dropped (it is the first line when its date issued is no date); values are cut to their fields,
/// control characters become blanks, and dates are read in the project's order. A line that cannot be a
/// whole record gives no row, and is named. A file that is missing or cannot be opened is turned down, and
/// no TMPIMPT is made.
ExchangeFileRead readExchangeFile(const Session& session, std::string_view path);
/// The open TMPIMPT that readExchangeFile() made.
table::Table importTable(const Session& session);

/// What a revision's FILENAME becomes for the link of an exchange file: a name in the web store (one leading
/// "/" dropped) or a web address is kept whole, a local path gives its bare file name. Empty for a link that
/// could lead elsewhere: one with a ".." part, or a scheme other than http or https.
std::string storedFileName(std::string_view link);

} // namespace korlith::exchange
