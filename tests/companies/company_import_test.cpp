/*
 * Checks how a company list in a CSV file reaches the register, first through the import functions
 * and then through the screens. readCompanyList fills the work table TMPIMPT, whose rows can be
 * ticked and edited through importTable, and importCompanies writes the ticked ones to POPNM and
 * counts those added and updated. Tables are also read through readByPeer, whose text is UTF-8,
 * while values taken from the engine are code-page bytes; the expected strings differ accordingly.
 */
#include "companies/company_import.h"

#include "companies/company_fixture.h"
#include "companies/screens.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/grid_driver.h"

namespace korlith::companies {
namespace {

using testing::ElementsAre;
using namespace std::string_literals;

// Case and outer blanks do not count, and an empty mark means not finished. The whole text has to
// match: "0" says no, but "00" counts as finished.
TEST(FinishedMark, OnlyAMarkThatSaysNoIsNotFinished) {
    for (const char* mark :
         {"", "   ", ".f.", ".F.", "f", "F", "n", "N", "no", "No", "0", "false", "FALSE", " False "})
        EXPECT_FALSE(readsAsFinished(mark)) << "'" << mark << "'";
    for (const char* mark : {".t.", "T", "y", "yes", "1", "true", "x", "Finished", "00"})
        EXPECT_TRUE(readsAsFinished(mark)) << "'" << mark << "'";
}

/// A company list as other installations write it: quoted values with commas, a short line, a line
/// without a reference, over-long values and Windows-1252 letters, in CR LF lines.
const std::string companyList =
    "\"arch\",\"Linden, Hale & Partners\",\"Architects\",\"12 Quay Street\",\"Portside\",,,,\"PS1 4QT\","
    "\"Mira Kov\xE1"
    "cs\",\"Partner\",\"0161 555 0101\",\"0161 555 0102\",\"07700 900111\",,\"0161 555 0199\","
    "\"mira@lindenhale.example\",\"cc@lindenhale.example\",\".F.\"\r\n"
    "QS,Barrow Cost Consultants,Quantity surveyors\r\n"
    ",Nobody without a reference,,,,,,,,,,,,,,,,,T\r\n"
    "STRUCTURAL1,A name that is far longer than the fifty characters that a name can hold,\"Ingenieurb\xFC"
    "ro "
    "M\xFCller\",,,,,,TOOLONGPOSTCODE,,,,,,,,,,false\r\n"
    "\"ELEC\",\"Spark & Co\",,,,,,,,,,,,,,,,,\"yes\"\r\n";

// Starts with a list of four usable lines (ARCH, QS, STRUCTURAL1 and ELEC) and a register that
// already holds QS, so one import can show both adding and updating.
class CompanyImport : public test::CompanyTest {
protected:
    CompanyImport() {
        files.makeFolder("C:\\IN\\");
        files.write("C:\\IN\\LIST.CSV", companyList);
        // These values are not in the list's short QS line, so they show what an update keeps. The
        // finished mark is set to show that it does change.
        putCompany("QS", "Old QS Name", [](table::Row& row) {
            row.set(POPNM::FSCOPIES, 3).set(POPNM::COMMENTS, "Keep me").set(POPNM::PREFIX, "QS-");
            row.set(POPNM::MOBNO, "07700 900999").set(POPNM::FINISHED, true);
        });
    }

