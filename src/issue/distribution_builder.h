#pragma once

#include "core/session.h"
#include "database/issue_type.h"
#include "platform/base/progress.h"

// The distribution of an issue: from the ticked rows of the pick list TMPIS1, the pending transmittals
// TMPIS (one per recipient) and the pending lines TMPIS2 (one per recipient and ticked document), built
// from who had the documents before.

namespace korlith::issue {

/// The pending transmittals of an issue, in the layout of POPTR; NAMEREF occurs once.
inline constexpr table::Order TMPIS{"TMPIS", "NAMEREF"};

/// The three work tables of an issue, each opened exclusively.
struct IssueTables {
    /// TMPIS1, with its order TMPIS1.
    table::Table pickList;
    /// TMPIS, with its order TMPIS.
    table::Table transmittals;
    /// TMPIS2, with its order TMPIS2.
    table::Table lines;
};

/// Opens the pick list and the pending lines that the main menu made, and makes the pending transmittals
/// anew, empty.
IssueTables openIssueTables(const Session& session);

/// What the issue list asks for.
struct DistributionRequest {
    /// The date of every pending transmittal and line, empty or not.
    Date issuDate;
    /// Every recipient's reason; blank for the reason of its last earlier line.
    std::string drgRese;
    /// A recipient gets only the documents that it has had before.
    bool matrix = false;
    /// Only the recipients of each document's latest revision, not also those of the one before it.
    bool reIssue = false;
};

/// The question of the distribution options, when the matrix leaves ticked documents without recipients.
enum class WithoutHistory { Some = 1, All = 2 };
/// Its answers.
enum class MatrixAnswer {
    /// Untick the documents without history, and go on to the review with the rest.
    CarryOn = 1,
    /// Tick only the documents without history, and leave the matrix off.
    TickThoseWithout = 2,
    /// Change nothing.
    Cancel = 3,
};
using MatrixQuestion = std::function<MatrixAnswer(WithoutHistory)>;

struct DistributionOutcome {
    /// Empty when no question was needed.
    std::optional<MatrixAnswer> answer;
    /// The recipient review is to be opened.
    bool review = false;
    /// The number of ticked rows of the pick list afterwards.
    int picked = 0;
};

/// Fills TMPIS and TMPIS2 afresh, and unticks pick-list rows as the answer to the question asks.
DistributionOutcome buildDistribution(const Database& db, const IssueTables& tables,
                                      const DistributionRequest& request, const MatrixQuestion& ask,
                                      const Progress& progress = silently);

/// Adds the recipient to the pending transmittals, or updates its row, with the reason and the reason's
/// texts, unless the company is finished.
void checkIssu(const Database& db, const table::Table& transmittals, std::string_view nameRef,
               std::string_view drgRese);

/// Gives a pending line its copies and sizes from its recipient's (NAMEREF) defaults and the document's
/// size. What the rule leaves unchanged the line keeps.
void setIssueType(const Database& db, const DocumentKey& document, table::Row& line);

/// Whether the recipient has had this revision, or one of the two latest revisions of its document that
/// were issued to anybody.
bool hasHadByDrgNo(const Database& db, const RevisionKey& revision, std::string_view nameRef);

} // namespace korlith::issue
