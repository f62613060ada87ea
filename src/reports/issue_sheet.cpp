/*
 * Turns one originator's documents and their issue lines into a Sheet of page rows. buildSheet()
 * runs the steps in a fixed order: the documents are read, the recipient rows and issue columns
 * are derived from their lines, the pages are counted, and PageWriter then lays the rows out. The
 * steps share the one Sheet, each reading what the earlier ones left in it. The page counts can
 * still change after countPages(), through the PageWize question, but must be settled before
 * PageWriter::write() starts. Rows refer to documents, recipients and headings by position, and
 * the Sheet accessors resolve those positions to text.
 */
#include "reports/issue_sheet.h"

#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "reports/issue_sheet_dates.h"

#include <map>
#include <optional>

namespace korlith::reports {
namespace {

// Rounds up, so 41 rows at 20 a page give (41 + 19) / 20 = 3. No rows still give one page; a
// caller that wants none must test for that itself, as countPages() does for recipients at the
// end.
int pagesFor(int rows, int perPage) {
    // Keeps the division defined when the document rows take up the whole page and leave zero or
    // fewer for recipients.
    if (perPage <= 0)
        return 1;
    return std::max(1, (rows + perPage - 1) / perPage);
}

/// The order of the issue events: date, revision, reason and batch.
std::string eventKey(const IssueEvent& event) {
    // Padding to fixed widths lets one string comparison rank the fields in turn; without it a
    // short revision would run into the reason that follows it. Events with the same key become
    // one column in collect().
    return event.issuDate.key() + padRight(event.revNo, 3) + padRight(event.drgRese, 2) +
           padRight(event.batch, 1);
}

/// The order of the recipient rows: company, batch and issue type.
std::string recipientKey(const RecipientRow& row) {
    // The counts are padded on the left so that they sort as numbers: "   2" comes before "  10".
    // The company must stay in front, because collect() and recipientRows() rely on a company's
    // rows standing together.
    return padRight(row.nameRef, 8) + padRight(row.batch, 1) + padLeft(row.copies.fsCopies, 4) +
           padRight(row.copies.fullSize, 2) + padLeft(row.copies.sdCopies, 4) +
           padRight(row.copies.shotDown, 2);
}

IssueLine lineOf(const table::Record& row) {
    return {.revNo = row[POPIS::REVNO],
            .drgNo = row[POPIS::DRGNO],
            .issuRef = row[POPIS::ISSUREF],
            .nameRef = row[POPIS::NAMEREF],
            .drgRese = row[POPIS::DRGRESE],
            .batch = row[POPIS::BATCH],
            .issuDate = row[POPIS::ISSUDATE],
            .copies = Copies::of(row)};
}

/// Step 6: the originator's documents that the options take, each with all its issue lines.
std::vector<SheetDocument> takeDocuments(const Database& db, const IssueSheetOptions& options,
                                         const SheetQuestions& questions) {
    // A document is judged by its lines, so they are read before it is known whether it is taken.
    // The remaining fields are read just for those that are.
    std::vector<SheetDocument> taken;
    const table::Table popis = db.popis();
    for (const table::Cursor& document : db.popin().rows(POPIN::POPIN1, options.madeBy)) {
        SheetDocument sheetDocument{.madeBy = document[POPIN::MADEBY],
                                    .clientDrg = document[POPIN::CLIENTDRG],
                                    .drgTitle = document[POPIN::DRGTITLE],
                                    .drgSize = document[POPIN::DRGSIZE]};
        // The index order of the lines matters later: cellsOf() takes a line's place in this list
        // as its place in time.
        for (const table::Cursor& line : popis.rows(POPIS::POPIS3, DocumentKey(document).key()))
            sheetDocument.lines.push_back(lineOf(line));
        // With a start date, one line on or after it is enough, and the document then keeps its
        // older lines too; these can give columns or the previous-issues mark. A document without
        // lines fails this test, so ignoreUndistributed matters just when no start date is set.
        const auto recent = [&](const IssueLine& line) { return line.issuDate >= options.issuDate; };
        const bool take = !options.issuDate.empty()
                              ? std::any_of(sheetDocument.lines.begin(), sheetDocument.lines.end(), recent)
                              : !(options.ignoreUndistributed && sheetDocument.lines.empty());
        if (take) {
            sheetDocument.comments = document[POPIN::COMMENTS];
            sheetDocument.issued = document[POPIN::ISSUED];
            sheetDocument.flag = document[POPIN::FLAG];
            taken.push_back(std::move(sheetDocument));
            // Reports at 1, 101, 201 and so on; the call after the loop gives the final number,
            // also when nothing was taken.
            if (taken.size() % 100 == 1)
                questions.progress(static_cast<int>(taken.size()), 0, 0, 0);
        }
    }
    questions.progress(static_cast<int>(taken.size()), 0, 0, 0);
    return taken;
}

/// Step 8: the events kept as columns.
void chooseColumns(Sheet& sheet, const std::vector<IssueEvent>& events, const SheetQuestions& questions) {
    // `events` must already be in column order. noColumns has to be from 1 to maxColumns: it is a
    // divisor below, and the cell arrays have room for maxColumns columns besides the
    // previous-issues cell.
    const IssueSheetOptions& options = sheet.options;
    const auto count = static_cast<int>(events.size());
    const int columns = options.noColumns;
    int first = 0, last = count;
    if (!options.continuationLayout) {
        // Keeps the latest events: 25 events on 20 columns start at place 5, and the 5 oldest are
        // dropped.
        first = std::max(0, count - columns);
        sheet.overColumns = first > 0;
    } else if (!options.continuationNo) {
        // Without a number given, the last continuation sheet is chosen. 45 events on 20 columns
        // give 44 / 20 = 2, so the sheet holds events 40 to 44. The count less one makes 40 events
        // end on a full sheet 1 instead of an empty sheet 2.
        sheet.continuationNo = count == 0 ? 0 : (count - 1) / columns;
        first = sheet.continuationNo * columns;
        // Looks at the last event of the sheet before this one. If it falls on the sent-since date
        // itself, part of what was sent since then stands on that earlier sheet.
        sheet.continuationWarning = first > 0 && first < count && !options.sentDate.empty() &&
                                    events[first - 1].issuDate == options.sentDate;
    } else {
        sheet.continuationNo = *options.continuationNo;
        // Both ends are held to the number of events, so a sheet number past the last event gives
        // no columns and leaves the first and last dates empty.
        first = std::min(count, sheet.continuationNo * columns);
        last = std::min(count, first + columns);
    }
    sheet.columns.assign(events.begin() + first, events.begin() + last);
    if (!sheet.columns.empty()) {
        sheet.firstDate = sheet.columns.front().issuDate;
        sheet.lastDate = options.continuationLayout ? sheet.columns.back().issuDate : events.back().issuDate;
    }
    if (sheet.continuationWarning)
        questions.continuationWarning(sheet.continuationNo - 1);
}

/// Step 7 and 10: the recipient rows and the issue events of the documents' lines.
void collect(const Database& db, Sheet& sheet, const SheetQuestions& questions) {
    const IssueSheetOptions& options = sheet.options;
    // Remembers the answer for each company, so that the database is asked once however many lines
    // the company has.
    std::map<std::string, bool> hidden;
    // Both maps are keyed by the sort strings above, which removes duplicates and puts the rows
    // and events in order in one go.
    std::map<std::string, RecipientRow> recipients;
    std::set<std::string> companyBatches;
    std::map<std::string, IssueEvent> events;
    // Each company is looked up once, all in one batch, which ends before the columns are chosen: that
    // may wait for the user, and what follows must see what others wrote meanwhile.
    std::optional<table::ReadBatch> batch(std::in_place, db.engine());
    for (const SheetDocument& document : sheet.documents) {
        for (const IssueLine& line : document.lines) {
            // A line left out here gives neither a column nor a recipient row, but it stays in the
            // document's lines, where cellsOf() can still count it as a previous issue.
            if (!options.drgReseOut.empty() && line.drgRese.substr(0, 2) == padRight(options.drgReseOut, 2))
                continue;
            auto known = hidden.find(line.nameRef);
            if (known == hidden.end())
                known = hidden.emplace(line.nameRef, hideOnMtxByRef(db, line.nameRef)).first;
            if (known->second)
                continue;
            RecipientRow row{.nameRef = line.nameRef, .batch = line.batch, .copies = line.copies};
            if (options.abbrevCopies) {
                row.copies.fsCopies = 0;
                // One row per company and batch: the first line met gives the rest of its issue type.
                if (companyBatches.insert(padRight(line.nameRef, 8) + padRight(line.batch, 1)).second)
                    recipients.emplace(recipientKey(row), row);
            } else {
                recipients.emplace(recipientKey(row), row);
            }
            // With summarized columns the revision is blank in the key as well, so issues of
            // different revisions on the same day, for the same reason and in the same batch fall
            // into one column.
            IssueEvent event{.issuDate = line.issuDate,
                             .revNo = options.summarizeCols ? std::string() : line.revNo,
                             .drgRese = line.drgRese,
                             .batch = line.batch};
            events.emplace(eventKey(event), event);
        }
        questions.progress(static_cast<int>(sheet.documents.size()), static_cast<int>(recipients.size()), 0,
                           0);
    }
    batch.reset();
    std::vector<IssueEvent> ordered;
    for (auto& [_, event] : events)
        ordered.push_back(std::move(event));
    // Has to come before the recipients are filtered, because their filter compares with the date
    // of the first column chosen here.
    chooseColumns(sheet, ordered, questions);

    // Companies sent any of the sheet's documents since the first column's date.
    std::set<std::string> recent;
    if (options.listRecentRecipients && !sheet.firstDate.empty())
        for (const SheetDocument& document : sheet.documents)
            for (const IssueLine& line : document.lines)
                if (line.issuDate >= sheet.firstDate)
                    recent.insert(line.nameRef);
    std::string lastCompany, lastBatch;
    bool keptAny = false;
    for (auto& [_, row] : recipients) {
        // When the sheet has no first date, `recent` is empty and this option drops all the
        // recipient rows.
        if (options.listRecentRecipients && !recent.contains(row.nameRef))
            continue;
        // Each recipient keeps only the rows of its first batch.
        if (keptAny && row.nameRef == lastCompany && row.batch != lastBatch)
            continue;
        lastCompany = row.nameRef;
        lastBatch = row.batch;
        keptAny = true;
        sheet.recipients.push_back(std::move(row));
    }
    questions.progress(static_cast<int>(sheet.documents.size()), static_cast<int>(sheet.recipients.size()), 0,
                       0);
}

/// Step 11: the page counts.
void countPages(Sheet& sheet, const SheetQuestions& questions) {
    const int documents = static_cast<int>(sheet.documents.size());
    const int recipients = static_cast<int>(sheet.recipients.size());
    sheet.noDocuments = sheet.options.noDocuments;
    sheet.noRecipients = maxLines - sheet.noDocuments;
    // Each block of documents is repeated for each page of recipients, so the counts multiply: 70
    // documents at 30 a page and 25 recipients at 10 a page make 3 * 3 = 9 pages.
    if (!sheet.options.recipsAtEnd) {
        sheet.noDocPages = pagesFor(documents, sheet.noDocuments);
        sheet.noRecPages = pagesFor(recipients, sheet.noRecipients);
        sheet.noPages = sheet.noDocPages * sheet.noRecPages;
    } else if (documents + recipients < maxLines && questions.singlePage()) {
        sheet.options.recipsAtEnd = false;
        // The recipients get exactly the rows they need and the documents the rest: 10 recipients
        // leave 30 document rows, which hold the documents because the sum was below 40.
        sheet.noDocuments = maxLines - recipients;
        sheet.noRecipients = recipients;
        sheet.noDocPages = sheet.noRecPages = sheet.noPages = 1;
    } else {
        sheet.noDocuments = sheet.noRecipients = pageRowsAtEnd;
        sheet.noDocPages = pagesFor(documents, pageRowsAtEnd);
        // No recipient rows, no recipient page.
        sheet.noRecPages = recipients == 0 ? 0 : pagesFor(recipients, pageRowsAtEnd);
        sheet.noPages = sheet.noDocPages + sheet.noRecPages;
    }
    questions.progress(documents, recipients, sheet.noPages, 0);
}

/// The text of a number of copies in an abbreviated cell: right-aligned in 2, and never cut short.
std::string copiesText(int64_t copies) {
    // A cell holds 3 characters, so a number of four digits would lose its last one and read as a
    // smaller number. 7 gives " 7" and 120 gives "120".
    if (copies > 999)
        return "***";
    return padLeft(copies, 2);
}

/// The cells of a document's rows, worked out once for the whole sheet.
struct DocumentCells {
    /// For each column, the lines of the event: its date, reason and batch, and its revision unless the
    /// columns are summarized.
    std::array<std::vector<const IssueLine*>, maxColumns + 1> lines;
    std::array<Cell, maxColumns + 1> cols;
};

// Compares each column with all the document's lines. Those that match the event are kept for the
// recipient marks, and the places they came from decide whether something was issued before the
// first filled column.
DocumentCells cellsOf(const SheetDocument& document, const Sheet& sheet) {
    DocumentCells cells;
    const bool summarized = sheet.options.summarizeCols;
    // The number of lines stands for "no column filled", being one past the last valid place.
    size_t firstFilled = document.lines.size();
    for (size_t column = 0; column < sheet.columns.size(); ++column) {
        const IssueEvent& event = sheet.columns[column];
        auto& matching = cells.lines[column + 1];
        size_t groupStart = document.lines.size();
        for (size_t place = 0; place < document.lines.size(); ++place) {
            const IssueLine& line = document.lines[place];
            if (line.issuDate != event.issuDate || (!summarized && line.revNo != event.revNo))
                continue;
            if (!summarized && line.drgRese != event.drgRese)
                continue;
            // Taken before the batch is compared, and for summarized columns before the reason
            // too. Lines of the same issue that merely stand earlier in the list are thereby not
            // mistaken for previous issues.
            groupStart = std::min(groupStart, place);
            if (line.drgRese == event.drgRese && line.batch == event.batch)
                matching.push_back(&line);
        }
        if (matching.empty())
            continue;
        if (!summarized) {
            cells.cols[column + 1] = trimRight(event.revNo);
        } else {
            // The latest revision received of those issued that day for that reason in that batch.
            const IssueLine* latest = matching.front();
            for (const IssueLine* line : matching)
                if (line->drgNo + line->issuRef > latest->drgNo + latest->issuRef)
                    latest = line;
            cells.cols[column + 1] = trimRight(latest->revNo);
        }
        firstFilled = std::min(firstFilled, groupStart);
    }
    const bool filled = firstFilled < document.lines.size();
    if ((filled && firstFilled > 0) || (!filled && !document.lines.empty()))
        cells.cols[0] = "*";
    return cells;
}

/// Step 13: writes the pages, and finds the addressees on them.
class PageWriter {
public:
    // Everything that does not depend on the page is worked out here, so the documents, recipients
    // and columns of the sheet must be final by now.
    PageWriter(const Database& db, Sheet& sheet, Date today, const SheetQuestions& questions)
        : sheet_(sheet), questions_(questions) {
        cells_.reserve(sheet.documents.size());
        for (const SheetDocument& document : sheet.documents)
            cells_.push_back(cellsOf(document, sheet));
        for (size_t row = 0; row < sheet.recipients.size(); ++row) {
            rowsOfCompany_[sheet.recipients[row].nameRef].push_back(static_cast<int>(row));
            rowTypes_.push_back(issueType(sheet.recipients[row].copies));
        }
        writeHeadings(trimRight(getNameByRef(db, sheet.options.madeBy)),
                      periodTitle(sheet.options.issuDate, today));
    }

