/*
 * Tests the worksheet export below the level of the forms: rows are added to an export table,
 * written out by exportWorksheet() and read back, or refused when there are too many.
 */
#include "database/code_lookups.h"
#include "report_history.h"
#include "reports/spreadsheet_export.h"
#include "support/spreadsheet.h"

namespace korlith {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SpreadsheetExport : public test::ReportHistory {};

TEST_F(SpreadsheetExport, TextThatLooksLikeAFormulaStaysText) {
    table::Cursor document = db().popin().find(POPIN::POPIN1, DocumentKey("ARCH", "A-102").key());
    document.set(POPIN::DRGTITLE, "=HYPERLINK(\"HTTP://EXAMPLE.COM\",\"ROOF\")");
    const table::Table exported = reports::createExportTable(session);
    reports::addExportRow(db(), exported, RevisionKey(DocumentKey("ARCH", "A-102"), "A"), Date(), "FI", "");
    // Both formats go to the same path, so the second export also has to replace the first file.
    for (const sheet::Format format : {sheet::Format::Excel2, sheet::Format::Excel5}) {
        reports::exportWorksheet(session, exported, "C:\\ROOF.XLS", format);
        // The first row holds the headings and may be anything here. The empty Date() gives the
        // blank field before 'FI'.
        EXPECT_THAT(test::readSpreadsheet(files, "C:\\ROOF.XLS").rows,
                    ElementsAre(testing::_,
                                "'ARCH'|'A-102'|'A'|'=HYPERLINK(\"HTTP://EXAMPLE.COM\",\"ROOF\")'||'FI'|"));
    }
}

TEST_F(SpreadsheetExport, MoreRowsThanASheetHoldsAreRefusedAndNothingIsWritten) {
    const table::Table exported = reports::createExportTable(session);
    {
        // The inner block ends the lock before the export below reads the table.
        const table::WriteLock lock(exported);
        // Counting from 0 with <= adds mostRows + 1 rows, one more than the limit.
        for (size_t row = 0; row <= sheet::mostRows; ++row)
            reports::addExportRow(db(), exported, RevisionKey(DocumentKey("ARCH", "A-100"), "B"), Date(),
                                  "FC", "");
    }
    try {
        reports::exportWorksheet(session, exported, "C:\\ALL.XLS", sheet::Format::Excel5);
        ADD_FAILURE() << "exported";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr("16384"));
    }
    EXPECT_FALSE(files.fileExists("C:\\ALL.XLS"));
    // A refused export leaves this setting blank too, not only the disk untouched.
    EXPECT_EQ(getCommentByRef(db(), "1XL"), "");
}

} // namespace
} // namespace korlith
