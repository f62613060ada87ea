#pragma once

#include "core/session.h"

// The transmittal exchange file: one comma-separated line for each issue line of a transmittal, by receipt
// number, after a heading line. Every value is quoted at its field's full width (a double quote inside is
// doubled), the link aside, which is trimmed; every line ends in CR LF. Another project reads it with
// transmittal_import.h.

namespace korlith::exchange {

/// The file's name: the serial without blanks, zero-filled to 8 characters, and ".CSV".
std::string exchangeFileName(std::string_view issuRef);
/// The whole file of the transmittal with that serial; a Refusal when it has no lines.
std::string exchangeFile(const Session& session, std::string_view issuRef);
/// The link of a revision, as column 15 carries it: a full web address for a file in the web store, the path
/// under the attachment root for a local one, a stored web address or a typed location as it stands; empty
/// when the project has no web address for attachments.
std::string exchangeLink(const Session& session, std::string_view madeBy, std::string_view fileName);

/// The folder that the export screen starts from: the one remembered, else "C:\$OUTGOING\<project>\".
std::string exportStartFolder(const Session& session);

/// Makes the export folder when it is missing, and turns it down when it is the project's folder or lies
/// within it, or when it holds a project database.
void checkExportFolder(const Session& session, std::string_view folder);
/// Writes the transmittal's file into the folder, whole or not at all, and answers its path. Refusals for a
/// transmittal without lines and for a file that could not be written; the folder is then not remembered.
std::string exportTransmittal(Session& session, std::string_view folder, std::string_view issuRef);

} // namespace korlith::exchange
