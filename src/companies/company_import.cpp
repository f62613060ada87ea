#include "companies/company_import.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/csv.h"
#include "platform/base/text.h"

#include <algorithm>
#include <array>

namespace korlith::companies {
namespace {

/// The settings row of the folder that company lists and exchange files were last read from.
constexpr CodeKey importPathRow = "1TP";

/// The columns of a company list, in their order.
const std::array<table::TextField, 19>& listColumns() {
    static const std::array<table::TextField, 19> columns = {
        POPNM::NAMEREF,  POPNM::NAME,     POPNM::DESC,     POPNM::ADDRESS1,  POPNM::ADDRESS2,
        POPNM::ADDRESS3, POPNM::ADDRESS4, POPNM::ADDRESS5, POPNM::POSTCODE,  POPNM::CONTACT,
        POPNM::CONTPOS,  POPNM::TFNO,     POPNM::TFNO2,    POPNM::MOBNO,     POPNM::MOBNO2,
        POPNM::FAXNO,    POPNM::EMAIL,    TMPIMPT::CC,     TMPIMPT::FINISHED};
    return columns;
}

/// What the import writes over a company's details; the file's second numbers, mobile number and copy
/// address stay out of the register.
const std::array<table::TextField, 13>& writtenColumns() {
    static const std::array<table::TextField, 13> columns = {
        POPNM::NAME,     POPNM::DESC,     POPNM::ADDRESS1, POPNM::ADDRESS2, POPNM::ADDRESS3,
        POPNM::ADDRESS4, POPNM::ADDRESS5, POPNM::POSTCODE, POPNM::CONTACT,  POPNM::CONTPOS,
        POPNM::TFNO,     POPNM::FAXNO,    POPNM::EMAIL};
    return columns;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char endOfFile = 26;

/// The five bytes to which the code page gives no character.
bool isUndefined(char byte) {
    return std::string_view("\x81\x8D\x8F\x90\x9D").find(byte) != std::string_view::npos;
}

/// The lines of a company list in the code page. Spreadsheets save a list as UTF-8, with or without the
/// byte-order mark; a file without it is taken as UTF-8 when it is UTF-8 throughout and holds more than
/// plain ASCII, which a list in the code page with any accented letter hardly ever is. A control character
/// becomes a blank. A line that holds a character that the code page lacks is refused, named.
std::vector<std::string> listLines(std::string_view bytes, std::string_view path) {
    const bool marked = bytes.starts_with(byteOrderMark);
    if (marked)
        bytes.remove_prefix(byteOrderMark.size());
    while (bytes.ends_with(endOfFile))
        bytes.remove_suffix(1);
    const bool plain =
        std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    const bool utf8 = marked || (!plain && isUtf8(bytes));
    std::vector<std::string> lines = splitLines(bytes);
    for (size_t number = 1; number <= lines.size(); ++number) {
        std::optional<std::string> read = utf8 ? fromUtf8(lines[number - 1]) : lines[number - 1];
        if (!read || std::ranges::any_of(*read, isUndefined))
            throw Refusal("Line " + std::to_string(number) + " of the import file " + std::string(path) +
                          " holds a character that cannot be used." + CRLF +
                          "Correct that line of the file, then import it again.");
        lines[number - 1] = oneLine(*read);
    }
    return lines;
}

} // namespace

const table::Structure& TMPIMPT::structure() {
    static const table::Structure fields = [] {
        std::vector<table::Field> all(listColumns().begin(), listColumns().end());
        all.push_back(FLAG);
        return table::Structure(std::move(all), "TMPIMPT");
    }();
    return fields;
}

std::string importStartFolder(const Session& session) {
    const std::string remembered = trim(getCommentByRef(session.db(), importPathRow));
    return remembered.empty() ? "C:\\$INCOMING\\" + trimRight(session.project.project) + "\\" : remembered;
}

bool readsAsFinished(std::string_view mark) {
    const std::string text = lower(trim(mark));
    for (const char* notFinished : {"", ".f.", "f", "n", "no", "0", "false"})
        if (text == notFinished)
            return false;
    return true;
}

CompanyListRead readCompanyList(const Session& session, std::string_view path) {
    if (!session.files.fileExists(path))
        throw Refusal("Cannot Locate the Import File!");
    std::string bytes;
    try {
        bytes = session.files.read(path);
    } catch (const Error& failure) {
        throw Refusal("Unable to read the import file " + std::string(path) + "\n" + failure.what());
    }
    const std::vector<std::string> lines = listLines(bytes, path);
    const table::Table list = createWorkTable(session, "TMPIMPT", TMPIMPT::structure(), {TMPIMPT::TMPIMPT});
    CompanyListRead read;
    std::vector<size_t> broken;
    const table::WriteLock lock(list);
    for (size_t number = 1; number <= lines.size(); ++number) {
        if (isBlank(lines[number - 1]))
            continue;
        const std::optional<CsvRow> record = readRecord(lines[number - 1]);
        if (!record) {
            broken.push_back(number);
            continue;
        }
        const CsvRow& line = *record;
        const std::string nameRef = upper(line[0]);
        if (isBlank(nameRef))
            continue;
        table::Row row(TMPIMPT::structure());
        for (size_t column = 0; column < listColumns().size(); ++column)
            row.set(listColumns()[column], line[column]);
        row.set(POPNM::NAMEREF, nameRef);
        const std::string finished = line[listColumns().size() - 1];
        row.set(TMPIMPT::FINISHED, readsAsFinished(finished) ? trim(finished) : "");
        row.set(TMPIMPT::FLAG, !findCompany(session.db(), row[POPNM::NAMEREF]).onRow());
        list.append(row);
        ++read.located;
    }
    read.brokenLines = brokenLinesMessage(path, broken);
    return read;
}

table::Table importTable(const Session& session) {
    return openWorkTable(session, "TMPIMPT");
}

ImportCount importCompanies(const Session& session) {
    ImportCount count;
    int written = 0;
    const table::Table popnm = session.db().popnm();
    for (const table::Cursor& entry : importTable(session).rows(TMPIMPT::TMPIMPT)) {
        if (!entry[TMPIMPT::FLAG])
            continue;
        const auto copyDetails = [&entry](table::Row& company) {
            for (const table::TextField& field : writtenColumns())
                company.set(field, entry[field]);
            company.set(POPNM::FINISHED, !isBlank(entry[TMPIMPT::FINISHED]));
        };
        const table::WriteLock lock(popnm);
        table::Cursor company = findCompany(session.db(), entry[POPNM::NAMEREF]);
        if (company.onRow()) {
            company.update(copyDetails);
        } else {
            table::Row added(POPNM::structure());
            added.set(POPNM::NAMEREF, entry[POPNM::NAMEREF]);
            copyDetails(added);
            popnm.append(added);
            ++count.added;
        }
        ++written;
    }
    count.updated = written - count.added;
    return count;
}

void rememberImportFolder(Session& session, std::string_view folder) {
    session.memories.transPath = std::string(folder);
    writeCode(session.db(), importPathRow, [&](table::Row& row) {
        row.set(POPPM::DESCRIP, "Transmittal Import Path").set(POPPM::COMMENT, folder);
    });
}

} // namespace korlith::companies
