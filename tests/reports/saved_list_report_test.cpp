/*
 * Tests the saved list report at two levels: loading a CSV list into a pick list table, and the
 * form that chooses, previews and exports such a list. The fixture writes one list of six lines on
 * top of the shared report history, and tests at both levels read it, so a change to those lines
 * alters expected rows and counts in several places. The screen tests work through the driver,
 * where a chooser comes up before the form and has to be answered first.
 */
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/saved_list_report.h"
#include "support/spreadsheet.h"

namespace korlith {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A saved issue list in the project's IssueLists folder.
class SavedListReport : public test::ReportHistory {
protected:
    SavedListReport() {
        files.makeFolder(listFolder);
        // Lines in the issue-line field order, as the issue screens save them: a superseded revision, a
        // document deleted since, a revision deleted since, and one document listed twice.
        std::string list;
        // Of these six lines AsSaved keeps four: A-999 has no document and A-101 no revision Z.
        // Current goes by originator and number, so A-101 comes back with its revision A and five
        // are kept.
        for (const auto& [madeBy, clientDrg, revNo] : {std::tuple{"STRUCT", "S-200", "1"},
                                                       {"ARCH", "A-102", "A"},
                                                       {"ARCH", "A-100", "P1"},
                                                       {"ARCH", "A-999", "A"},
                                                       {"ARCH", "A-101", "Z"},
                                                       {"STRUCT", "S-200", "1"}})
            list += "\"" + std::string(madeBy) + "\",\"" + clientDrg + "\",\"" + revNo +
                    "\",\"       1\",\"\",\"QS\",20260106,\"FC\",\"\",/  /,\"\",1,\"A1\",0,\"\",T,\"1\"\r\n";
        files.write(listPath, list);
    }

    /// The pick list's rows in the report's order, as "CLIENTDRG REVNO DRGNO DRGRESE".
    std::vector<std::string> listed(const table::Table& pickList) const {
        std::vector<std::string> rows;
        for (const table::Cursor& row : pickList.rows(reports::savedListOrder))
            rows.push_back(trim(row[POPIS::CLIENTDRG]) + " " + trim(row[POPIS::REVNO]) + " " +
                           trim(row[POPIS::DRGNO]) + " " + trim(row[POPIS::DRGRESE]));
        return rows;
    }

    // Declared before listPath, which is built from it: members are initialised in the order of
    // their declaration, and both before the constructor's body uses them.
    const std::string listFolder = std::string(folder) + "IssueLists\\";
    const std::string listPath = listFolder + "WEEK 7.CSV";
};

TEST_F(SavedListReport, ListsTheRevisionsSavedOrTheCurrentOnes) {
    const table::Table pickList = reports::createSavedListTable(session);
    EXPECT_EQ(reports::loadSavedList(session, pickList, listPath, reports::ListRevisions::AsSaved).kept, 4u);
    // The rows come in the report's order and not the file's, where S-200 is first. Its repeated
    // line stays as two rows.
    EXPECT_THAT(listed(pickList),
                ElementsAre("A-100 P1 1 PR", "A-102 A 6 FI", "S-200 1 7 FC", "S-200 1 7 FC"));
    // Loading into the same table again replaces its rows: five are listed below, not nine.
    EXPECT_EQ(reports::loadSavedList(session, pickList, listPath, reports::ListRevisions::Current).kept, 5u);
    EXPECT_THAT(listed(pickList),
                ElementsAre("A-100 B 3 FC", "A-101 A 5 FI", "A-102 A 6 FI", "S-200 2 8 FC", "S-200 2 8 FC"));
    // Originators and numbers alone, as a spreadsheet may leave them, list the current revisions.
    files.write(listFolder + "NUMBERS.CSV", "\"ARCH\",\"A-100\"\r\nSTRUCT,S-200\r\n");
    EXPECT_EQ(
        reports::loadSavedList(session, pickList, listFolder + "NUMBERS.CSV", reports::ListRevisions::Current)
            .kept,
        2u);
    EXPECT_THAT(listed(pickList), ElementsAre("A-100 B 3 FC", "S-200 2 8 FC"));
}

TEST_F(SavedListReport, AMissingListIsReportedAndTheLastOneStaysAndAnyOtherFileIsReadAsAList) {
    const table::Table pickList = reports::createSavedListTable(session);
    // Puts four rows in the table, so that the failed load below has something to leave alone.
    reports::loadSavedList(session, pickList, listPath, reports::ListRevisions::AsSaved);
    using namespace std::string_literals;
    const std::string path = listFolder + "DAMAGED.CSV";
    try {
        reports::loadSavedList(session, pickList, path, reports::ListRevisions::AsSaved);
        // Reached only if the load throws nothing. ADD_FAILURE records that and lets the test go
        // on.
        ADD_FAILURE() << "a missing list was read";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr("Unable to find the saved list:"));
    }
    EXPECT_EQ(listed(pickList).size(), 4u);

