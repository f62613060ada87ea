#pragma once

#include "core/session.h"

// The rules of the company register, free of its screen.

namespace korlith::companies {

/// `COMP_COLOUR`: the back colour of a company's row in the register.
forms::Colour compColour(const table::Record& company);

/// Moves `company` to the first company whose reference begins with the typed text, upper-cased and without
/// its trailing blanks. When there is none it stays where it was and the answer is false.
bool findCompanyStarting(table::Cursor& company, std::string_view typed);

/// The company's comments as the user typed them.
std::string commentsOf(const table::Record& company);
/// Stores comments typed for the company in that row; nothing is written when they are what it holds.
void saveComments(const Database& db, table::RowNumber company, std::string_view comments);

/// Turns down the deletion of the own organisation, and of a company that has been sent an issue line or
/// has originated a document. The refusal gives the focus to `list`.
void checkDeletable(const Database& db, std::string_view nameRef, const std::string& list = {});
/// Deletes the company's row. The checks are made again, with the row, under the tables' lock, so that an
/// issue or a document recorded meanwhile by another workstation stops the delete.
void deleteCompany(const Database& db, table::Cursor& company, const std::string& list = {});

/// The references of the companies that are sent originals, in reference order.
std::vector<std::string> originalReceivers(const Database& db);
/// What the register says when two or more companies are sent originals.
std::string tooManyOriginalsMessage(const std::vector<std::string>& receivers);

} // namespace korlith::companies
