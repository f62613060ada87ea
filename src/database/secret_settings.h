#pragma once

#include "database/code_lookups.h"

// The passwords of the web store and of its proxy (NOTES of POPPM 1WQ and 2WQ) are never stored in clear.
// They are sealed with a key kept in the project folder, so that a copy of POPPM alone (the base data, the
// defaults for new projects) does not give them away; such a copy reads as no password.

namespace korlith {

/// The file in the project folder that holds the key.
inline constexpr char secretKeyName[] = "Korlith.KEY";

/// Writes the password, sealed, into NOTES of the row, which is first appended when it is missing. An empty
/// password is stored as an empty memo.
void setSecretByRef(const Database& db, const CodeKey& row, std::string_view password);
/// The password in plain form. One that an earlier version stored in clear is read as it stands; one that
/// this project's key cannot open reads as empty.
std::string getSecretByRef(const Database& db, const CodeKey& row);

} // namespace korlith
