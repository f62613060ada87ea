#pragma once

#include "database/database.h"

// A look-up answers a field at its full width, and the field's empty value when there is no such row.
//
// The own-company fallback: a reference that is not exactly 8 characters long reads the OWN ORGANISATION's
// row. So pass a reference as its field holds it, and put one that was typed or trimmed through companyRef().

namespace korlith {

/// A cursor, in order POPNM, on that very company or off the rows. It pads, and has no fallback.
table::Cursor findCompany(const Database& db, std::string_view nameRef);

std::string getNameByRef(const Database& db, std::string_view nameRef);
/// The company's description.
std::string getNmDescByRef(const Database& db, std::string_view nameRef);
std::string getTelNoByRef(const Database& db, std::string_view nameRef);
std::string getFaxNoByRef(const Database& db, std::string_view nameRef);
std::string getEmailByRef(const Database& db, std::string_view nameRef);
/// Whether the distribution is printed on transmittals to the company.
bool wantsDistByRef(const Database& db, std::string_view nameRef);
/// Whether the company receives nothing more.
bool getFinishedByRef(const Database& db, std::string_view nameRef);
/// Whether the company is left off the document issue sheet.
bool hideOnMtxByRef(const Database& db, std::string_view nameRef);

/// Contact, name, address lines and post code, less the blank ones: each as stored, and ended by CR LF.
std::string getAddressByRef(const Database& db, std::string_view nameRef);
/// The same parts trimmed, with two blanks after each but the post code.
std::string getOneLineAddressByRef(const Database& db, std::string_view nameRef);

/// `prefix` and who else was issued the revision and why, as "ARCH [C ,T ], QS [I ]"; empty unless the
/// addressee wants the distribution. Issues before `since` are left out: pass the transmittal's date when
/// the project limits the distribution to the same day or later.
std::string getDistByDocNo(const Database& db, std::string_view drgNo, std::string_view addressee,
                           std::string_view prefix = {}, Date since = {});

} // namespace korlith