    // Any file is read as a list: a line that names no revision, a heading or a short line say, is left
    // out, as are lines that are no text.
    for (const std::string& bytes : {"\"ARCH\",\"A-100\",\"P1\"\r\n\x00\x01\x02"s,
                                     "Drawings for tender\r\n\"ARCH\",\"A-100\",\"P1\"\r\n\"ARCH\"\r\n"s}) {
        // Both strings are s literals, which carry their length, so the zero byte in the first
        // reaches the file instead of cutting the text short.
        files.write(path, bytes);
        EXPECT_EQ(reports::loadSavedList(session, pickList, path, reports::ListRevisions::AsSaved).kept, 1u);
        EXPECT_THAT(listed(pickList), ElementsAre("A-100 P1 1 PR"));
    }
    files.write(path, "\"MADEBY\"\r\n");
    // A file that exists but has no usable line is not refused: it empties the table, where the
    // missing file left four rows.
    EXPECT_EQ(reports::loadSavedList(session, pickList, path, reports::ListRevisions::Current).kept, 0u);
    EXPECT_THAT(listed(pickList), ElementsAre());
}

class SavedListScreen : public SavedListReport {
protected:
    // Leaves the chooser in front, so a test must answer it with choose() before it can reach the
    // form.
    void open() {
        openReportsMenu();
        driver.press("PRNSAVEDLIST");
        EXPECT_EQ(chooserLabels(), "File Name / Select");
    }
};

TEST_F(SavedListScreen, PreviewsTheListChosenAsItOpensAndRemembersItsName) {
    open();
    driver.choose(listPath);
    driver.expectForm("PRNSAVEDLIST");
    EXPECT_EQ(driver.text("Folder"), "C:\\PROJECTS\\P1\\ISSUELISTS\\");
    EXPECT_EQ(driver.text("FileName"), "WEEK 7");
    EXPECT_EQ(driver.focused(), "PrnOption");
    driver.press("PrintPrv");
    driver.expectForm("Preview");
    EXPECT_EQ(driver.caption(), "Preview - PRNSAVEDLIST");
    driver.press("Quit");
    // The name is remembered as the form shows it, without folder or extension.
    EXPECT_EQ(session.memories.lastImptExpt, "WEEK 7");
}

TEST_F(SavedListScreen, AListFolderThatIsGoneOpensTheChooserInTheProjectFolder) {
    files.setCurrentFolder(folder); // as the main menu leaves it
    // The folder named in this setting is not made by the test, so the chooser has to fall back to
    // the project folder.
    writeCode(db(), "1IL", [](table::Row& setting) { setting.set(POPPM::COMMENT, "C:\\GONE\\LISTS\\"); });
    open();
    EXPECT_EQ(chooserStart(), std::string(folder) + "|");
    // An empty path cancels the chooser. The form opens all the same and shows the folder from the
    // setting, missing or not.
    driver.choose("");
    driver.expectForm("PRNSAVEDLIST");
    EXPECT_EQ(driver.text("Folder"), "C:\\GONE\\LISTS\\");
}

TEST_F(SavedListScreen, WithoutANameNothingRuns) {
    open();
    driver.choose("");
    driver.press("SaveXLS");
    const test::BoxText box = driver.answer();
    EXPECT_EQ(box.title, "No File Specified");
    // answer() ends each line of the box's text with a line break, hence the one at the end here.
    EXPECT_EQ(box.text, "You should complete a file name (use the magnifying glass button)\n");
}

TEST_F(SavedListScreen, ExportsTheCurrentRevisionsToAnExcel5Sheet) {
    files.makeFolder("C:\\EXPORTS\\");
    open();
    driver.choose(listPath);
    // The space at the end is part of the name, as the driver compares whole names and captions.
    driver.press("Use current Document Revisions ");
    driver.press("SaveXLS");
    EXPECT_EQ(chooserLabels(), "File Name / Select");
    driver.choose("C:\\EXPORTS\\WEEK7.XLS");
    EXPECT_EQ(driver.answer().title, "Done");
    const test::Spreadsheet sheet = test::readSpreadsheet(files, "C:\\EXPORTS\\WEEK7.XLS");
    EXPECT_EQ(sheet.version, 5);
    // Bars part the fields, so the blank date of A-102 shows as two bars together. The repeated
    // S-200 is exported twice as well.
    EXPECT_THAT(sheet.rows,
                ElementsAre("'MADEBY'|'CLIENTDRG'|'REVNO'|'DRGTITLE'|'DATERECD'|'DRGRESE'|'DRGRETE'",
                            "'ARCH'|'A-100'|'B'|'GROUND FLOOR PLAN'|2026-03-02|'FC'|",
                            "'ARCH'|'A-101'|'A'|'FIRST FLOOR PLAN'|2026-02-16|'FI'|'B'",
                            "'ARCH'|'A-102'|'A'|'ROOF PLAN'||'FI'|",
                            "'STRUCT'|'S-200'|'2'|'FOUNDATION LAYOUT'|2026-02-16|'FC'|",
                            "'STRUCT'|'S-200'|'2'|'FOUNDATION LAYOUT'|2026-02-16|'FC'|"));
}

} // namespace
} // namespace korlith
