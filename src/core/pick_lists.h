#pragma once

#include "core/session.h"
#include "platform/base/progress.h"

namespace korlith {

/// How the pick list of an issue is filled; the numbers are those of `task.option`.
enum class IssueOption { None, AwaitingIssue, ReIssue, BlankList, SavedList };

/// Makes TMPIS1, TMPIS2 and TMPIS empty, and answers the pick list TMPIS1.
table::Table createIssueTables(const Session& session);

/// Puts a revision (a POPIV row) into a pick-list row, ticked or not.
void setPickedRevision(table::Row& pick, const table::Record& revision, bool ticked);

// A blank `madeBy` means every originator. Those that tick rows answer how many.

/// One ticked row for each document with a revision awaiting issue, holding the one stored last.
int pickDocumentsAwaitingIssue(const Database& db, const table::Table& pickList, std::string_view madeBy,
                               const Progress& progress);
/// One ticked row for each revision awaiting issue.
int pickRevisionsAwaitingIssue(const Database& db, const table::Table& pickList, const Progress& progress);
/// One row, not ticked, for each of the originator's documents at its latest revision.
void listLatestRevisions(const Database& db, const table::Table& pickList, std::string_view madeBy,
                         const Progress& progress);

} // namespace korlith