    void write() {
        const auto documents = static_cast<int>(sheet_.documents.size());
        const auto recipients = static_cast<int>(sheet_.recipients.size());
        int docPos = 0;
        if (!sheet_.options.recipsAtEnd) {
            // The block of documents stays the same while the recipient pages run through, and its
            // marks are worked out once for all of them. The tests against noPages stop the
            // writing at the announced total.
            for (int block = 0; block < sheet_.noDocPages && page_ < sheet_.noPages; ++block) {
                markRecipients(docPos, sheet_.noDocuments);
                int recPos = 0;
                for (int recPage = 0; recPage < sheet_.noRecPages && page_ < sheet_.noPages; ++recPage) {
                    topOfPage();
                    documentRows(docPos, sheet_.noDocuments);
                    reasonRow();
                    recPos = recipientRows(recPos, sheet_.noRecipients);
                }
                docPos += sheet_.noDocuments;
            }
        } else {
            for (int block = 0; block < sheet_.noDocPages; ++block) {
                topOfPage();
                documentRows(docPos, pageRowsAtEnd);
                docPos += pageRowsAtEnd;
            }
            // The recipient rows consider every document of the sheet.
            markRecipients(0, documents);
            // Without recipients this writes no page, in agreement with the zero in countPages().
            for (int recPos = 0; recPos < recipients;) {
                topOfPage();
                recPos = recipientRows(recPos, pageRowsAtEnd);
            }
        }
    }

private:
    /// The three heading rows and the reason row, the same on every page.
    void writeHeadings(const std::string& originatorName, const std::string& periodTitle) {
        // Column 0 carries this sign in the three date rows; the reason row leaves it blank.
        const std::string previous = sheet_.options.hidePrevIssues ? "" : "<";
        const std::array<std::pair<const char*, std::string>, 3> captions{
            {{"Day", "Documents Originated By:"}, {"Month", originatorName}, {"Year", periodTitle}}};
        for (size_t kind = 0; kind < captions.size(); ++kind) {
            HeadingRow& heading = sheet_.headings[kind];
            heading.clientDrg = captions[kind].first;
            heading.drgTitle = captions[kind].second;
            heading.cols[0] = previous;
            for (size_t column = 0; column < sheet_.columns.size(); ++column) {
                const Date date = sheet_.columns[column].issuDate;
                if (date.empty())
                    continue;
                const int part = kind == 0 ? date.day() : kind == 1 ? date.month() : date.year() % 100;
                // The year keeps its leading zero while day and month are padded with a blank: 5
                // March 2007 reads " 5", " 3" and "07" down the column.
                heading.cols[column + 1] = kind == 2 ? padLeft(part, 2, '0') : padLeft(part, 2);
            }
        }
        HeadingRow& reasons = sheet_.headings[3];
        reasons.section = Section::Reasons;
        reasons.clientDrg = "Reason For Issue:";
        for (size_t column = 0; column < sheet_.columns.size(); ++column)
            reasons.cols[column + 1] = trimRight(sheet_.columns[column].drgRese);
    }

