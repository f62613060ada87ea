#pragma once

#include "core/session.h"
#include "platform/base/progress.h"

// The rules of a transmittal's details: its issue date and its lines, changed through to the project's
// tables at once. The screen works on copies in the temp folder, which mirror the stored rows for display.

namespace korlith::transmittals {

/// The details screen's copy of the transmittal's header, in the layout of POPTR: one row.
inline constexpr table::Order detailsHeaderOrder{"TMPIS1", "NAMEREF"};
/// The details screen's copy of the transmittal's lines, in the layout of POPIS.
inline constexpr table::Order detailsLinesOrder{"TMPIS2", "NAMEREF+MADEBY+CLIENTDRG"};

/// The work tables that the details screen shows: TMPIS, a whole copy of the transmittal's row; TMPIS1, its
/// recipient, date, serial, transmittal number and comment; TMPIS2, a copy of each of its lines.
struct DetailsTables {
    table::Table copy;
    table::Table header;
    table::Table lines;
};
/// Makes the three tables anew for the transmittal on which `transmittal` stands, telling each line as it
/// is copied. The transmittal is read again first, so that one deleted meanwhile is reported.
DetailsTables prepareDetails(const Session& session, table::Cursor& transmittal, const Progress& progress);

/// What the screen says when the transmittal, or one of its lines, is no longer stored.
inline constexpr char transmittalGone[] = "This transmittal has been deleted by another user.";
inline constexpr char lineGone[] = "This document has been taken off the transmittal by another user.";

/// Gives the transmittal `issuRef` and each of its lines the issue date, and the header copy too. A
/// transmittal that is no longer stored is refused, and nothing changes.
void changeIssueDate(const Database& db, std::string_view issuRef, table::Cursor& header, Date issuDate);

/// The stored line of the serial, receipt number and recipient, in order POPIS1, or off the rows.
table::Cursor findLine(const Database& db, std::string_view issuRef, std::string_view drgNo,
                       std::string_view nameRef);

/// Makes the change to the current line of the copy and to its stored line. When the stored line has gone
/// the copy's line is taken off the list too and the answer is false.
bool changeLine(const Database& db, std::string_view issuRef, std::string_view nameRef, table::Cursor& line,
                const std::function<void(table::Row&)>& change);

/// Deletes the current line of the copy and its stored line, and moves the copy on to the next line. The
/// answer is false when the stored line had gone already. The revision stays issued, and the transmittal
/// stays even without lines.
bool deleteLine(const Database& db, std::string_view issuRef, std::string_view nameRef, table::Cursor& line);

} // namespace korlith::transmittals
