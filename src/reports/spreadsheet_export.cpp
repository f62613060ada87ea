/*
 * Collects revisions in a work table, writes that table out as a worksheet and remembers where it
 * went. Callers create the table, add a row for each revision and then export it. The code entry
 * 1XL links one export to the next: a successful export writes it, and the start folder is read
 * from it.
 */
#include "reports/spreadsheet_export.h"

#include "core/file_helpers.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"

namespace korlith::reports {

const table::Structure& TMPEXPT::structure() {
    // Built on the first call and shared afterwards. The order of the fields here is the order of
    // the columns in the worksheet.
    static const table::Structure structure({MADEBY, CLIENTDRG, REVNO, DRGTITLE, DATERECD, DRGRESE, DRGRETE},
                                            "TMPEXPT");
    return structure;
}

table::Table createExportTable(const Session& session) {
    return createWorkTable(session, "TMPEXPT", TMPEXPT::structure());
}

void addExportRow(const Database& db, const table::Table& exportTable, const RevisionKey& revision,
                  Date dateRecd, std::string_view drgRese, std::string_view drgRete) {
    table::Row row(TMPEXPT::structure());
    revision.writeTo(row);
    row.set(TMPEXPT::DRGTITLE, getTitleByDrgNo(db, revision.document()));
    row.set(TMPEXPT::DATERECD, dateRecd).set(TMPEXPT::DRGRESE, drgRese).set(TMPEXPT::DRGRETE, drgRete);
    exportTable.append(row);
}

std::string exportStartFolder(const Session& session, const std::string& otherwise) {
    const std::string remembered = getCommentByRef(session.db(), "1XL");
    // The existence test covers the fallback folder as well as the remembered one.
    const std::string folder = remembered.empty() ? otherwise : remembered;
    // A folder that is gone would be taken by the chooser for the name of the file.
    return session.files.folderExists(folder) ? folder : session.files.currentFolder();
}

void exportWorksheet(const Session& session, const table::Table& exportTable, const std::string& path,
                     sheet::Format format) {
    sheet::Worksheet worksheet{.dateOrder = session.project.dateOrder};
    const std::vector<table::Field>& fields = exportTable.structure().fields();
    for (const table::Field& field : fields)
        worksheet.headings.emplace_back(field.name());
    for (const table::Cursor& row : exportTable.rows()) {
        std::vector<sheet::Cell>& cells = worksheet.rows.emplace_back();
        // Cells follow the same field list as the headings, which keeps each value under its own
        // name.
        for (const table::Field& field : fields)
            cells.push_back(row.value(field));
    }
    try {
        sheet::writeWorksheet(session.files, path, format, worksheet);
    } catch (const Refusal&) {
        // A Refusal passes on with its own message; other errors are wrapped below with the path.
        throw;
    } catch (const Error& failure) {
        throw Refusal("Unable to write the spreadsheet file:\r\n" + path + "\r\n" + failure.what(),
                      "Problem");
    }
    // Reached only when the file has been written. It stands outside the try, so a failure to
    // store the setting is not reported as a failure to write the spreadsheet, and the new file
    // stays.
    writeCode(session.db(), "1XL", [&](table::Row& setting) {
        setting.set(POPPM::DESCRIP, "Excel Export").set(POPPM::COMMENT, myFullPath(path));
    });
}

} // namespace korlith::reports
