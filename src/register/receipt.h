#pragma once

#include "database/database.h"

// Receiving a document, a revision of it, or both, as the "Add Document" screen does.

namespace korlith::documents {

/// What the screen holds when it is saved. Codes are kept as typed.
struct Receipt {
    DocumentKey document{"", ""};
    std::string title, size;
    /// At its 3 characters; blanks when no revision is received.
    std::string revNo;
    std::string reason, transNo, status;
    Date received;
};

/// A typed revision: without the blanks around it, cut and padded to 3 characters.
std::string normalRevision(std::string_view typed);

/// What the screen knows of a document that it has looked up.
struct DocumentState {
    bool found = false;
    std::string title, size;
    /// Each revision followed by ";".
    std::string revList;
    /// The "Previous Revisions" text, newest first, every line ended by CR LF.
    std::string previousRevisions;
};
DocumentState lookUpDocument(const Database& db, const DocumentKey& document, DateOrder order);

/// Whether `revNo` (at 3 characters) is among the document's revisions as `revList` has them.
bool isListed(std::string_view revList, std::string_view revNo);

/// The checks that need no question, in their order: a Refusal names the box to put right.
void checkReceipt(const Receipt& receipt, bool newDoc, std::string_view revList);
/// The date on which that revision was received, when it has been.
std::optional<Date> receivedOn(const Database& db, const RevisionKey& revision);
/// The question to ask of an unlikely date received, with its title; nothing when the date is plausible.
std::optional<std::pair<std::string, std::string>> dateQuestion(Date received, Date today);

/// Stores the document's row and, with a revision, the revision under the next receipt number, which it
/// answers (empty without a revision). Checking that the revision is new, numbering and appending it are
/// one step, so a revision that another workstation received meanwhile is refused, and nothing is stored.
/// Given `receivedAlready`, a revision number that has been received is told there instead, whether or not
/// the receipt gives a reason, and nothing is stored.
std::string storeReceipt(const Database& db, const Receipt& receipt, DateOrder order,
                         std::optional<Date>* receivedAlready = nullptr);

/// Appends a revision as received, awaiting issue, under the next receipt number, which it answers. The
/// caller holds the write lock on the documents and revisions.
std::string addReceivedRevision(const Database& db, const RevisionKey& key, std::string_view transNo,
                                const Date& received, std::string_view reason, std::string_view status);
/// Puts a revision received already back among those awaiting issue.
void markAwaitingIssue(const Database& db, const RevisionKey& revision);

} // namespace korlith::documents
