#include "reports/issue_sheet_copies.h"

#include "platform/base/text.h"

#include <map>

namespace korlith::reports {
namespace {

bool isMark(const std::string& cell) {
    return !isBlank(cell);
}

/// The first column dated on or after `since`, counted from 1; none when no column is.
std::optional<size_t> firstColumnSince(const Sheet& sheet, Date since) {
    for (size_t column = 0; column < sheet.columns.size(); ++column)
        if (sheet.columns[column].issuDate >= since)
            return column + 1;
    return std::nullopt;
}

/// Whether `company` was ever sent revision `revNo` of the document.
bool sentTo(const Sheet& sheet, std::string_view clientDrg, std::string_view revNo, std::string_view company) {
    for (const SheetDocument& document : sheet.documents) {
        if (document.clientDrg != clientDrg)
            continue;
        for (const IssueLine& line : document.lines)
            if (line.nameRef == company && trimRight(line.revNo) == revNo)
                return true;
    }
    return false;
}

} // namespace

bool dropPages(Sheet& sheet) {
    std::set<int> dropped;
    const IssueSheetOptions& options = sheet.options;
    if (options.ignoreBlanks && !options.sentDate.empty() && !options.recipsAtEnd) {
        const size_t from = firstColumnSince(sheet, options.sentDate).value_or(1);
        std::map<int, bool> marked;
        for (const PageRow& row : sheet.pages) {
            bool& page = marked[row.pageNo];
            if (row.section != Section::Recipient)
                continue;
            for (size_t column = from; column <= maxColumns; ++column)
                page = page || isMark(row.cols[column]);
        }
        for (const auto& [page, anyMark] : marked)
            if (!anyMark)
                dropped.insert(page);
    }
    for (const PageRow& row : sheet.pages)
        if ((options.printFrom && row.pageNo < *options.printFrom) || (options.printTo && row.pageNo > *options.printTo))
            dropped.insert(row.pageNo);
    if (dropped.empty())
        return false;
    std::erase_if(sheet.pages, [&](const PageRow& row) { return dropped.contains(row.pageNo); });
    return true;
}

std::vector<std::string> copiesOnOffer(const Sheet& sheet) {
    if (sheet.addressees.empty())
        return {std::string()};
    return {sheet.addressees.begin(), sheet.addressees.end()};
}

std::vector<PageRow> copyFor(const Database&, const Sheet& sheet, std::string_view addressee) {
    std::vector<PageRow> rows = sheet.pages;
    const IssueSheetOptions& options = sheet.options;
    if (options.sentDate.empty() || isBlank(addressee))
        return rows;
    const std::string company = padRight(addressee, 8);
    if (options.minimiseWaste && company != padRight(options.issuedTo, 8)) {
        // Pages on which the company is listed; with the recipients at the end only recipient pages go, as
        // every copy needs the documents.
        std::set<int> listed, recipientPages;
        for (const PageRow& row : rows) {
            if (row.section != Section::Recipient)
                continue;
            if (row.nameRef == company)
                listed.insert(row.pageNo);
            recipientPages.insert(row.pageNo);
        }
        std::set<int> documentPages;
        if (options.recipsAtEnd)
            for (const PageRow& row : rows)
                if (!recipientPages.contains(row.pageNo))
                    documentPages.insert(row.pageNo);
        std::erase_if(rows, [&](const PageRow& row) {
            return !listed.contains(row.pageNo) && !documentPages.contains(row.pageNo);
        });
        if (listed.empty())
            rows.clear();
    }
    // Highlighted columns: those dated since the sent-since date in which any of the company's rows has a
    // mark, its further rows on a page included.
    std::array<bool, maxColumns + 1> highlighted{};
    for (const PageRow& row : rows) {
        if (row.section != Section::Recipient || row.company != company)
            continue;
        for (size_t column = 1; column <= sheet.columns.size(); ++column)
            if (isMark(row.cols[column]) && sheet.columns[column - 1].issuDate >= options.sentDate)
                highlighted[column] = true;
    }
    for (PageRow& row : rows) {
        row.hgh = highlighted;
        row.hghLine = false;
        if (row.section != Section::Document)
            continue;
        for (size_t column = 1; column <= sheet.columns.size() && !row.hghLine; ++column)
            row.hghLine = highlighted[column] && isMark(row.cols[column]) &&
                          sentTo(sheet, row.clientDrg, row.cols[column], company);
    }
    return rows;
}

const table::Structure& pageRowStructure() {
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
        static const std::vector<std::string> names = [] {
            std::vector<std::string> made;
            for (int column = 0; column <= maxColumns; ++column) {
                const std::string number = padLeft(column, 2, '0');
                made.push_back("COL" + number);
                made.push_back("HGH" + number);
            }
            return made;
        }();
        for (size_t place = 0; place < names.size(); place += 2) {
            fields.push_back(table::TextField(names[place], 3));
            fields.push_back(table::LogicalField(names[place + 1]));
        }
        fields.push_back(table::LogicalField("HGHLINE"));
        return table::Structure(fields, "TMPPAGES");
    }();
    return structure;
}

void writePageRows(const table::Table& table, const std::vector<PageRow>& rows) {
    const table::Structure& structure = table.structure();
    std::vector<table::TextField> cols;
    std::vector<table::LogicalField> hghs;
    for (size_t place = 0; place < structure.fields().size(); ++place) {
        const table::Field& field = structure.fields()[place];
        if (field.name().starts_with("COL"))
            cols.emplace_back(field.name(), field.width());
        else if (field.name().starts_with("HGH") && field.name() != "HGHLINE")
            hghs.emplace_back(field.name());
    }
    table::WriteLock lock(table);
    table::Row values(structure);
    for (const PageRow& row : rows) {
        values.set(POPIN::MADEBY, row.madeBy)
            .set(POPIN::CLIENTDRG, row.clientDrg)
            .set(POPIN::DRGTITLE, row.drgTitle)
            .set(POPIN::DRGSIZE, row.drgSize)
            .set(table::TextField("PAGENO", 4), padLeft(row.pageNo, 4))
            .set(table::TextField("SECTION", 4), std::string(1, static_cast<char>(row.section)))
            .set(table::TextField("NAMEREF", 8), row.nameRef)
            .set(table::NumberField("FSCOPIES", 4), row.fsCopies)
            .set(table::TextField("FULLSIZE", 2), row.fullSize)
            .set(table::NumberField("SDCOPIES", 4), row.sdCopies)
            .set(table::TextField("SHOTDOWN", 2), row.shotDown)
            .set(table::LogicalField("HGHLINE"), row.hghLine);
        for (size_t column = 0; column < cols.size(); ++column) {
            values.set(cols[column], row.cols[column]);
            values.set(hghs[column], row.hgh[column]);
        }
        table.append(values);
    }
}

} // namespace korlith::reports
