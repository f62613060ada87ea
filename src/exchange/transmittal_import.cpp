#include "exchange/transmittal_import.h"

#include "core/work_tables.h"
#include "database/csv.h"
#include "platform/base/text.h"
#include "platform/os/process.h"

#include <array>

namespace korlith::exchange {
namespace {

/// The fields that receive the 15 columns of a line, in order.
const std::array<table::Field, 15>& fileColumns() {
    static const std::array<table::Field, 15> columns = {
        TMPIMPT::ISSUREF,   TMPIMPT::ISSUDATE, TMPIMPT::MCINO,    TMPIMPT::DRGRESE, TMPIMPT::MADEBY,
        TMPIMPT::CLIENTDRG, TMPIMPT::REVNO,    TMPIMPT::DRGTITLE, TMPIMPT::DRGSIZE, TMPIMPT::INCRESE,
        TMPIMPT::TRANSNO,   TMPIMPT::DATERECD, TMPIMPT::DRGRETE,  TMPIMPT::DRGTYPE, TMPIMPT::FILENAME};
    return columns;
}

/// Whether a part of the path, between any separators, is "..".
bool climbs(std::string_view path) {
    for (const std::string& part : split(replaceAll(path, "\\", "/"), '/'))
        if (trim(part) == "..")
            return true;
    return false;
}

} // namespace

const table::Structure& TMPIMPT::structure() {
    static const table::Structure fields(
        {ISSUREF,  ISSUDATE, MCINO,   DRGRESE, MADEBY,   CLIENTDRG, REVNO,   DRGTITLE,  DRGSIZE, INCRESE,
         TRANSNO,  DATERECD, DRGRETE, DRGTYPE, FILENAME, ACTION,    PREFIX,  NEWMADEBY, NEWDRG,  NEWREVNO,
         NEWTITLE, NEWRESE,  NEWSIZE, NEWINC,  NEWTRANS, NEWRECD,   NEWRETE, NEWTYPE,   FLAG},
        "TMPIMPT");
    return fields;
}

ExchangeFileRead readExchangeFile(const Session& session, std::string_view path) {
    const os::FileSystem& files = session.files;
    if (!files.fileExists(path))
        throw Refusal("Cannot Locate the Transmittal!");
    const std::optional<os::FileInfo> info = files.info(path);
    if (info && info->size > largestExchangeFile)
        throw Refusal("The file " + std::string(path) + " is too large to be a transmittal.");
    std::optional<CsvFile> file;
    try {
        // A line of fewer values than a revision's is a part of a broken line.
        file.emplace(files, path, fileColumns().size());
    } catch (const Error& failure) {
        throw Refusal("Unable to read the transmittal " + std::string(path) + "\n" + failure.what());
    }
    const table::Table rows = createWorkTable(session, "TMPIMPT", TMPIMPT::structure());
    const DateOrder order = session.project.dateOrder;
    ExchangeFileRead read;
    bool first = true;
    {
        const table::WriteLock lock(rows);
        CsvRow line;
        while (file->next(line)) {
            table::Row row(TMPIMPT::structure());
            for (size_t column = 0; column < fileColumns().size(); ++column) {
                const table::Field& field = fileColumns()[column];
                // Tabs, NULs and the like of a damaged file must not reach the fields.
                const std::string value = oneLine(line[column]);
                if (field.type() == table::FieldType::Date)
                    row.setValue(field, Date::fromText(trim(value), order));
                else
                    row.setValue(field, value);
            }
            // The heading's "DATE ISSUED" is no date.
            const bool heading = first && row[TMPIMPT::ISSUDATE].empty();
            first = false;
            if (heading)
                continue;
            rows.append(row);
            ++read.located;
        }
    }
    rows.addOrder(TMPIMPT::TMPIMPT);
    read.brokenLines = file->brokenLinesMessage();
    return read;
}

table::Table importTable(const Session& session) {
    return openWorkTable(session, "TMPIMPT");
}

std::string storedFileName(std::string_view link) {
    const std::string name = trim(link);
    if (name.empty() || climbs(name))
        return {};
    if (os::isWebAddress(name))
        return name;
    if (name.find("://") != std::string::npos)
        return {};
    if (name.find('/') != std::string::npos)
        return name.starts_with('/') ? name.substr(1) : name;
    const size_t end = name.find_last_of("\\:");
    return end == std::string::npos ? name : name.substr(end + 1);
}

} // namespace korlith::exchange
