#pragma once

#include "database/issue_type.h"
#include "reports/issue_sheet_options.h"

#include <array>
#include <functional>
#include <optional>
#include <set>

// The document issue sheet of one originator: its documents down the page, the latest issue events across
// it, and below the documents the recipients, with a mark wherever something went out. buildSheet() works
// the sheet out as page rows; issue_sheet_copies.h makes each addressee's copy of them.

namespace korlith::reports {

/// The issue columns a page can hold, and so the highest column number.
inline constexpr int maxColumns = 20;
/// Document rows plus recipient rows on a page of the ordinary layout.
inline constexpr int maxLines = 40;
/// The documents per page of the ordinary layout that the screen allows.
inline constexpr int leastDocuments = 5, mostDocuments = 35;
/// The rows of a page when the recipients are listed at the end.
inline constexpr int pageRowsAtEnd = 42;

/// One issue line of a document, as the sheet reads it.
struct IssueLine {
    std::string revNo, drgNo, issuRef, nameRef, drgRese, batch;
    Date issuDate;
    Copies copies;
};

/// A document taken onto the sheet, with all its issue lines in order of date, revision, reason and
/// recipient.
struct SheetDocument {
    std::string madeBy, clientDrg, drgTitle, drgSize;
    std::vector<IssueLine> lines;
    /// The rest of its row, for the layouts.
    std::string comments;
    bool issued = false, flag = false;
};

/// An issue event, which is one column: a date, revision (blank when columns are summarized), reason and
/// batch.
struct IssueEvent {
    Date issuDate;
    std::string revNo, drgRese, batch;
};

/// A recipient row: one company, batch and issue type.
struct RecipientRow {
    std::string nameRef, batch;
    Copies copies;
};

/// The sections of a page, in the order in which they stand on it.
enum class Section : char { Heading = 'A', Document = 'B', Reasons = 'C', Recipient = 'D' };

/// A cell of a page row: up to 3 characters, padded with blanks.
class Cell {
public:
    Cell() { text_.fill(' '); }
    Cell& operator=(std::string_view text) {
        text_.fill(' ');
        std::copy_n(text.begin(), std::min(text.size(), text_.size()), text_.begin());
        return *this;
    }
    operator std::string_view() const { return {text_.data(), text_.size()}; }
    bool blank() const { return text_[0] == ' ' && text_[1] == ' ' && text_[2] == ' '; }

private:
    std::array<char, 3> text_;
};

/// A row of a page. What it shows comes from the sheet: its heading, document or recipient row.
struct PageRow {
    int pageNo = 0;
    Section section = Section::Heading;
    /// A heading or reason row: its place in Sheet::headings.
    int heading = -1;
    /// A document row: its place in Sheet::documents; -1 past the last document.
    int document = -1;
    /// A recipient row: its place in Sheet::recipients; -1 past the last row.
    int recipient = -1;
    /// A recipient row names its company: it is the first of that company's run of rows on the page.
    bool named = false;
    /// The cells: 0 the previous issues, then the columns.
    std::array<Cell, maxColumns + 1> cols;
};

/// The heading rows of every page: Day, Month and Year, and the reason row.
struct HeadingRow {
    Section section = Section::Heading;
    std::string clientDrg, drgTitle;
    std::array<Cell, maxColumns + 1> cols;
};

/// The sheet as worked out, with its layout and its pages.
struct Sheet {
    /// As built: a sheet put on a single page no longer lists its recipients at the end.
    IssueSheetOptions options;
    std::vector<SheetDocument> documents;
    std::vector<RecipientRow> recipients;
    /// The events kept, in column order.
    std::vector<IssueEvent> columns;
    /// Earlier events were dropped because there were more than the columns.
    bool overColumns = false;
    /// The dates of the first and the last column.
    Date firstDate, lastDate;
    /// The continuation sheet shown, from 0.
    int continuationNo = 0;
    /// The sheet before this continuation sheet ends on the sent-since date.
    bool continuationWarning = false;
    int noDocuments = 0, noRecipients = 0;
    int noDocPages = 0, noRecPages = 0, noPages = 0;
    std::array<HeadingRow, 4> headings;
    std::vector<PageRow> pages;
    /// The companies that get a copy, in reference order.
    std::set<std::string> addressees;

    /// What the page rows table holds for the row: CLIENTDRG (a document number or a heading's caption),
    /// DRGTITLE, NAMEREF (blank on a recipient's further rows of a page) and its company in any case.
    std::string clientDrg(const PageRow& row) const;
    std::string drgTitle(const PageRow& row) const;
    std::string nameRef(const PageRow& row) const;
    std::string company(const PageRow& row) const;
};

/// A number of documents per page that prints the sheet on fewer pages.
struct PageWizeSuggestion {
    int noDocuments = 0;
    int noPages = 0;
};

/// The pages of the ordinary layout with `noDocuments` of the 40 rows given to documents.
int ordinaryPages(int documents, int recipientRows, int noDocuments);
/// The fewest pages below `currentPages`, at the smallest number of documents per page from 5 to 29 that
/// gives them; none when nothing does better.
std::optional<PageWizeSuggestion> pageWize(int documents, int recipientRows, int currentPages);

/// What the build asks and tells as it goes.
struct SheetQuestions {
    /// The sheet with its recipients at the end would fit on one page: whether to make it so.
    std::function<bool()> singlePage = [] { return false; };
    /// PageWize has a suggestion: true to go on (after `sheet` was changed or not), false to cancel.
    std::function<bool(Sheet& sheet, const PageWizeSuggestion& suggestion)> pageWize;
    /// The previous continuation sheet ends on the day on which this one starts.
    std::function<void(int previousSheet)> continuationWarning = [](int) {};
    /// Documents, recipient rows, pages and the page being written, whenever one changes.
    std::function<void(int documents, int recipients, int pages, int page)> progress = [](int, int, int,
                                                                                          int) {};
};

/// Takes up the PageWize suggestion for this build only.
void useSuggestion(Sheet& sheet, const PageWizeSuggestion& suggestion);

/// Builds the sheet of `options.madeBy` up to its pages, with `today` for the period title. None when the
/// build was cancelled at the PageWize question.
std::optional<Sheet> buildSheet(const Database& db, const IssueSheetOptions& options, Date today,
                                const SheetQuestions& questions = {});

} // namespace korlith::reports
