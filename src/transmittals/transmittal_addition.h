#pragma once

#include "core/session.h"
#include "database/issue_type.h"

// The rules of adding a document to a stored transmittal, at its latest received revision.

namespace korlith::transmittals {

/// What the look-up of the document to add found.
struct DocumentToAdd {
    /// The result line: "Existing Document", "Document Not Found" and so on.
    std::string message;
    /// The document's title, and the latest received revision's code and receipt number; blanks when none.
    std::string drgTitle, revNo, drgNo;
    /// Whether the document can be added.
    bool addable = false;
};

/// Looks up the document for the recipient `nameRef`, whose lines on the transmittal are those of the
/// details screen's copy `lines`. An empty originator or number is refused.
DocumentToAdd lookUpDocument(const Database& db, const table::Table& lines, std::string_view nameRef,
                             std::string_view madeBy, std::string_view clientDrg);

/// `GET_ISSUETYPE`: the copies and sizes that the recipient normally gets of the document, by the company's
/// defaults and the document's size.
Copies getIssueType(const Database& db, std::string_view nameRef, const DocumentKey& document);

/// The line that the user has completed.
struct NewLine {
    DocumentKey document;
    std::string revNo, drgNo, drgRese;
    Copies copies;
};

/// Appends the line to the stored transmittal `issuRef` of the recipient `nameRef`, with the transmittal's
/// date, number and batch mark, and to the details screen's copy `lines`. An empty reason or revision is
/// refused, and so is a transmittal that is no longer stored: no line is added without its transmittal.
void addLine(const Database& db, const table::Table& lines, std::string_view issuRef,
             std::string_view nameRef, const NewLine& line);

} // namespace korlith::transmittals
