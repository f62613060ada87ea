#pragma once

#include "database/database.h"
#include "database/text_helpers.h"
#include "platform/base/progress.h"

// The filter frame that the report screens share: what its boxes mean, and the one scan over the received
// revisions that every report of documents starts from. Each report takes the parts that its screen has;
// a part that a screen lacks is left blank here and so passes everything.

namespace korlith::reports {

/// The return-status options, by their numbers on the screen.
enum class StatusOption { Returned = 1, NotReturned = 2, Regardless = 3 };

/// A text filter: a blank text passes every document.
struct TextFilter {
    std::string text;
    Match mode = Match::Contains;
};

/// What the frame's boxes hold when a run starts.
struct ReportFilters {
    /// The range of documents, as typed: originators and document numbers.
    std::string madeBy, clientDrg, toMadeBy, toClientDrg;
    /// The "Received" range of POPIV.DATERECD and the "Issued" range of POPIS.ISSUDATE.
    Date dateRecd, toDateRecd, issuDate, toIssuDate;
    /// The reason a revision was received with ("to us") and the reason of its issue lines ("from us").
    std::string drgRese, drgReseOut;
    /// The return status that option 1 asks for; blank for any.
    std::string drgRete;
    StatusOption issuOptn = StatusOption::Regardless;
    /// On the document's number, title and comments.
    TextFilter drgNumber, drgTitle, drgComments;
};

/// The bounds of the document keys (originator and number) that a report covers; empty for none.
struct KeyRange {
    std::string fromKey, toKey;
};

/// A number typed without its originator is ignored; an originator without a number reaches all of its
/// documents.
KeyRange keyRange(const ReportFilters& filters);

/// Both bounds inclusive, a blank bound open; a blank date passes whatever the bounds.
bool betweenDates(Date date, Date from, Date to);

/// A key whose ascending order puts later dates first and, on one date, higher receipt numbers first: the
/// days from `date` to the far date, then 9999999 less the receipt number, each in 10 characters. A
/// revision without a date comes after every dated one.
std::string newestFirstKey(Date date, std::string_view drgNo);
/// Lets order expressions call NEWESTFIRST(DTOS(date),DRGNO), which answers newestFirstKey().
void registerReportKeys(table::Engine& engine);

/// Whether an issue line's reason passes the "from us" reason.
bool passesReasonOut(const ReportFilters& filters, std::string_view lineReason);
/// The return-status option on a revision that has passed the "from us" reason.
bool passesStatus(const ReportFilters& filters, std::string_view revisionStatus);
/// All three text filters, on the revision's document; a document that is missing has blank fields.
bool passesTextFilters(const Database& db, const ReportFilters& filters, const DocumentKey& document);
bool hasTextFilters(const ReportFilters& filters);

/// What a layout prints under its heading for the status options: the chosen option's caption while a
/// "from us" reason is set, else nothing.
std::string subtitle(const ReportFilters& filters);
/// The filters in force, as the printed page states them; "All documents" when none is.
std::string describeFilters(const ReportFilters& filters, DateOrder order);
/// The result shown on the message line: "Extracted:", the count in 10 characters, " Records".
std::string extractedMessage(size_t count);

/// Whether the filters bound the documents: a from-key or a to-key of the order.
bool narrowsTheRange(const ReportFilters& filters);

/// What the progress line shows for a revision of the scan.
using RevisionText = std::function<std::string(const table::Record& revision)>;

/// Walks the received revisions of the key range in their latest-revision order (document, date received,
/// receipt number, revision), showing each on the progress line (its originator and number, unless `text`
/// says otherwise), and hands `each` every one that passes the range, the "to us" reason and the "Received"
/// dates. Answers false when the user stopped it.
bool scanRevisions(const Database& db, const ReportFilters& filters, const Progress& progress,
                   const std::function<void(const table::Record& revision)>& each,
                   const RevisionText& text = {});

/// Writes the rows that a scan keeps into a work table, keeping with `latestOnly` only the last one handed
/// over for each document, which in the scan's order is the latest qualifying revision.
class RevisionKeeper {
public:
    RevisionKeeper(table::Table work, bool latestOnly);
    RevisionKeeper(const RevisionKeeper&) = delete;

    void keep(const table::Row& row);
    /// Writes what is still held; answers the rows written.
    size_t finish();

private:
    table::Table work_;
    bool latestOnly_;
    std::optional<table::Row> held_;
    size_t written_ = 0;
};

} // namespace korlith::reports
