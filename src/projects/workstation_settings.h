#pragma once

#include "core/session.h"

// The settings of this installation that the Other Utilities screen changes. Each change is written to
// Korlith.INI at once.

namespace korlith::projects {

/// Whether the zip tool is where the installation says. When it is not and VELZIP.EXE lies in the program
/// folder, the installation takes that one, to be written with the next change of Korlith.INI.
bool findZipTool(Session& session);

/// The printer that the program selects at its start: a name, or "DEFAULT" for the system's default.
void rememberPrinter(Session& session, std::string_view printer);
/// Text boxes start inserting what is typed, or typing over the text.
void setInsertMode(Session& session, bool insert);
/// The document register opens with its find dialog.
void setFindDocument(Session& session, bool find);

} // namespace korlith::projects