    PageRow row(Section section) const {
        PageRow row;
        row.pageNo = page_;
        row.section = section;
        return row;
    }

    PageRow headingRow(int kind) const {
        PageRow heading = row(sheet_.headings[kind].section);
        heading.heading = kind;
        heading.cols = sheet_.headings[kind].cols;
        return heading;
    }

    void topOfPage() {
        ++page_;
        // Makes the first recipient row of the page name its company again, even if the company's
        // rows began on the page before.
        lastKey_.clear();
        questions_.progress(static_cast<int>(sheet_.documents.size()),
                            static_cast<int>(sheet_.recipients.size()), sheet_.noPages, page_);
        for (int kind = 0; kind < 4; ++kind)
            sheet_.pages.push_back(headingRow(kind));
    }

    void reasonRow() { sheet_.pages.push_back(headingRow(3)); }

    void documentRows(int from, int count) {
        // Always writes `count` rows. Those past the last document keep place -1 and blank cells,
        // which holds the rows below at the same height on each page.
        for (int place = from; place < from + count; ++place) {
            PageRow document = row(Section::Document);
            if (place < static_cast<int>(sheet_.documents.size())) {
                document.document = place;
                document.cols = cells_[place].cols;
            }
            sheet_.pages.push_back(document);
        }
    }

