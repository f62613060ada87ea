#pragma once

#include "core/session.h"
#include "platform/report/job.h"

// The project's code lists in POPPM: the reasons for issue ("S"), the return status codes ("T") and the
// document sizes ("Z"). Every change is written at once; nothing checks what refers to a code.

namespace korlith::projects {

/// The name of the list's screen, which its printed layout shares: "RCODES", "TCODES" or "ZCODES".
std::string_view listName(CodeList list);

/// Makes `code` the list's only default when `ticked`; otherwise leaves the list without one. The other
/// lists and the settings rows keep theirs.
void setDefaultCode(const Database& db, CodeList list, std::string_view code, bool ticked);

/// A new entry, as the add screen has it: the texts as typed.
struct NewCode {
    std::string code, descrip, comment, notes;
};

/// Appends the entry to the list that `rows` sees, not default, of no type and not blind, and leaves `rows`
/// on it. A code that the list holds already is turned down, and `rows` goes to the list's first entry.
void addCode(table::Cursor& rows, CodeList list, const NewCode& entry);

/// Deletes the entry that `rows` is on, without a question; the one above it becomes current, or the new
/// first. Nothing happens when `rows` is on no entry.
void deleteCode(table::Cursor& rows);

/// A reason's top or bottom text as typed, from its stored form.
std::string codeText(const table::Record& row, const table::MemoField& field);
/// Stores a typed text in the row; nothing happens when `row` is on no entry.
void setCodeText(table::Cursor& row, const table::MemoField& field, std::string_view typed);

/// The printed list: the list's layout over all its entries in code order, with `title` as `TITLE`.
report::Job codeListJob(const Session& session, CodeList list, std::string_view title);

} // namespace korlith::projects
