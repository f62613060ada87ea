/*
 * Writes document lists to CSV files and reads them back into a pick list. Both kinds of save go
 * through savedListLine() and share one column table with the reader, so files from either can be
 * restored. A restore appends the file's rows, thins them to one per document and then replaces
 * their revision details from the register. Only rows past the count taken at its start are
 * thinned or replaced. The remaining functions split and join paths and remember the folder in a
 * code row.
 */
#include "issue/saved_lists.h"

#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/csv.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "platform/os/file_system.h"

#include <algorithm>
#include <variant>

namespace korlith::issue {

namespace {

// The code row whose comment holds the remembered folder; savedListFolder() reads it and
// rememberListFolder() writes it.
constexpr CodeKey listFolderRow = "1IL";

using ListField = std::variant<table::TextField, table::NumberField, table::DateField, table::LogicalField>;

/// The columns of the file, in the field order of POPIS.
const ListField listFields[] = {
    POPIS::MADEBY,   POPIS::CLIENTDRG, POPIS::REVNO,    POPIS::DRGNO,    POPIS::ISSUREF, POPIS::NAMEREF,
    POPIS::ISSUDATE, POPIS::DRGRESE,   POPIS::DRGRETE,  POPIS::RETEDATE, POPIS::MCINO,   POPIS::FSCOPIES,
    POPIS::FULLSIZE, POPIS::SDCOPIES,  POPIS::SHOTDOWN, POPIS::FLAG,     POPIS::BATCH,
};

// `whole` names one text field to be written exactly as stored, with its blanks; other texts are
// put on one line and lose their trailing blanks. Null means no field is exempt.
std::string valueText(const table::Record& row, const ListField& field, const table::TextField* whole) {
    struct Writer {
        const table::Record& row;
        const table::TextField* whole;
        std::string operator()(const table::TextField& text) const {
            return q(whole && text == *whole ? row[text] : trimRight(oneLine(row[text])));
        }
        std::string operator()(const table::NumberField& number) const { return std::to_string(row[number]); }
        std::string operator()(const table::DateField& date) const {
            return row[date].empty() ? "/  /" : row[date].key();
        }
        std::string operator()(const table::LogicalField& flag) const { return row[flag] ? "T" : "F"; }
    };
    return std::visit(Writer{row, whole}, field);
}

/// A whole number that fits the field, optionally signed; anything else is not one.
std::optional<int64_t> wholeNumber(std::string_view text, int width) {
    // The sign counts towards the width: in a field of width 3, "-12" fits and "-123" does not.
    if (text.empty() || static_cast<int>(text.size()) > width)
        return std::nullopt;
    const size_t digitsFrom = text[0] == '-' ? 1 : 0;
    // Turns down a lone "-", which has no digits after the sign.
    if (digitsFrom == text.size() ||
        !std::all_of(text.begin() + digitsFrom, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(std::string(text));
}

// Bad values do not stop the reading: a number that is malformed or too wide becomes 0, and a flag
// other than T or Y, in either case, becomes false.
void readValue(table::Row& row, const ListField& field, const std::string& value) {
    struct Reader {
        table::Row& row;
        const std::string& value;
        void operator()(const table::TextField& text) const { row.set(text, value); }
        void operator()(const table::NumberField& number) const {
            row.set(number, wholeNumber(value, number.width()).value_or(0));
        }
        void operator()(const table::DateField& date) const { row.set(date, Date::fromKey(value)); }
        void operator()(const table::LogicalField& flag) const {
            row.set(flag, value == "T" || value == "t" || value == "Y" || value == "y");
        }
    };
    std::visit(Reader{row, value}, field);
}

/// Progress through a long step, told only when the share done has grown by a whole per cent.
class ShareProgress {
public:
    // Keeps a reference to `progress`, which must outlive this object, but its own copy of the
    // text.
    ShareProgress(const Progress& progress, std::string_view doing) : progress_(progress), doing_(doing) {}

    void tell(uint64_t done, uint64_t whole) {
        // An empty whole counts as finished, which also avoids dividing by zero. Of 300 rows, the
        // first two give 0 and are told once; the third gives 1 and is told again.
        const int percent = whole == 0 ? 100 : static_cast<int>(std::min<uint64_t>(done * 100 / whole, 100));
        if (percent == told_)
            return;
        told_ = percent;
        progress_(doing_ + std::to_string(percent) + "%");
    }
    void tell(const CsvFile& file) { tell(file.percentRead(), 100); }

private:
    const Progress& progress_;
    std::string doing_;
    // No percentage equals -1, so the first call is told even at 0%.
    int told_ = -1;
};

/// Appends a row for each line of the file to the pick list, a line at a time.
std::string readListRows(const os::FileSystem& files, std::string_view path, const table::Table& pickList,
                         const Progress& progress) {
    CsvFile file(files, path);
    ShareProgress shown(progress, "Reading the list... ");
    const table::WriteLock lock(pickList);
    CsvRow line;
    while (file.next(line)) {
        table::Row row(pickList.structure());
        // Stops at the shorter of the two: surplus columns in the file are ignored, and columns a
        // short line lacks keep the new row's blank values.
        for (size_t column = 0; column < std::size(listFields) && column < line.values.size(); ++column)
            readValue(row, listFields[column], line.values[column]);
        pickList.append(row);
        shown.tell(file);
    }
    return file.brokenLinesMessage();
}

/// Of the rows after `before`, keeps the first of each document in the pick list's order.
void dropLaterRevisions(const table::Table& pickList, table::RowNumber before, const Progress& progress) {
    ShareProgress shown(progress, "Sorting the list... ");
    const table::WriteLock lock(pickList);
    // TMPIS1 sorts by document and then revision, so rows of one document are neighbours and
    // comparing with the previous row is enough. If the file brought revisions A, B and C, A
    // stays.
    table::Cursor row = pickList.cursor(TMPIS1);
    std::optional<DocumentKey> previous;
    for (uint64_t walked = 1; row.next(); ++walked) {
        shown.tell(walked, pickList.rowCount());
        // Rows that were in the list beforehand are neither removed nor remembered for the
        // comparison.
        if (row.rowNumber() <= before)
            continue;
        const DocumentKey document(row);
        if (previous == document)
            row.remove();
        previous = document;
    }
}

/// Gives each row after `before` its revision from the register, ticked, or drops it when there is none.
int takeRevisions(const Database& db, const table::Table& pickList, table::RowNumber before,
                  RestoreOption option, const Progress& progress) {
    ShareProgress shown(progress, "Finding the revisions... ");
    const table::WriteLock lock(pickList);
    table::Cursor row = pickList.cursor();
    // Taken once, before any row is removed here, so the end of the walk stays fixed.
    const table::RowNumber last = pickList.rowCount();
    int picked = 0;
    // Walked by row number, a row whose key changes is not met again.
    for (table::RowNumber number = before + 1; number <= last; ++number) {
        // Counts only the new rows: with 10 before and 14 now, row 11 is 1 of 4, or 25%.
        shown.tell(number - before, last - before);
        // Passes over numbers without a row to stand on, such as those dropLaterRevisions()
        // removed.
        if (!row.goTo(number))
            continue;
        // Either the revision the file names, which must still be in the register, or the
        // document's latest one, whatever revision the file named.
        const table::Cursor revision = option == RestoreOption::SavedRevisions
                                           ? findRevision(db, RevisionKey(row))
                                           : findReceipt(db, getLDocNoByDrgNo(db, DocumentKey(row)));
        if (!revision.onRow()) {
            row.remove();
            continue;
        }
        row.update([&](table::Row& changed) { setPickedRevision(changed, revision, true); });
        ++picked;
    }
    return picked;
}

} // namespace

std::string savedListFolder(const Session& session) {
    const std::string remembered = trimRight(getCommentByRef(session.db(), listFolderRow));
    // The subfolder is joined on without a separator, so dataLocation has to end in a backslash.
    return remembered.empty() ? session.project.dataLocation + "IssueLists\\" : remembered;
}

void rememberListFolder(const Database& db, std::string_view folder) {
    // A blank folder is stored as an empty comment, which makes savedListFolder() fall back to the
    // project's own folder.
    std::string remembered = upper(trimRight(folder));
    if (!remembered.empty() && !remembered.ends_with('\\'))
        remembered += '\\';
    writeCode(db, listFolderRow, [&](table::Row& row) {
        row.set(POPPM::DESCRIP, "Issue Lists").set(POPPM::COMMENT, remembered);
    });
}

std::string listName(std::string_view path) {
    // listFolder() keeps the closing separator, so its length is where the name starts.
    // "C:\LISTS\Pumps.csv" gives "Pumps": upper case is used only for the test, and the name keeps
    // its own case.
    std::string name(path.substr(listFolder(path).size()));
    if (upper(name).ends_with(".CSV"))
        name.resize(name.size() - 4);
    return name;
}

std::string listFolder(std::string_view path) {
    // A colon ends the folder too, so "C:LIST.CSV" gives "C:"; a bare "LIST.CSV" gives an empty
    // folder.
    const size_t end = path.find_last_of("\\:");
    return end == std::string_view::npos ? "" : std::string(path.substr(0, end + 1));
}

std::string listPath(std::string_view folder, std::string_view name) {
    std::string path = upper(trimRight(folder));
    // No backslash is put after a bare drive or an empty folder, as that would turn a relative
    // path into one from the root. "c:\lists" with "Pumps" gives "C:\LISTS\Pumps.CSV".
    if (!path.empty() && !path.ends_with('\\') && !path.ends_with(':'))
        path += '\\';
    return path + std::string(name) + ".CSV";
}

std::string savedListLine(const table::Record& row, const table::TextField* whole) {
    std::string line;
    for (const ListField& field : listFields) {
        if (!line.empty())
            line += ',';
        line += valueText(row, field, whole);
    }
    return line + "\r\n";
}

void saveIssueList(const os::FileSystem& files, std::string_view path, const table::Table& pickList) {
    os::Replacement file(files, path);
    for (const table::Cursor& row : pickList.rows(TMPIS1))
        if (row[POPIS::FLAG])
            file.append(savedListLine(row));
    // Comes after the last row, so an exception on the way leaves the replacement uncommitted.
    file.commit();
}

void saveDocumentList(const Database& db, const os::FileSystem& files, std::string_view path,
                      const table::Table& picked) {
    os::Replacement file(files, path);
    for (const table::Cursor& document : picked.rows(TMPPICK::TMPPICK)) {
        const DocumentKey key(document);
        // Starts from a blank row with the structure of POPIS, so columns not set below are still
        // written and the file has the same layout as one from saveIssueList().
        table::Row line(POPIS::structure());
        key.writeTo(line);
        line.set(POPIS::REVNO, getLRevByDrgNo(db, key))
            .set(POPIS::DRGNO, getLDocNoByDrgNo(db, key))
            .set(POPIS::DRGRESE, getLReseByDrgNo(db, key))
            .set(POPIS::FLAG, true);
        // The receipt number goes out whole, eight blanks for a document without a revision.
        file.append(savedListLine(line, &POPIS::DRGNO));
    }
    file.commit();
}

ListRestored restoreIssueList(const Database& db, const os::FileSystem& files, std::string_view path,
                              const table::Table& pickList, RestoreOption option, const Progress& progress) {
    // Must be counted before the reading, as it is the only thing that tells the file's rows from
    // those already listed.
    const table::RowNumber before = pickList.rowCount();
    ListRestored restored;
    restored.brokenLines = readListRows(files, path, pickList, progress);
    // Has to precede takeRevisions(): two saved revisions of one document would otherwise both be
    // given the same latest revision and appear twice.
    dropLaterRevisions(pickList, before, progress);
    restored.picked = takeRevisions(db, pickList, before, option, progress);
    return restored;
}

} // namespace korlith::issue