    /// Writes `count` recipient rows from `from`, with the marks of the documents in hand; answers where the
    /// next page goes on.
    int recipientRows(int from, int count) {
        for (int place = from; place < from + count; ++place) {
            PageRow recipient = row(Section::Recipient);
            if (place < static_cast<int>(sheet_.recipients.size())) {
                const std::string& company = sheet_.recipients[place].nameRef;
                recipient.recipient = place;
                recipient.named = company != lastKey_;
                lastKey_ = company;
                // The marks are those of the last markRecipients() call, so that must have run for
                // the documents concerned.
                recipient.cols = marks_[place];
            }
            sheet_.pages.push_back(recipient);
        }
        return from + count;
    }

    /// The marks of every recipient row from the documents `from` on, `count` of them. The lines are read
    /// document by document and column by column, so that where several count for a cell the last one
    /// read decides.
    void markRecipients(int from, int count) {
        // Clears the marks of the previous block. The addressees are not cleared: they gather over
        // all blocks.
        marks_.assign(sheet_.recipients.size(), {});
        const int documents = std::min(static_cast<int>(sheet_.documents.size()), from + count);
        for (int document = from; document < documents; ++document) {
            for (size_t column = 1; column <= sheet_.columns.size(); ++column) {
                for (const IssueLine* line : cells_[document].lines[column]) {
                    // A line can belong to a company without a row, for instance one hidden from
                    // the matrix or dropped as not recent. It then leaves no mark and does not
                    // make the company an addressee.
                    const auto rows = rowsOfCompany_.find(line->nameRef);
                    if (rows == rowsOfCompany_.end())
                        continue;
                    if (!sheet_.addressees.contains(line->nameRef) && wasSent(document, *line))
                        sheet_.addressees.insert(line->nameRef);
                    const std::string type =
                        sheet_.options.abbrevCopies ? std::string() : issueType(line->copies);
                    // Rows are found by company alone. The batch is not compared, so a line of
                    // another batch marks a kept row too if mark() finds that it applies.
                    for (const int place : rows->second)
                        mark(marks_[place][column], rowTypes_[place], type, *line);
                }
            }
        }
    }

