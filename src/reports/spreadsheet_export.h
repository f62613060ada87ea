#pragma once

#include "core/session.h"
#include "platform/sheet/worksheet.h"

// The spreadsheet that the current documents and the saved issue list are exported to: one row per
// revision with its title, date received, reason received and return status.

namespace korlith::reports {

/// The export's work table, a free table in the temp folder.
namespace TMPEXPT {
using POPIV::CLIENTDRG;
using POPIV::DATERECD;
using POPIV::DRGRESE;
using POPIV::DRGRETE;
using POPIV::MADEBY;
using POPIV::REVNO;
/// Cut to 80 characters.
inline constexpr table::TextField DRGTITLE{"DRGTITLE", 80};
const table::Structure& structure();
} // namespace TMPEXPT

/// Makes TMPEXPT anew, empty.
table::Table createExportTable(const Session& session);
/// Appends a row for a revision, with its document's title cut to 80 characters.
void addExportRow(const Database& db, const table::Table& exportTable, const RevisionKey& revision,
                  Date dateRecd, std::string_view drgRese, std::string_view drgRete);

/// The folder that the export's file chooser starts in: the one last exported to, or `otherwise` when none
/// is remembered; the current folder when that one no longer exists.
std::string exportStartFolder(const Session& session, const std::string& otherwise);
/// Writes the table to the file as a worksheet, its columns under their field names, in place of any file
/// of that name, and remembers the file's folder for the next export. A Refusal, with the file as it was
/// and nothing remembered, when the file cannot be written or the sheet cannot hold the rows.
void exportWorksheet(const Session& session, const table::Table& exportTable, const std::string& path,
                     sheet::Format format);

} // namespace korlith::reports