    /// The register as an independent reader sees it.
    std::vector<std::string> register_() const {
        return readByPeer(folder + "POPNM.DBF",
                          {"NAMEREF", "NAME", "DESC", "ADDRESS1", "POSTCODE", "CONTACT", "TFNO", "MOBNO",
                           "FAXNO", "FSCOPIES", "COMMENTS", "PREFIX", "FINISHED"});
    }
};

TEST_F(CompanyImport, TheListIsReadCutToItsColumnsAndWrittenWhereTicked) {
    // The line without a reference is not counted, which leaves four of the five.
    EXPECT_EQ(readCompanyList(session, "C:\\IN\\LIST.CSV").located, 4);
    std::vector<std::string> read;
    for (const table::Cursor& row : importTable(session).rows(TMPIMPT::TMPIMPT))
        read.push_back(
            join({trimRight(row[POPNM::NAMEREF]), row.trimmed(POPNM::NAME), row.trimmed(POPNM::DESC),
                  row.trimmed(POPNM::POSTCODE), row.trimmed(POPNM::CONTACT), row.trimmed(POPNM::MOBNO),
                  row.trimmed(TMPIMPT::CC), row.trimmed(TMPIMPT::FINISHED), row[TMPIMPT::FLAG] ? "x" : ""},
                 "|"));
    // The rows come in order of reference, not of the file. References and postcodes are cut to
    // eight characters and names to fifty. Marks that say no (".F." and "false") are stored blank,
    // while "yes" stays as written. QS starts unticked because the register has it already; the
    // new companies start ticked.
    EXPECT_THAT(read, ElementsAre("ARCH|Linden, Hale & Partners|Architects|PS1 4QT|Mira Kov\xE1"
                                  "cs|07700 900111|cc@lindenhale.example||x",
                                  "ELEC|Spark & Co||||||yes|x",
                                  "QS|Barrow Cost Consultants|Quantity surveyors||||||",
                                  "STRUCTUR|A name that is far longer than the fifty character|Ingenieurb\xFC"
                                  "ro M\xFCller|TOOLONGP||||"
                                  "|x"));

    // Ticking the company that is there already writes over its details and keeps the rest.
    table::Cursor qs = importTable(session).find(TMPIMPT::TMPIMPT, "QS");
    qs.set(TMPIMPT::FLAG, true);
    table::Cursor elec = importTable(session).find(TMPIMPT::TMPIMPT, "ELEC");
    elec.set(TMPIMPT::FLAG, false);
    // The edit stays in the work table: ELEC is unticked, so it must not show up in the register
    // below.
    elec.set(POPNM::NAME, "Edited but not ticked");
    const ImportCount count = importCompanies(session);
    // Added are ARCH and STRUCTUR; updated is QS.
    EXPECT_EQ(count.added, 2);
    EXPECT_EQ(count.updated, 1);
    // QS stands first because it was there before the import. Its finished mark turns to False,
    // since its line has none. The mobile number is not carried over: ARCH has 07700 900111 in the
    // work table but none here, and QS keeps its old one.
    EXPECT_THAT(
        register_(),
        ElementsAre("QS|Barrow Cost Consultants|Quantity surveyors|||||07700 900999||3|Keep me|QS-|False",
                    "ARCH|Linden, Hale & Partners|Architects|12 Quay Street|PS1 4QT|Mira Kovács|0161 555 "
                    "0101||0161 555 0199|0|||False",
                    "STRUCTUR|A name that is far longer than the fifty character|Ingenieurbüro "
                    "Müller||TOOLONGP|||||0|||False"));
}

TEST_F(CompanyImport, ReferencesAreUpperCasedAndRepeatedOnesWrittenInTurn) {
    // Neither line finds NEW in the register while the list is read, so both are ticked. On import
    // the first line adds the company and the second then updates it, which gives one of each. The
    // 1 stands in the nineteenth column, the finished mark.
    files.write("C:\\IN\\TWICE.CSV", "new,First\r\nNEW,Second,,,,,,,,,,,,,,,,,1\r\n");
    EXPECT_EQ(readCompanyList(session, "C:\\IN\\TWICE.CSV").located, 2);
    const ImportCount count = importCompanies(session);
    EXPECT_EQ(count.added, 1);
    EXPECT_EQ(count.updated, 1);
    const table::Cursor company = session.db().popnm().find(POPNM::POPNM, "NEW");
    EXPECT_EQ(company.trimmed(POPNM::NAME), "Second");
    EXPECT_TRUE(company[POPNM::FINISHED]);
}

TEST_F(CompanyImport, AMissingOrUnreadableFileIsTurnedDownAndAnEmptyOneReadsAsNothing) {
    // Gives the title and text of the refusal in one string, or "read" if there was none.
    const auto refusalOf = [this](std::string_view path) {
        try {
            readCompanyList(session, path);
        } catch (const Refusal& refusal) {
            return refusal.title() + ": " + refusal.what();
        }
        return std::string("read");
    };
    EXPECT_EQ(refusalOf("C:\\IN\\NONE.CSV"), "Error: Cannot Locate the Import File!");
    // A socket is there to be seen, but no file can be read from it.
    test::runPython("import socket, sys\nsocket.socket(socket.AF_UNIX).bind(sys.argv[1])",
                    {files.hostPath("C:\\IN\\SOCKET.CSV")});
    EXPECT_THAT(refusalOf("C:\\IN\\SOCKET.CSV"),
                testing::StartsWith("Error: Unable to read the import file C:\\IN\\SOCKET.CSV\n"));
    // The work table is made only once the file could be read, so two refusals leave none behind.
    EXPECT_FALSE(files.fileExists("C:\\TEMP\\TMPIMPT.DBF")) << "nothing was read";
    // A blank line and a line without a reference give no rows, but they are no reason for a
    // refusal either.
    files.write("C:\\IN\\EMPTY.CSV", "\r\n,no reference\r\n");
    EXPECT_EQ(readCompanyList(session, "C:\\IN\\EMPTY.CSV").located, 0);
    EXPECT_EQ(importCompanies(session).added, 0);
}

TEST_F(CompanyImport, AUtf8ListIsReadIntoTheCodePageAndControlCharactersBecomeBlanks) {
    // As spreadsheets save a list: UTF-8, with or without its byte-order mark; and as other programs leave
    // one, with control characters in its values.
    const std::string utf8 = "ARCH,Mira Kov\xC3\xA1"
                             "cs,Ingenieurb\xC3\xBCro \xE2\x80\x93 Stra\xC3\x9F"
                             "e,\xE2\x82\xAC"
                             "5 fee\r\n";
    // Three of the cases must end in this same row. Without a mark, only the bytes can tell the
    // encoding: \xE1 followed by "c" is not valid UTF-8, so such a list is taken as code-page
    // text.
    const std::string expected = "ARCH|Mira Kovács|Ingenieurbüro – Straße|€5 fee";
    struct Case {
        const char* what;
        std::string bytes;
        std::string row;
    };
    // The last case needs the s suffix, as a plain literal would end at the zero byte after
    // "Mira". Its control characters turn into blanks: the zero byte parts "Mira" from "Kovács",
    // the tab becomes a trailing blank that is trimmed, and \x7F leaves a blank before the euro
    // sign. The \x1A after the last line end makes no row.
    const Case cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, expected},
        {"UTF-8 without it", utf8, expected},
        {"the code page's own bytes",
         "ARCH,Mira Kov\xE1"
         "cs,Ingenieurb\xFC"
         "ro \x96 Stra\xDF"
         "e,\x80"
         "5 fee\r\n",
         expected},
        {"control characters",
         "ARCH,Mira\0Kov\xE1"
         "cs\t,Ingenieur\x1B"
         "b\xFC"
         "ro,\x7F\x80"
         "5\r\n\x1A"s,
         "ARCH|Mira Kovács|Ingenieur büro| €5"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // The same path is written again for each case, so a row left from the case before would
        // show up in the comparison.
        files.write("C:\\IN\\LIST.CSV", one.bytes);
        EXPECT_EQ(readCompanyList(session, "C:\\IN\\LIST.CSV").located, 1);
        EXPECT_THAT(readByPeer("C:\\TEMP\\TMPIMPT.DBF", {"NAMEREF", "NAME", "DESC", "ADDRESS1"}),
                    ElementsAre(one.row));
    }
}

TEST_F(CompanyImport, ALineThatCannotBeAWholeRecordIsLeftOutAndNamed) {
    // A name broken in two by a line end, a bare value with a quote, and a quote never closed, around
    // lines that are whole (older lists leave a quote inside a quoted value as it is).
    files.write("C:\\IN\\BROKEN.CSV", "\"ARCH\",\"Linden, Hale\r\n"
                                      "& Partners\",\"Architects\"\r\n"
                                      "QS,Barrow Cost Consultants\r\n"
                                      "\r\n"
                                      "ELEC,Spark \"& Co\"\r\n"
                                      "\"MEP\",\"Duct \"and\" Pipe\",\"Services\"\r\n"
                                      "\"PRINT\",\"Copy Shop\r\n");
    const CompanyListRead read = readCompanyList(session, "C:\\IN\\BROKEN.CSV");
    EXPECT_EQ(read.located, 2);
    EXPECT_EQ(read.brokenLines,
              "Lines 1, 2, 5 and 7 of C:\\IN\\BROKEN.CSV are not whole records, and nothing "
              "of them has been read.");
    EXPECT_THAT(readByPeer("C:\\TEMP\\TMPIMPT.DBF", {"NAMEREF", "NAME", "DESC"}),
                ElementsAre("QS|Barrow Cost Consultants|", "MEP|Duct \"and\" Pipe|Services"));
    // A list of whole lines read afterwards must not repeat the earlier message.
    EXPECT_EQ(readCompanyList(session, "C:\\IN\\LIST.CSV").brokenLines, "");
}

TEST_F(CompanyImport, ACharacterThatTheCodePageLacksIsRefusedWithItsLine) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string line;
    };
    const Case cases[] = {
        {"a byte that the code page leaves undefined", "ARCH,Linden\r\n\r\nQS,Bar\x81row\r\n", "3"},
        {"a letter of another alphabet",
         "ARCH,Linden\r\nQS,\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n",
         "2"},
        {"a character beyond every alphabet, after the mark", "\xEF\xBB\xBFQS,Barrow \xF0\x9F\x8F\x97\r\n",
         "1"},
        {"a byte that UTF-8 does not know, after the mark",
         "\xEF\xBB\xBFQS,Barrow\r\nARCH,Kov\xE1"
         "cs\r\n",
         "2"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        files.write("C:\\IN\\LIST.CSV", one.bytes);
        try {
            readCompanyList(session, "C:\\IN\\LIST.CSV");
            // Reached only if no refusal came; without it a list that was wrongly accepted would
            // pass the test.
            ADD_FAILURE() << "read";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.title(), "Error");
            EXPECT_EQ(std::string(refusal.what()),
                      "Line " + one.line +
                          " of the import file C:\\IN\\LIST.CSV holds a character that cannot be "
                          "used.\r\nCorrect that line of the file, then import it again.");
        }
        // One such character turns down the whole file, unlike a broken line, which is merely left
        // out.
        EXPECT_FALSE(files.fileExists("C:\\TEMP\\TMPIMPT.DBF")) << "nothing was read";
    }
}