    /// `rowType` and `lineType` are the issue types of the recipient row and of the line.
    void mark(Cell& cell, const std::string& rowType, const std::string& lineType,
              const IssueLine& line) const {
        if (!sheet_.options.abbrevCopies) {
            // A company has one row for each issue type, and the cross goes to the row whose type
            // is the line's own.
            if (lineType == rowType)
                cell = "X";
            return;
        }
        // A negative full-size count stands for one copy here, so -1 full size and 2 shot down
        // show as " 3". A total of zero leaves what an earlier line wrote.
        const int64_t copies = (line.copies.fsCopies < 0 ? 1 : line.copies.fsCopies) + line.copies.sdCopies;
        if (copies != 0)
            cell = copiesText(copies);
    }

    /// The line's company was sent its revision on or after the sent-since date, or no date is set.
    bool wasSent(int document, const IssueLine& line) const {
        const Date since = sheet_.options.sentDate;
        if (since.empty())
            return true;
        // Searches all the document's lines, not just those in the columns: an old line qualifies
        // if the same revision went to the same company again on or after the date.
        for (const IssueLine& other : sheet_.documents[document].lines)
            if (other.nameRef == line.nameRef && other.revNo == line.revNo && other.issuDate >= since)
                return true;
        return false;
    }

    Sheet& sheet_;
    const SheetQuestions& questions_;
    // One entry for each document, at the same place as in Sheet::documents.
    std::vector<DocumentCells> cells_;
    std::map<std::string, std::vector<int>> rowsOfCompany_;
    // Runs parallel to Sheet::recipients, as marks_ does.
    std::vector<std::string> rowTypes_;
    std::vector<std::array<Cell, maxColumns + 1>> marks_;
    int page_ = 0;
    std::string lastKey_;
};

} // namespace

std::string Sheet::clientDrg(const PageRow& row) const {
    // Tested first, because heading and reason rows have no document; a filler row has neither and
    // gives an empty text.
    if (row.heading >= 0)
        return headings[row.heading].clientDrg;
    return row.document >= 0 ? documents[row.document].clientDrg : std::string();
}

std::string Sheet::drgTitle(const PageRow& row) const {
    if (row.heading >= 0)
        return headings[row.heading].drgTitle;
    return row.document >= 0 ? documents[row.document].drgTitle : std::string();
}

std::string Sheet::nameRef(const PageRow& row) const {
    return row.named ? company(row) : std::string();
}

std::string Sheet::company(const PageRow& row) const {
    return row.recipient >= 0 ? recipients[row.recipient].nameRef : std::string();
}

// A split that leaves the recipients no rows still counts one page for them, by the rule of
// pagesFor().
int ordinaryPages(int documents, int recipientRows, int noDocuments) {
    return pagesFor(documents, noDocuments) * pagesFor(recipientRows, maxLines - noDocuments);
}

std::optional<PageWizeSuggestion> pageWize(int documents, int recipientRows, int currentPages) {
    std::optional<PageWizeSuggestion> best;
    for (int perPage = 5; perPage <= 29; ++perPage) {
        const int pages = ordinaryPages(documents, recipientRows, perPage);
        // The strict comparison keeps the smallest number per page among equals. 60 documents and
        // 12 recipient rows take 2 * 2 = 4 pages at 30 a page; 20 a page is the first to reach 3 *
        // 1 = 3, and 21 to 28 do no better.
        if (pages < currentPages && (!best || pages < best->noPages))
            best = PageWizeSuggestion{perPage, pages};
    }
    return best;
}

// Sets the counts that countPages() set for the ordinary layout and leaves the options as they
// are. It has an effect only before the pages are written, which is when the PageWize question is
// put.
void useSuggestion(Sheet& sheet, const PageWizeSuggestion& suggestion) {
    const auto documents = static_cast<int>(sheet.documents.size());
    const auto recipients = static_cast<int>(sheet.recipients.size());
    sheet.noDocuments = suggestion.noDocuments;
    sheet.noRecipients = maxLines - suggestion.noDocuments;
    sheet.noDocPages = pagesFor(documents, sheet.noDocuments);
    sheet.noRecPages = pagesFor(recipients, sheet.noRecipients);
    sheet.noPages = sheet.noDocPages * sheet.noRecPages;
}

std::optional<Sheet> buildSheet(const Database& db, const IssueSheetOptions& options, Date today,
                                const SheetQuestions& questions) {
    Sheet sheet;
    sheet.options = options;
    // Works on the sheet's own copy of the options; the caller's stay unchanged.
    if (!sheet.options.ignoreBlanks)
        sheet.options.minimiseWaste = false;
    sheet.documents = takeDocuments(db, sheet.options, questions);
    collect(db, sheet, questions);
    countPages(sheet, questions);
    // The question has no default function, so it is tested before it is called. A sheet just put
    // on a single page gets this far too, but no suggestion can be below one page.
    if (sheet.options.pageWize && !sheet.options.recipsAtEnd && questions.pageWize) {
        const std::optional<PageWizeSuggestion> suggestion =
            pageWize(static_cast<int>(sheet.documents.size()), static_cast<int>(sheet.recipients.size()),
                     sheet.noPages);
        if (suggestion && !questions.pageWize(sheet, *suggestion))
            return std::nullopt;
    }
    // This company is an addressee whether or not it has a row or a mark on the sheet.
    if (!options.issuedTo.empty())
        sheet.addressees.insert(options.issuedTo);
    PageWriter(db, sheet, today, questions).write();
    return sheet;
}

} // namespace korlith::reports
