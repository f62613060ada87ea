#pragma once

#include "database/database.h"

// While an issue run stores its transmittals, a note in the project folder names their serials and the
// revisions that the run marks issued. The run erases it once everything is on the disk. A note found by
// whoever next holds the tables is what a run left when its process ended part of the way through storing:
// its transmittals, their lines and its marks are taken back, so that no transmittal stands with only some
// of its lines and its revisions await issue again. Every function here expects the caller to hold a
// WriteLock on POPIN, POPIV, POPIS, POPNM and POPTR, in that order, except recoverIssueRun(), which takes it.

namespace korlith {

/// The note's file name, in the project folder.
inline constexpr char issueJournalName[] = "ISSUERUN.JNL";
/// The note of the project in `folder`.
std::string issueJournalPath(std::string_view folder);

/// Writes the note, whole and on the disk, before the run stores anything.
void writeIssueJournal(const Database& db, const std::vector<std::string>& issuRefs,
                       const std::vector<std::string>& drgNos);
/// Puts the tables that an issue run writes on the disk, and then erases the note: once the run has stored
/// everything, or once what it stored has been taken back.
void settleIssueJournal(const Database& db);

/// Takes back what the run of a note left behind, puts it on the disk and erases the note. False when there
/// is no note.
bool takeBackInterruptedIssue(const Database& db);

/// As takeBackInterruptedIssue(), taking the lock itself, and only when a note is there.
bool recoverIssueRun(const Database& db);

} // namespace korlith