// Drives the import through its forms, on the same list and register as the tests above.
class CompanyImportScreens : public CompanyImport {
protected:
    void open() {
        // The screens have to be added before one of them can be opened.
        addScreens(screens);
        openScreen(Screen::IMPORTCOMPANIES, "IMPORTCOMPANIES");
    }
    void choose(std::string_view path) {
        // Find asks for a file, and the next call answers with the path.
        driver.press("Find");
        driver.choose(path);
    }

    test::GridDriver grid{driver};
};

TEST_F(CompanyImportScreens, AListIsReviewedAndImported) {
    open();
    EXPECT_EQ(driver.caption(), "Import List of Companies & individuals");
    EXPECT_EQ(driver.text("Folder"), "C:\\$INCOMING\\P1\\");
    EXPECT_EQ(driver.text("FileName"), "");
    EXPECT_EQ(driver.text("DataPath"), folder);

    // No file has been chosen yet, so Import gives the same message as for a missing one.
    driver.press("Import");
    EXPECT_EQ(driver.answer().text, "Cannot Locate the Import File!\n");

    choose("C:\\In\\list.csv");
    // The chosen path is split into folder and name, and the name is shown without its ending.
    EXPECT_EQ(driver.text("Folder"), "C:\\IN\\");
    EXPECT_EQ(driver.text("FileName"), "LIST");
    // Choosing a file elsewhere must not move the current folder away from the project.
    EXPECT_EQ(files.currentFolder(), folder);
    driver.press("Import");
    driver.expectForm("IMPORTNAMEREF");
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_EQ(grid.currentRow().substr(0, 8), "[x]|ARCH");
    EXPECT_THAT(grid.headings(),
                ElementsAre("Accept", "Ref.", "Name", "Description", "Address1", "Address2", "Address3",
                            "Address4", "Address5", "Postcode", "Contact", "Contact Position", "Tel No.",
                            "Mobile No.", "Fax No.", "E-Mail Address"));
    EXPECT_EQ(grid.colour("Ref."), (forms::Colour{255, 255, 255}));
    EXPECT_EQ(grid.colour("Accept"), (forms::Colour{128, 255, 255}));
    EXPECT_EQ(grid.colour("E-Mail Address"), (forms::Colour{128, 255, 255}));
    EXPECT_EQ(grid.column("Ref."), (std::vector<std::string>{"ARCH", "ELEC", "QS", "STRUCTUR"}));
    EXPECT_EQ(grid.column("Accept"), (std::vector<std::string>{"[x]", "[x]", "[ ]", "[x]"}));
    grid.select("ELEC");
    // The click takes the tick away, as ELEC starts ticked.
    grid.click("Accept");
    grid.select("STRUCTUR");
    grid.edit("Name", "Struct Eng Ltd");
    driver.press("OK");
    const test::BoxText question = driver.answer("Yes");
    EXPECT_EQ(question.title, "Import");
    EXPECT_EQ(question.text, "Import Selcted Companies and Individuals\n");
    const test::BoxText done = driver.answer();
    EXPECT_EQ(done.title, "Done");
    EXPECT_EQ(done.text, "Imported List of Companies and Individuals\n");
    driver.expectForm("IMPORTCOMPANIES");
    // ARCH and STRUCTUR are added. Nothing is updated, because QS was left unticked.
    EXPECT_EQ(driver.text("Message"), "Import Complete - Added :2 Updated :0");
    EXPECT_EQ(session.db().popnm().find(POPNM::POPNM, "STRUCTUR").trimmed(POPNM::NAME), "Struct Eng Ltd");
    EXPECT_FALSE(session.db().popnm().find(POPNM::POPNM, "ELEC").onRow());
    // The folder of the list is kept as the comment of code 1TP.
    EXPECT_EQ(getCommentByRef(session.db(), "1TP"), "C:\\IN\\");
    EXPECT_EQ(trimRight(getDescByRef(session.db(), "1TP")), "Transmittal Import Path");

    // A file chosen under another ending is looked for as the ".CSV" of its name.
    files.makeFolder("C:\\OTHER\\");
    files.write("C:\\OTHER\\MORE.TXT", "TXT,Not this one\r\n");
    choose("C:\\OTHER\\MORE.TXT");
    EXPECT_EQ(driver.text("FileName"), "MORE");
    driver.press("Import");
    const test::BoxText missing = driver.answer();
    EXPECT_EQ(missing.title, "Error");
    EXPECT_EQ(missing.text, "Cannot Locate the Import File!\n");
    driver.expectForm("IMPORTCOMPANIES");
    EXPECT_EQ(getCommentByRef(session.db(), "1TP"), "C:\\IN\\") << "nothing is remembered";
    // Only the name MORE is kept in the form, so Import finds the new file without another choice.
    files.write("C:\\OTHER\\MORE.CSV", "ZED,Zed Ltd\r\n");
    driver.press("Import");
    driver.expectForm("IMPORTNAMEREF");
    EXPECT_EQ(grid.column("Ref."), (std::vector<std::string>{"ZED"}));

    // Leaving the review writes nothing, and still remembers the folder.
    driver.key("Esc");
    driver.expectForm("IMPORTCOMPANIES");
    // After leaving the review, the message gives the number of rows read, not of rows imported.
    EXPECT_EQ(driver.text("Message"), "1 Companies Located");
    EXPECT_FALSE(session.db().popnm().find(POPNM::POPNM, "ZED").onRow());
    EXPECT_EQ(getCommentByRef(session.db(), "1TP"), "C:\\OTHER\\");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(CompanyImportScreens, TheLinesLeftOutAreNamedBeforeTheReview) {
    files.write("C:\\IN\\BROKEN.CSV",
                "\"ARCH\",\"Linden, Hale\r\n& Partners\",\"Architects\"\r\nQS,Barrow\r\n");
    open();
    choose("C:\\IN\\BROKEN.CSV");
    driver.press("Import");
    // The box has to be answered before the review opens, which then shows QS as the only line
    // that was read.
    const test::BoxText named = driver.answer();
    EXPECT_EQ(named.title, "Problem");
    EXPECT_EQ(named.text, "Lines 1 and 2 of C:\\IN\\BROKEN.CSV are not whole records, and nothing of them "
                          "has been read.\n");
    driver.expectForm("IMPORTNAMEREF");
    EXPECT_EQ(grid.column("Ref."), (std::vector<std::string>{"QS"}));
    driver.key("Esc");
    driver.expectForm("IMPORTCOMPANIES");
    EXPECT_EQ(driver.text("Message"), "1 Companies Located");
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

} // namespace
} // namespace korlith::companies
