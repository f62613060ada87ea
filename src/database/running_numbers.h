#pragma once

#include "database/database.h"

// Each number is the highest in its table plus one, and nothing reserves it: hold a WriteLock on the table
// from before asking until the row is appended. The highest is confirmed against the rows, so that a
// damaged index cannot give out a number that is taken.

namespace korlith {

/// The next receipt number (POPIV.DRGNO). addRevision() takes it by itself.
std::string getNewDocNo(const Database& db);
/// The next transmittal serial number (POPTR.ISSUREF).
std::string nextSerialNumber(const Database& db);
/// The recipient's next transmittal number (POPTR.MCINO).
std::string nextRecipientNumber(const Database& db, std::string_view nameRef);
/// The next print-shop request number (POPLO.LPONO).
std::string nextRequestNumber(const Database& db);

} // namespace korlith
