/*
 * Trims a built sheet and turns it into the page rows of each addressee's copy. dropPages first
 * erases unwanted pages from the sheet for every copy, then copiesOnOffer names the copies,
 * copyFor picks the rows and highlights of one, and writePageRows stores them in a table of
 * pageRowStructure's shape. A SheetCopy holds places in Sheet::pages, not rows, so the sheet's
 * pages must not change between copyFor and writePageRows. Cells are numbered from 1 for the issue
 * columns, with cell 0 in front of them, while Sheet::columns counts from 0.
 */
#include "reports/issue_sheet_copies.h"

#include "platform/base/text.h"

#include <map>

namespace korlith::reports {
namespace {

/// The first column dated on or after `since`, counted from 1; none when no column is.
std::optional<size_t> firstColumnSince(const Sheet& sheet, Date since) {
    // The loop index counts from 0 and the answer from 1, to match the cells of a page row: when
    // the third column is the first one recent enough, the answer is 3.
    for (size_t column = 0; column < sheet.columns.size(); ++column)
        if (sheet.columns[column].issuDate >= since)
            return column + 1;
    return std::nullopt;
}

/// Whether `company` was ever sent revision `revNo` of the document.
bool sentTo(const SheetDocument& document, std::string_view revNo, std::string_view company) {
    // The company is compared as it stands, so the caller passes it at the 8 characters of the
    // lines' references. Trailing blanks are taken off the line's revision only, so `revNo` must
    // come trimmed. The date of the line plays no part.
    for (const IssueLine& line : document.lines)
        if (line.nameRef == company && trimRight(line.revNo) == revNo)
            return true;
    return false;
}

} // namespace

bool dropPages(Sheet& sheet) {
    std::set<int> dropped;
    const IssueSheetOptions& options = sheet.options;
    // With the recipients at the end the document pages hold no recipient rows, so this test would
    // find them all unmarked and drop them; hence the last condition.
    if (options.ignoreBlanks && !options.sentDate.empty() && !options.recipsAtEnd) {
        const size_t from = firstColumnSince(sheet, options.sentDate).value_or(1);
        std::map<int, bool> marked;
        for (const PageRow& row : sheet.pages) {
            // The entry is made before the section is looked at, so a page without a recipient row
            // is in the map too, stays false and is dropped. One marked cell in any recipient row
            // is enough to save a page.
            bool& page = marked[row.pageNo];
            if (row.section != Section::Recipient)
                continue;
            for (size_t column = from; column <= maxColumns; ++column)
                page = page || !row.cols[column].blank();
        }
        for (const auto& [page, anyMark] : marked)
            if (!anyMark)
                dropped.insert(page);
    }
    // Both bounds are optional and inclusive: from 2 to 3 drops pages 1 and 4 and keeps 2 and 3.
    const auto outOfRange = [&](int page) {
        return (options.printFrom && page < *options.printFrom) ||
               (options.printTo && page > *options.printTo);
    };
    for (const PageRow& row : sheet.pages)
        if (outOfRange(row.pageNo))
            dropped.insert(row.pageNo);
    if (dropped.empty())
        return false;
    // All rows of a dropped page go together, and the pages left keep their numbers. This shifts
    // the places of later rows, so any SheetCopy made earlier would point at wrong rows.
    std::erase_if(sheet.pages, [&](const PageRow& row) { return dropped.contains(row.pageNo); });
    return true;
}

std::vector<std::string> copiesOnOffer(const Sheet& sheet) {
    // The single blank name makes the caller's loop run once; copyFor answers a blank addressee
    // with every page and no highlights.
    if (sheet.addressees.empty())
        return {std::string()};
    return {sheet.addressees.begin(), sheet.addressees.end()};
}

SheetCopy copyFor(const Sheet& sheet, std::string_view addressee) {
    SheetCopy copy;
    const IssueSheetOptions& options = sheet.options;
    const bool prepared = !options.sentDate.empty() && !isBlank(addressee);
    // Padded to 8 characters because the comparisons below are exact; a shorter reference would
    // match no row.
    const std::string company = padRight(addressee, 8);
    std::set<int> kept;
    // The company in `issuedTo` keeps every page even when waste is minimised. An unset `issuedTo`
    // pads to 8 blanks, which never equals `company` here, as `prepared` rules out a blank
    // addressee.
    const bool trimmed = prepared && options.minimiseWaste && company != padRight(options.issuedTo, 8);
    if (trimmed) {
        // The pages on which the company is listed; with the recipients at the end only recipient pages
        // go, as every copy needs the documents.
        std::set<int> recipientPages;
        for (const PageRow& row : sheet.pages) {
            if (row.section != Section::Recipient)
                continue;
            // Only a row flagged as named keeps its page; an unnamed row of the same company does
            // not do so by itself.
            if (row.named && sheet.company(row) == company)
                kept.insert(row.pageNo);
            recipientPages.insert(row.pageNo);
        }
        // The company is named on no page that is left. The empty `rows` tells printSheets to skip
        // this copy.
        if (kept.empty())
            return copy;
        // Adds back the pages without any recipient row. With documents on pages 1 and 2,
        // recipients on 3 and 4, and the company named on 4 only, pages 1, 2 and 4 are kept.
        if (options.recipsAtEnd)
            for (const PageRow& row : sheet.pages)
                if (!recipientPages.contains(row.pageNo))
                    kept.insert(row.pageNo);
    }
    // Places are collected in ascending order, so the copy prints in the sheet's own order.
    for (size_t place = 0; place < sheet.pages.size(); ++place)
        if (!trimmed || kept.contains(sheet.pages[place].pageNo))
            copy.rows.push_back(place);
    if (!prepared)
        return copy;
    // Highlighted columns: those dated since the sent-since date in which any of the company's rows has a
    // mark, its further rows on a page included.
    for (const size_t place : copy.rows) {
        const PageRow& row = sheet.pages[place];
        if (row.section != Section::Recipient || sheet.company(row) != company)
            continue;
        // Cell n belongs to `columns[n - 1]`. Cell 0 has no event of its own and is never
        // highlighted. The loop relies on the sheet having at most `maxColumns` columns, the size
        // of both arrays.
        for (size_t column = 1; column <= sheet.columns.size(); ++column)
            if (!row.cols[column].blank() && sheet.columns[column - 1].issuDate >= options.sentDate)
                copy.highlighted[column] = true;
    }
    // A second pass, because a document row can be judged only when the highlighted columns of all
    // recipient rows are known.
    for (const size_t place : copy.rows) {
        const PageRow& row = sheet.pages[place];
        // Rows of the document section without a document, such as headings, have a negative index
        // and must not reach the look-up below.
        if (row.section != Section::Document || row.document < 0)
            continue;
        for (size_t column = 1; column <= sheet.columns.size(); ++column) {
            // The cell's text is taken as the revision. If column 3 is highlighted and holds " B",
            // the row is lit when a line of the document shows revision "B" sent to this company.
            if (copy.highlighted[column] && !row.cols[column].blank() &&
                sentTo(sheet.documents[row.document], trim(row.cols[column]), company)) {
                copy.litRows.insert(place);
                break;
            }
        }
    }
    return copy;
}

const table::Structure& pageRowStructure() {
    // Built on the first call and kept for the rest of the program, so the reference returned
    // stays valid.
    static const table::Structure structure = [] {
        std::vector<table::Field> fields{POPIN::MADEBY,
                                         POPIN::CLIENTDRG,
                                         POPIN::DRGTITLE,
                                         POPIN::COMMENTS,
                                         POPIN::ISSUED,
                                         POPIN::DRGSIZE,
                                         POPIN::FLAG,
                                         table::TextField("PAGENO", 4),
                                         table::TextField("SECTION", 4),
                                         table::TextField("NAMEREF", 8),
                                         table::TextField("REVNO", 2),
                                         table::NumberField("FSCOPIES", 4),
                                         table::TextField("FULLSIZE", 2),
                                         table::NumberField("SDCOPIES", 4),
                                         table::TextField("SHOTDOWN", 2)};
        // Runs from 0 to `maxColumns` inclusive, with each text field followed by its highlight:
        // COL00, HGH00, COL01, HGH01 and so on. The number is padded to two digits, so column 7
        // gives COL07.
        for (int column = 0; column <= maxColumns; ++column) {
            const std::string number = padLeft(column, 2, '0');
            fields.push_back(table::TextField("COL" + number, 3));
            fields.push_back(table::LogicalField("HGH" + number));
        }
        fields.push_back(table::LogicalField("HGHLINE"));
        fields.push_back(table::NumberField("DOCROW", 6));
        fields.push_back(table::NumberField("RECROW", 6));
        return table::Structure(fields, "TMPPAGES");
    }();
    return structure;
}

void writePageRows(const table::Table& table, const Sheet& sheet, const SheetCopy& copy) {
    // Fields are found by name, so the names and widths here must match those in pageRowStructure.
    // They are made once, ahead of the loop over the rows.
    std::vector<table::TextField> cols;
    std::vector<table::LogicalField> hghs;
    for (int column = 0; column <= maxColumns; ++column) {
        const std::string number = padLeft(column, 2, '0');
        cols.emplace_back("COL" + number, 3);
        hghs.emplace_back("HGH" + number);
    }
    const table::TextField pageNo("PAGENO", 4), section("SECTION", 4), nameRef("NAMEREF", 8);
    const table::NumberField fsCopies("FSCOPIES", 4), sdCopies("SDCOPIES", 4);
    const table::TextField fullSize("FULLSIZE", 2), shotDown("SHOTDOWN", 2);
    const table::LogicalField hghLine("HGHLINE");
    const table::NumberField docRow("DOCROW", 6), recRow("RECROW", 6);
    const bool abbreviated = sheet.options.abbrevCopies;

    // The column highlights are the same on every row, so they are set once in a template that
    // each row starts from.
    table::Row blank(table.structure());
    for (size_t column = 0; column <= maxColumns; ++column)
        blank.set(hghs[column], copy.highlighted[column]);
    // Held until the function ends, so that all rows are appended under one lock.
    table::WriteLock lock(table);
    for (const size_t place : copy.rows) {
        const PageRow& row = sheet.pages[place];
        table::Row values(blank);
        values.set(pageNo, padLeft(row.pageNo, 4))
            .set(section, std::string(1, static_cast<char>(row.section)));
        // A row shows one thing: a heading, a document or a recipient, tested in that order. An
        // index below 0 means that the row has none of that kind; a row with none at all still
        // gets its page, section, highlights and cells.
        if (row.heading >= 0) {
            values.set(POPIN::CLIENTDRG, sheet.headings[row.heading].clientDrg)
                .set(POPIN::DRGTITLE, sheet.headings[row.heading].drgTitle);
        } else if (row.document >= 0) {
            const SheetDocument& document = sheet.documents[row.document];
            values.set(POPIN::MADEBY, document.madeBy)
                .set(POPIN::CLIENTDRG, document.clientDrg)
                .set(POPIN::DRGTITLE, document.drgTitle)
                .set(POPIN::DRGSIZE, document.drgSize)
                .set(hghLine, copy.litRows.contains(place))
                .set(docRow, row.document + 1);
        } else if (row.recipient >= 0) {
            const RecipientRow& recipient = sheet.recipients[row.recipient];
            // The reference comes from the sheet's answer for this page row, not straight from the
            // recipient record. RECROW counts from 1, so index 0 is stored as 1 and stays distinct
            // from the 0 of other rows.
            values.set(nameRef, sheet.nameRef(row))
                .set(fsCopies, recipient.copies.fsCopies)
                .set(recRow, row.recipient + 1);
            // Abbreviated sheets carry the numbers of copies in the cells, so these three fields
            // stay unset there.
            if (!abbreviated)
                values.set(fullSize, recipient.copies.fullSize)
                    .set(sdCopies, recipient.copies.sdCopies)
                    .set(shotDown, recipient.copies.shotDown);
        }
        // Includes cell 0. A blank cell leaves its field as the template has it.
        for (size_t column = 0; column <= maxColumns; ++column)
            if (!row.cols[column].blank())
                values.set(cols[column], row.cols[column]);
        table.append(values);
    }
}

} // namespace korlith::reports
