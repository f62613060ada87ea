#pragma once

#include "database/database.h"

// The settings rows and code lists of POPPM: `getFlagByRef(db, "0BK")`,
// `getDescByRef(db, {CodeList::Sizes, size})`. A missing row reads as blanks, an empty memo and false.

namespace korlith {

/// A cursor, in order POPPM, on the row or off the rows.
table::Cursor findCode(const Database& db, const CodeKey& row);
bool codeExists(const Database& db, const CodeKey& row);
/// A cursor that sees only the list, in code order, on its first row; off the rows when the list is empty.
table::Cursor codeCursor(const Database& db, CodeList list);
/// A walk over the list in code order.
table::Rows codeRows(const Database& db, CodeList list);

/// DESCRIP, at its 30 characters.
std::string getDescByRef(const Database& db, const CodeKey& row);
bool getFlagByRef(const Database& db, const CodeKey& row);
/// As stored.
std::string getCommentByRef(const Database& db, const CodeKey& row);
/// As stored.
std::string getNotesByRef(const Database& db, const CodeKey& row);

/// Changes the row, which is first appended when it is missing, under one lock. The setters do the same.
void writeCode(const Database& db, const CodeKey& row, const std::function<void(table::Row&)>& change);
/// The same on a POPPM that no Database has open.
void writeCode(const table::Table& poppm, const CodeKey& row, const std::function<void(table::Row&)>& change);
void setDescByRef(const Database& db, const CodeKey& row, std::string_view text);
void setFlagByRef(const Database& db, const CodeKey& row, bool flag);
/// A blank text is stored as an empty memo.
void setCommentByRef(const Database& db, const CodeKey& row, std::string_view text);
/// A blank text is stored as an empty memo.
void setNotesByRef(const Database& db, const CodeKey& row, std::string_view text);

/// What MAPPEDTO holds in a reason whose lines carry the reason that each revision was received with.
inline constexpr char incomingReason[] = "IN";
bool isIncomingReason(const Database& db, std::string_view drgRese);

/// The whole list as "[A0]-description, [A1]-description".
std::string getAllDesc(const Database& db, CodeList list);
/// The reasons for issue as "FC-description, FI-description", less the incoming ones and those among the
/// comma-separated two-character codes of `excluded`.
std::string getAllDrgRese(const Database& db, std::string_view excluded);

} // namespace korlith
