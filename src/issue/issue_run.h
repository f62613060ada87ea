#pragma once

#include "issue/distribution_builder.h"

// The issue run: numbers the pending transmittals TMPIS and their lines TMPIS2, stores them in POPTR and
// POPIS, marks the revisions issued, and then prints and mails the notes.
//
// The numbers are taken, checked and stored under one lock, so that runs that overlap at several
// workstations never share a serial or a recipient's number; the revisions are marked issued under it too,
// and everything is on the disk before the first note is printed or sent. Nothing waits for the user while
// the lock is held.

namespace korlith::issue {

/// How the notes of a run go out: the transmittal writers, handed in by the screen. Any of them may throw an
/// Error, which the run passes to failed() before it goes on with the next note.
class TransmittalOutputs {
public:
    virtual ~TransmittalOutputs() = default;
    /// Once, before the first note is printed. A cancelled choice leaves the current printer, which prints.
    virtual void choosePrinter() = 0;
    /// Prints the note of the stored transmittal.
    virtual void print(std::string_view issuRef) = 0;
    /// Writes the HTML note of the stored transmittal, and answers its file.
    virtual std::string writePage(std::string_view issuRef) = 0;
    /// Mails the page; `mciNo` is trimmed, for the subject.
    virtual void mail(std::string_view page, std::string_view email, std::string_view mciNo) = 0;
    /// Shows why a note was not printed or sent.
    virtual void failed(const Error& failure) = 0;
};

struct IssueRunChoices {
    /// Print the notes now.
    bool print = true;
    /// Mail each note whose recipient has an e-mail address.
    bool email = false;
};

/// One stored transmittal.
struct IssuedTransmittal {
    std::string nameRef, issuRef, mciNo;
};

struct IssueRunResult {
    /// In recipient order, whose serials ascend.
    std::vector<IssuedTransmittal> transmittals;
    /// The serials without blanks, joined by ", ".
    std::string copyShopTransList;
    /// Originator and issue date of the first line of the last transmittal; blank and empty when it has none.
    std::string autoMadeBy;
    Date autoIssuDate;
};

/// Stores the pending transmittals and their lines that have copies, marks their revisions issued, and then
/// prints and mails the notes as chosen. Refusal, with nothing stored, when a pending line's revision or a
/// recipient has meanwhile been deleted or renumbered at another workstation. An Error while storing takes
/// back what this run had stored, and nothing goes out. Afterwards TMPIS2 holds the stored lines.
IssueRunResult runIssue(const Database& db, const IssueTables& tables, const IssueRunChoices& choices,
                        TransmittalOutputs& outputs, const Progress& progress = silently);

} // namespace korlith::issue
