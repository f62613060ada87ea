#pragma once

#include "issue/distribution_builder.h"
#include "platform/report/job.h"

// The review of a distribution before the issue run: what the recipient review, a recipient's lines and the
// added recipients change in the pending transmittals TMPIS and the pending lines TMPIS2. Only the work
// tables are written; the project tables are read.

namespace korlith::issue {

/// The work tables of the issue in hand, as the issue list left them open, with their orders.
IssueTables reviewTables(const Session& session);

/// The recipient's lines in their order, one to a line ended by CR LF: originator, document number, " Rev:",
/// revision and the issue type, at their full widths.
std::string documentList(const Database& db, const table::Table& lines, std::string_view nameRef);

/// A new reason for the recipient: the reason's texts, as stored, replace its comment and notes (both empty
/// when the code is no reason), and every one of its lines takes the reason.
void setRecipientReason(const Database& db, const IssueTables& tables, const table::Cursor& transmittal,
                        std::string_view drgRese);
/// The recipient and every one of its lines take the batch letter.
void setRecipientBatch(const IssueTables& tables, const table::Cursor& transmittal, std::string_view batch);
/// The recipient and every one of its lines take the issue date.
void setRecipientIssueDate(const IssueTables& tables, const table::Cursor& transmittal, Date issuDate);

/// Removes the recipient's lines; the recipient stays.
void deleteLines(const table::Table& lines, std::string_view nameRef);
/// Removes the recipient with its lines.
void deleteRecipient(const IssueTables& tables, const table::Cursor& transmittal);
void deleteAllRecipients(const IssueTables& tables);

/// Appends a line for each ticked document of the pick list, in list order, with the recipient's issue date,
/// reason and batch letter and copies from its defaults; answers how many.
int makeLines(const Database& db, const IssueTables& tables, const table::Record& transmittal);

/// Refusal, naming every recipient in reference order whose reason is empty or no reason for issue.
void checkReasons(const Database& db, const table::Table& transmittals);

/// Whether the reference is among the pending transmittals.
bool isRecipient(const table::Table& transmittals, std::string_view nameRef);
/// Adds a pending transmittal with the reason and its texts, and its lines as makeLines() does.
void addRecipient(const Database& db, const IssueTables& tables, std::string_view nameRef,
                  std::string_view drgRese, Date issuDate);
/// The pending transmittals in reference order, as "NAMEREF  DRGRESE", each ended by CR LF.
std::string recipientList(const table::Table& transmittals);

/// The layout DISTLIST over TMPIS3, made afresh: the ticked documents of the pick list in list order, then a
/// row for each recipient in reference order with only its reference and reason.
report::Job distributionListReport(const Session& session, const IssueTables& tables);

} // namespace korlith::issue
