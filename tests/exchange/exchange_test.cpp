/*
 * Follows a transmittal from one project to another: out to a CSV file, back into the TMPIMPT work
 * table, through mapping or row-by-row acceptance, and into the receiving register. The Exchange
 * tests mostly work the screens through the driver, while Stages and DamagedFile start with the
 * receiver open and mostly call the steps themselves, in the order readExchangeFile, fillMappings,
 * prepareReview, commitImport. The steps share the work table, whose ACTION field records what
 * became of each row. Outcomes are checked in the register with revisions() and in the table files
 * with readByPeer.
 */
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "exchange/assisted_import.h"
#include "exchange/exchange_fixture.h"
#include "exchange/forms/mapping_form.h"
#include "exchange/import_report.h"
#include "exchange/screens.h"
#include "exchange/transmittal_export.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "register/screens.h"
#include "support/child_process.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"
#include "transmittals/screens.h"

namespace korlith::exchange {
namespace {

using testing::ElementsAre;

// Values are written at the full width of their fields, so the counts below show those widths:
// A-100 and 25 blanks make the 30 characters of a document number.
std::string blanks(size_t count) {
    return std::string(count, ' ');
}

/// Transmittal 7 of the sending project, written out from the description of the file.
const std::string expectedFile =
    "\"TRANSMITTAL NO\",\"DATE ISSUED\",\"MCI NO\",\"ISSUE REASON\",\"ORIGIN\",\"DOCUMENT NUMBER\",\"REV\","
    "\"DOCUMENT TITLE\",\"SIZE\",\"RECEIVED REASON\",\"TRANS NO.\",\"DATE RECEIVED\",\"STATUS\",\"TYPE\","
    "\"FILENAME\"\r\n"
    "\"       7\",\"03/02/2025\",\"000001  \",\"FC\",\"________\",\"A-100" +
    blanks(25) +
    "\",\"B  \",\"GROUND "
    "\"\"FLOOR\"\" PLAN" +
    blanks(81) + "\",\"A1\",\"FI\",\"T-9" + blanks(12) +
    "\",\"10/01/2025\",\"  \",\"\","
    "\"D:\\ATTACH\\        \\A-100.pdf\"\r\n"
    "\"       7\",\"03/02/2025\",\"000001  \",\"FC\",\"STRUCT  \",\"S-200" +
    blanks(25) +
    "\",\"2  \",\"FOUNDATION "
    "DETAILS" +
    blanks(82) + "\",\"A1\",\"FI\",\"T-9" + blanks(12) +
    "\",\"10/01/2025\",\"  \",\"\","
    "\"HTTP://store.example.com/TESSIVODATA/SEND/Attachments/STRUCT__/S-200.pdf\"\r\n"
    "\"       7\",\"03/02/2025\",\"000001  \",\"FC\",\"STRUCT  \",\"S-201" +
    blanks(25) + "\",\"P1 \",\"PILE CAPS" + blanks(91) + "\",\"A0\",\"FI\",\"T-9" + blanks(12) +
    "\",\"10/01/2025\",\"  \",\"\",\"\"\r\n";

// Base of the tests that go through the screens. Each starts with the sending project open, the
// exchange screens registered and an empty folder to export into.
class Exchange : public test::ExchangeTest {
protected:
    Exchange() {
        addScreens(screens);
        files.makeFolder(outgoing);
    }

    /// Exports transmittal 7 through the export screen, as the transmittal register opens it, and then opens
    /// the import screen of the receiving project, as its document register does.
    void exportThenOpenImport() {
        // The export screen takes the transmittal to write from the session's task, so this is set
        // before the screen opens.
        session.task.issuRef = runningNumber(7);
        // The program's side of the run: each screen is opened when the one before it has closed,
        // and the change of project falls between the two.
        driver.start([this] {
            session.open(Screen::EXPTTRAN);
            openProject(receiver, "RECV");
            session.open(Screen::IMPTTRAN);
        });
        driver.expectForm("EXPTTRAN");
        EXPECT_EQ(driver.focused(), "GetPathToExpt") << "the keyboard begins at the chooser";
        driver.press("GetPathToExpt");
        driver.choose(outgoing);
        driver.press("ExportData");
        // The file is named after the number, filled with zeros to eight digits.
        EXPECT_EQ(driver.answer().text, outgoing + "00000007.CSV Created\n");
        // Nothing presses Quit on the export screen: a finished export closes it, and the program
        // goes on to the import.
        driver.expectForm("IMPTTRAN");
        EXPECT_EQ(driver.focused(), "GetPathToExpt");
    }

    /// Reads the exported file on the import screen.
    void startImport(bool assisted) {
        exportThenOpenImport();
        driver.press("GetPathToExpt");
        driver.choose(outgoing + "00000007.CSV");
        EXPECT_EQ(driver.text("FileToImpt"), "00000007");
        driver.press("ImptTran");
        // The answer chooses the route. Yes leads to the mapping forms, beginning with IMPTMADEBY,
        // and No to ACCPIMPT, where the rows are handled one by one.
        EXPECT_EQ(driver.answer(assisted ? "Yes" : "No").text,
                  "Do you want Korlith to examine the list of documents and try to assist you complete the "
                  "import\n");
    }
};

TEST_F(Exchange, TheExportedFileIsTheOneDescribedByteForByte) {
    // Blanks on either side of the number are dropped before the zeros go in front.
    EXPECT_EQ(exchangeFileName("  12    "), "00000012.CSV");
    exportThenOpenImport();
    EXPECT_EQ(files.read(outgoing + "00000007.CSV"), expectedFile);
    EXPECT_EQ(session.memories.transPath, outgoing);
    driver.press("Quit");
    // The project is closed and opened afresh, and the folder of its last export is still the one
    // offered.
    openProject(sender, "SEND");
    EXPECT_EQ(exportStartFolder(session), outgoing);
}

TEST_F(Exchange, ALineBreakInAValueKeepsTheLineWholeAndTheFileOfAnOlderExportIsNotMisread) {
    // Rows also arrive from imports and other programs, line ends and all.
    table::Cursor document = findDocument(session.db(), DocumentKey("________", "A-100"));
    // The title holds each kind of break, a pair, a lone line feed, a lone carriage return and a
    // tab. Each comes out as one blank, the pair too, which leaves 29 characters and 71 blanks to
    // fill the 100 of the field.
    document.set(POPIN::DRGTITLE, "GROUND FLOOR\r\nPLAN\nEAST\rWING\t1");
    const std::string file = exchangeFile(session, "7");
    // The heading and three document lines, with one line end each. A break left inside the title
    // would raise one of these counts.
    EXPECT_EQ(std::ranges::count(file, '\n'), 4);
    EXPECT_EQ(std::ranges::count(file, '\r'), 4);
    EXPECT_NE(file.find("\"GROUND FLOOR PLAN EAST WING 1" + blanks(71) + "\""), std::string::npos);
    files.write(outgoing + "00000007.CSV", file);
    // Written raw, as an older export did, the title breaks its line in two.
    std::string older = expectedFile;
    older.insert(older.find("\"\"FLOOR"), "\r\n");
    files.write(outgoing + "OLDER.CSV", older);

    openProject(receiver, "RECV");
    // Rows come in the order of the TMPIMPT index and not of the file: A-100 is written first but
    // read last, as an underscore sorts after the letter S.
    const auto rows = [this] {
        std::vector<std::string> read;
        for (const table::Cursor& row : importTable(session).rows(TMPIMPT::TMPIMPT))
            read.push_back(join({row.trimmed(TMPIMPT::CLIENTDRG), row.trimmed(TMPIMPT::DRGTITLE),
                                 row[TMPIMPT::DRGSIZE], row[TMPIMPT::INCRESE], row.trimmed(TMPIMPT::TRANSNO),
                                 session.dateText(row[TMPIMPT::DATERECD]), row.trimmed(TMPIMPT::FILENAME)},
                                "|"));
        return read;
    };
    const ExchangeFileRead whole = readExchangeFile(session, outgoing + "00000007.CSV");
    EXPECT_EQ(whole.located, 3);
    EXPECT_EQ(whole.brokenLines, "");
    EXPECT_THAT(rows(),
                ElementsAre("S-200|FOUNDATION DETAILS|A1|FI|T-9|10/01/2025|"
                            "HTTP://store.example.com/TESSIVODATA/SEND/Attachments/STRUCT__/S-200.pdf",
                            "S-201|PILE CAPS|A0|FI|T-9|10/01/2025|",
                            "A-100|GROUND FLOOR PLAN EAST WING 1|A1|FI|T-9|10/01/2025|D:\\ATTACH\\" +
                                blanks(8) + "\\A-100.pdf"));

    // Neither half of the broken line becomes a row: the file and the lines are named instead.
    const ExchangeFileRead broken = readExchangeFile(session, outgoing + "OLDER.CSV");
    // Two rows and not five: a new read replaces the rows of the one before.
    EXPECT_EQ(broken.located, 2);
    EXPECT_EQ(broken.brokenLines, "Lines 2 and 3 of " + outgoing +
                                      "OLDER.CSV are not whole records, and nothing of them has been read.");
    EXPECT_THAT(rows(), ElementsAre(testing::StartsWith("S-200|"), testing::StartsWith("S-201|")));
}

TEST_F(Exchange, TheImportScreenNamesTheLinesThatItLeftOut) {
    std::string older = expectedFile;
    // The title is broken just as in the test above, but here the screen has to report it.
    older.insert(older.find("\"\"FLOOR"), "\r\n");
    files.write(outgoing + "00000007.CSV", older);
    driver.start([this] {
        openProject(receiver, "RECV");
        session.open(Screen::IMPTTRAN);
    });
    driver.press("GetPathToExpt");
    driver.choose(outgoing + "00000007.CSV");
    driver.press("ImptTran");
    // The broken lines are named before the offer of help, and the import then goes on with the
    // records that were whole.
    const test::BoxText named = driver.answer();
    EXPECT_EQ(named.title, "Problem");
    EXPECT_EQ(named.text, "Lines 2 and 3 of " + outgoing +
                              "00000007.CSV are not whole records, and nothing of them has been read.\n");
    EXPECT_EQ(driver.answer("Yes").title, "Let Korlith Help");
    driver.expectForm("IMPTMADEBY");
    // The broken record was the only one from the sender's own organisation, so STRUCT is the one
    // originator left to map.
    EXPECT_THAT(grid.rows(), ElementsAre("STRUCT||[ ]||"));
    driver.press("Quit");
    // Leaving the mapping early still leads to the offer of a report.
    EXPECT_EQ(driver.answer("No").text, "Report on imported transmittal\n");
    driver.expectForm("IMPTTRAN");
    // With nothing committed, the message stays at the count of rows read and says nothing of
    // revisions added.
    EXPECT_EQ(driver.text("Message"), "2 Documents Located");
}

TEST_F(Exchange, ALineWhoseDocumentAndRevisionAreGoneKeepsItsColumnsAsBlanks) {
    // Only the transmittal line is stored. There is no document, no revision and no transmittal
    // heading numbered 9 for it to be joined with.
    table::Row line = session.db().popis().blankRow();
    RevisionKey(DocumentKey("STRUCT", "GONE"), "A").writeTo(line);
    line.set(POPIS::ISSUREF, runningNumber(9))
        .set(POPIS::ISSUDATE, Date(2025, 2, 3))
        .set(POPIS::DRGRESE, "FC");
    session.db().popis().append(line);
    const std::vector<std::string> lines = split(exchangeFile(session, "9"), '\n');
    // Splitting at the line feeds gives the heading, the one line and the empty text after the
    // last break. The carriage return stays at the end of the line, as the expected text shows.
    ASSERT_EQ(lines.size(), 3u);
    // The revision, issue date and reason come from the line itself and are kept. Origin and
    // document number are blank along with the title, and each blank keeps its full width so that
    // the columns stay in place.
    EXPECT_EQ(lines[1], "\"       9\",\"03/02/2025\",\"" + blanks(8) + "\",\"FC\",\"" + blanks(8) + "\",\"" +
                            blanks(30) + "\",\"A  \",\"" + blanks(100) + "\",\"  \",\"  \",\"" + blanks(15) +
                            "\",\"  /  /    \",\"  \",\"\",\"\"\r");
}

// The form of the stored name decides the link. A relative path with forward slashes goes behind
// the web base, a whole address or location stays as it is, and a bare name goes into the
// originator's folder below the local base. That folder is STRUCT__ for STRUCT, but eight blanks
// for the own organisation's eight underscores.
TEST_F(Exchange, TheLinkLeadsToTheFileWhereverItIsStored) {
    const std::string www = session.project.wwwBasePath;
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"STRUCT", " STRUCT__/S-200.pdf ", www + "STRUCT__/S-200.pdf"},
        // Taken in from another project with its whole address, which must not get ours in front.
        {"STRUCT", "HTTP://other.example.com/P/S-200.pdf", "HTTP://other.example.com/P/S-200.pdf"},
        {"STRUCT", "https://other.example.com/P/S-200.pdf", "https://other.example.com/P/S-200.pdf"},
        {"STRUCT", "S-201.pdf", "D:\\ATTACH\\STRUCT__\\S-201.pdf"},
        {"________", "A-100.pdf", "D:\\ATTACH\\" + blanks(8) + "\\A-100.pdf"},
        // A location typed whole and kept, though no file was found there.
        {"STRUCT", "H:\\PLANS\\S-202.pdf", "H:\\PLANS\\S-202.pdf"},
        {"STRUCT", "\\\\SERVER\\PLANS\\S-203.pdf", "\\\\SERVER\\PLANS\\S-203.pdf"},
        {"STRUCT", "", ""},
    };
    for (const auto& [madeBy, fileName, link] : cases)
        EXPECT_EQ(exchangeLink(session, madeBy, fileName), link) << fileName;
    // A project without a web base gives no links at all, even for S-201.pdf, which would need
    // only the local base, and that is still set.
    session.project.wwwBasePath.clear();
    EXPECT_EQ(exchangeLink(session, "STRUCT", "HTTP://other.example.com/P/S-200.pdf"), "");
    EXPECT_EQ(exchangeLink(session, "STRUCT", "S-201.pdf"), "");
}

TEST_F(Exchange, AnExportIsTurnedDownWhereItWouldHarmTheProjectOrWriteNothing) {
    session.task.issuRef = runningNumber(7);
    // Runs the folder check and then the export, as either may refuse, and joins the title and
    // text of the refusal. The word "exported" would show that neither did.
    const auto refusalOf = [this](std::string_view folder, std::string_view serial) {
        try {
            checkExportFolder(session, folder);
            exportTransmittal(session, folder, serial);
        } catch (const Refusal& refusal) {
            return refusal.title() + ": " + refusal.what();
        }
        return std::string("exported");
    };
    // The sender's folder holds a database too, so this message also shows that the comparison of
    // paths comes first.
    EXPECT_EQ(refusalOf(sender, "7"), "Error: Current and Export Paths are the same!");
    // A folder below the project's own counts as the project's own.
    EXPECT_EQ(refusalOf(sender + "SUB\\", "7"), "Error: Current and Export Paths are the same!");
    // An empty path gets past the comparison with the project's folder and is stopped by the
    // search for a database.
    EXPECT_EQ(refusalOf("", "7"), "Error: Korlith Database Exists in Export Path");
    EXPECT_EQ(refusalOf(receiver, "7"), "Error: Korlith Database Exists in Export Path");
    // The folder is acceptable here. It is transmittal 8 that has no lines.
    EXPECT_EQ(refusalOf(outgoing, "8"), "Sorry: There are no records to export!");
    // A folder that cannot be made leaves nothing written and nothing remembered.
    files.write("C:\\BLOCKED", "a file where the folder should be");
    EXPECT_EQ(refusalOf("C:\\BLOCKED\\", "7"), "Export UNSUCCESSFULL: There may be insufficient disk space.");
    // Neither the refused folders nor the failed one has become the start folder, which is still
    // the default for this project.
    EXPECT_EQ(exportStartFolder(session), "C:\\$OUTGOING\\SEND\\");
}

// Goes through the three mappings, originators, reasons and sizes, then the review and the commit,
// and afterwards imports the same file again to see what was remembered.
TEST_F(Exchange, TheAssistedImportMapsTheSenderAndTakesTheRevisionsIn) {
    startImport(true);

    driver.expectForm("IMPTMADEBY");
    // The file carries an originator's reference but not its name, so STRUCT finds no partner
    // although the receiver has the same company as STRUCK. The own organisation's underscores
    // exist in both projects and match at once.
    EXPECT_THAT(grid.rows(), ElementsAre("STRUCT||[ ]||", "________|________|[x]|Receiving Contractor|"));
    grid.select("STRUCT");
    grid.click("Acceptable");
    EXPECT_EQ(grid.cell("Acceptable"), "[ ]") << "nothing to save it as";
    driver.pick("SaveAs", "STRUCK");
    grid.select("STRUCT");
    // The prefix goes in front of each number from this originator, so S-200 is to be stored as
    // S/S-200.
    grid.edit("Prefix", "S/");
    driver.press("Continue");

    driver.expectForm("IMPTRESE");
    // Both projects have FC, so this step needs no choice.
    EXPECT_THAT(grid.rows(), ElementsAre("FC|FC|[x]|For Construction"));
    driver.press("Continue");

    driver.expectForm("IMPTSIZE");
    EXPECT_THAT(grid.rows(), ElementsAre("A0||[ ]|", "A1|A1|[x]|A1 Drawing"));
    // The code list opens on top of the sizes and gives way to them again when it is closed.
    driver.press("Find");
    driver.expectForm("ZCODES");
    driver.press("Quit");
    driver.expectForm("IMPTSIZE");
    driver.press("Continue");

    driver.expectForm("IMPTDETAILS");
    // S-201 has no number on the review because its size A0 is not mapped yet. Going back and
    // saving A0 as A1 fills it in below.
    EXPECT_THAT(grid.column("Document No."), ElementsAre("S/S-200", "", "A-100"));
    driver.press("Back");
    driver.expectForm("IMPTSIZE");
    grid.select("A0");
    driver.pick("SaveAs", "A1");
    driver.press("Continue");
    driver.expectForm("IMPTDETAILS");
    EXPECT_THAT(grid.column("Document No."), ElementsAre("S/S-200", "S/S-201", "A-100"));
    driver.press("Complete");
    EXPECT_EQ(driver.answer("No").text, "Report on imported transmittal\n");
    driver.expectForm("IMPTTRAN");
    EXPECT_EQ(driver.text("Message"), "3 Revisions Added, 0 Marked for Reissue");

    // The reason stored is the sender's issue reason FC and not the FI under which the sender had
    // received the revision. The link to A-100 is cut down to its file name, while the web address
    // of S-200 is kept whole.
    EXPECT_THAT(revisions(),
                ElementsAre("1|STRUCK|S/S-200|2|FC|T-9|10/01/2025|HTTP://store.example.com/TESSIVODATA/SEND/"
                            "Attachments/STRUCT__/S-200.pdf|awaiting",
                            "2|STRUCK|S/S-201|P1|FC|T-9|10/01/2025||awaiting",
                            "3|________|A-100|B|FC|T-9|10/01/2025|A-100.pdf|awaiting"));
    EXPECT_THAT(readByPeer(receiver + "POPIN.DBF", {"MADEBY", "CLIENTDRG", "DRGTITLE", "DRGSIZE"}),
                ElementsAre("STRUCK|S/S-200|FOUNDATION DETAILS|A1", "STRUCK|S/S-201|PILE CAPS|A1",
                            "________|A-100|GROUND \"FLOOR\" PLAN|A1"));
    // The sender's reference is kept as AKA beside the company, with the prefix. The second import
    // finds STRUCK through it.
    EXPECT_THAT(readByPeer(receiver + "POPNM.DBF", {"NAMEREF", "AKA", "PREFIX"}),
                ElementsAre("________||", "STRUCK|STRUCT|S/"));

    // The same file again maps itself, and only puts the revisions up for issue again, less the one ticked
    // on the review.
    for (table::Cursor& revision : session.db().popiv().rows())
        changeRevision(session.db(), revision, [](table::Row& row) { row.set(POPIV::ISSUED, true); });
    driver.press("ImptTran");
    driver.answer("Yes");
    driver.expectForm("IMPTMADEBY");
    // The row arrives mapped and accepted, with the prefix already filled in.
    EXPECT_THAT(grid.rows(), ElementsAre("STRUCT|STRUCK|[x]|Struct Engineers|S/",
                                         "________|________|[x]|Receiving Contractor|"));
    driver.press("Continue");
    driver.press("Continue");
    driver.press("Continue");
    driver.expectForm("IMPTDETAILS");
    // The column of ticks has an empty heading, and clicking it takes this row out of the import.
    grid.select("S/S-200");
    grid.click("");
    driver.press("Complete");
    driver.answer("No");
    // S-200 was taken out by hand. S-201 stays out as well, since nothing has mapped its size A0
    // this time, which leaves A-100 alone.
    EXPECT_EQ(driver.text("Message"), "0 Revisions Added, 1 Marked for Reissue");
    // Each revision was set to issued before the second import, so the one that is awaiting again
    // must have been put there by it.
    EXPECT_THAT(revisions(), ElementsAre(testing::EndsWith("|issued"), testing::EndsWith("|issued"),
                                         testing::EndsWith("A-100.pdf|awaiting")));
    EXPECT_THAT(readByPeer(session.installation.tempDir + "TMPIMPT.DBF", {"CLIENTDRG", "ACTION"}),
                testing::UnorderedElementsAre("A-100|A", "S-200|", "S-201|"));
    // The folder of the imported file is stored in the receiving project, as the comment of the
    // code 1TP.
    EXPECT_EQ(trim(findCode(session.db(), "1TP")[POPPM::COMMENT]), outgoing);
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

// Walks back and forth over the rows, then accepts one and rejects two, checking at each step what
// the screen fills in and which questions it asks.
TEST_F(Exchange, TheDocumentByDocumentImportAcceptsAndRejectsEachRow) {
    startImport(false);
    driver.expectForm("ACCPIMPT");
    EXPECT_EQ(driver.text("NoIncoming"), "3");
    EXPECT_EQ(driver.text("ClientDrg"), "S-200");
    EXPECT_EQ(driver.text("Message"), "Originator Not Recognised");
    // STRUCT is unknown to this project, and no row can be accepted until an originator has been
    // chosen for it.
    EXPECT_FALSE(driver.isEnabled("Accept"));
    driver.press("Previous");
    EXPECT_EQ(driver.text("ClientDrg"), "S-200") << "the first row stays";
    // Three presses for two moves: the third finds no further row and changes nothing.
    driver.press("Next");
    EXPECT_EQ(driver.text("ClientDrg"), "S-201");
    driver.press("Next");
    driver.press("Next");
    EXPECT_EQ(driver.text("ClientDrg"), "A-100") << "the last row stays";
    // This originator exists here under the same reference, so it is filled in without a choice.
    EXPECT_EQ(driver.text("NewMadeBy"), "________");
    driver.press("Previous");
    driver.press("Previous");
    EXPECT_EQ(driver.text("ClientDrg"), "S-200");
    EXPECT_EQ(driver.text("NewMadeBy"), "") << "looked up again for another sender";
    driver.pick("NewMadeBy", "STRUCK");
    // Moving on to the number makes the screen look the document up, and STRUCK has no S-200 yet.
    driver.focus("NewDrg");
    EXPECT_EQ(driver.text("Message"), "New Document");
    driver.type("NewSize", "A0");
    // The size is checked before the question is asked, so a bad one brings a message and the
    // cursor back to its box, and no row is marked.
    driver.press("Accept");
    EXPECT_EQ(driver.text("Message"), "Document Size Not Completed/Recognised") << "this project has no A0";
    EXPECT_EQ(driver.focused(), "NewSize");
    driver.pick("NewSize", "A1");
    driver.press("Accept");
    EXPECT_EQ(driver.answer("Yes").text, "Accept Document\n");
    // Accepting a row also moves the screen on to the next one.
    EXPECT_EQ(driver.text("NoAccepted"), "1");
    EXPECT_EQ(driver.text("ClientDrg"), "S-201");
    EXPECT_EQ(driver.text("NewMadeBy"), "STRUCK") << "the same sender keeps its choice";
    driver.press("Reject");
    EXPECT_EQ(driver.answer("Yes").text, "Reject Document\n");
    EXPECT_EQ(driver.text("ClientDrg"), "A-100");
    driver.press("Reject");
    driver.answer("Yes");
    // Once the last row is handled the screen ends by itself and offers the report.
    EXPECT_EQ(driver.answer().text, "All Documents Processed\n");
    EXPECT_EQ(driver.answer("No").text, "Report on imported transmittal\n");
    // Accepted one by one, the revision takes the transmittal's MCI number 000001 and today's date
    // as its receipt, where the assisted import kept T-9 and 10/01/2025. No prefix was given, so
    // the number stays S-200.
    EXPECT_THAT(revisions(), ElementsAre("1|STRUCK|S-200|2|FC|000001|" + session.dateText(clock.today()) +
                                         "|HTTP://store.example.com/TESSIVODATA/SEND/Attachments/STRUCT__/"
                                         "S-200.pdf|awaiting"));
    // A stands for accepted and R for rejected, the marks that the report below puts into words.
    EXPECT_THAT(readByPeer(session.installation.tempDir + "TMPIMPT.DBF", {"CLIENTDRG", "ACTION"}),
                testing::UnorderedElementsAre("A-100|R", "S-200|A", "S-201|R"));

    // An originator's reference keeps to one line, as sent and as stored, however wide its eight letters.
    {
        const table::Table rows = importTable(session);
        // Held while the rows are appended and released at the end of the block, before the report
        // reads the same table.
        const table::WriteLock lock(rows);
        // Both references fill the field of eight, the second with the widest of letters. The
        // patterns below allow only blanks between the columns, so a reference broken over two
        // lines would not match.
        for (const char* reference : {"COPYSHOP", "WWWWWWWW"}) {
            table::Row row(TMPIMPT::structure());
            row.set(TMPIMPT::MADEBY, reference).set(TMPIMPT::CLIENTDRG, "P-1").set(TMPIMPT::REVNO, "A");
            row.set(TMPIMPT::DRGTITLE, "PRINT ROOM").set(TMPIMPT::ACTION, "A");
            row.set(TMPIMPT::NEWMADEBY, reference).set(TMPIMPT::NEWDRG, "P-1").set(TMPIMPT::NEWREVNO, "A");
            rows.append(row);
        }
    }
    // The report reads every row, the handled ones too.
    test::writePdf(files, importReportJob(session), "C:\\IMPORTED.PDF");
    // With KORLITH_PICTURES set to a folder, the report is also drawn there as PNG pictures for a
    // person to look at. The checks below read the PDF itself and do not depend on it.
    if (const char* keep = std::getenv("KORLITH_PICTURES"))
        std::system(
            ("pdftoppm -png -r 80 '" + files.hostPath("C:\\IMPORTED.PDF") + "' '" + keep + "/IMPTTRAN'")
                .c_str());
    const std::vector<std::string> pages = test::pdfPages(files.hostPath("C:\\IMPORTED.PDF"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0],
                testing::ContainsRegex("Accepted +STRUCT +S-200 +2 +FOUNDATION DETAILS +STRUCK +S-200"));
    EXPECT_THAT(pages[0], testing::ContainsRegex("Rejected +STRUCT +S-201 +P1 +PILE CAPS"));
    EXPECT_THAT(pages[0], testing::ContainsRegex("Rejected +________ +A-100 +B +GROUND \"FLOOR\" PLAN"));
    EXPECT_THAT(pages[0], testing::ContainsRegex("Accepted +COPYSHOP +P-1 +A +PRINT ROOM +COPYSHOP +P-1 +A"));
    EXPECT_THAT(pages[0], testing::ContainsRegex("Accepted +WWWWWWWW +P-1 +A +PRINT ROOM +WWWWWWWW +P-1 +A"));
}

// The receiver already has revision 2 of S-200, issued and with its own title, so the incoming row
// meets a revision that must not be added twice.
TEST_F(Exchange, AnExistingRevisionIsMarkedForReissueAndTheRegistersTitleShown) {
    openProject(receiver, "RECV");
    const DocumentKey known("STRUCK", "S-200");
    table::Row document = session.db().popin().blankRow();
    known.writeTo(document);
    document
        .set(POPIN::DRGTITLE,
             "FOUNDATIONS - GENERAL ARRANGEMENT AND DETAILS OF THE PILE CAPS AT GRID LINES A TO F AND 1 "
             "TO 9 (SHEET 2)")
        .set(POPIN::DRGSIZE, "A1");
    session.db().popin().append(document);
    table::Row revision = session.db().popiv().blankRow();
    RevisionKey(known, "2").writeTo(revision);
    revision.set(POPIV::ISSUED, true).set(POPIV::TRANSNO, "OURS");
    // This gives the revision receipt number 1, which the check at the end expects to find
    // unchanged.
    addRevision(session.db(), revision);
    openProject(sender, "SEND");
    // Opening the project again began with a fresh Project, so the web base has to be set once
    // more before the export builds its links.
    session.project.wwwBasePath = "HTTP://store.example.com/TESSIVODATA/SEND/Attachments/";
    startImport(false);

    driver.expectForm("ACCPIMPT");
    EXPECT_EQ(driver.text("ClientDrg"), "S-200");
    // The file's STRUCT leads to no document here, so there is no title of the register to show
    // until STRUCK is chosen.
    EXPECT_FALSE(driver.isVisible("ExistsAs"));
    // A company chosen from the list can be accepted at once, without first leaving the box.
    driver.pick("NewMadeBy", "STRUCK");
    EXPECT_TRUE(driver.isEnabled("Accept"));
    EXPECT_EQ(driver.text("Message"), "Existing Document, Existing Revision");
    EXPECT_TRUE(driver.isVisible("ExistsAs"));
    EXPECT_THAT(driver.text("ExistsAs"), testing::StartsWith("FOUNDATIONS - GENERAL ARRANGEMENT"));
    // An existing revision brings two questions, first whether to reissue it and then whether to
    // accept the document. No to the first ends the matter before the second is asked.
    driver.press("Accept");
    EXPECT_EQ(driver.answer("No").text,
              "This Revision Already Exists - do you want to mark it for reissue?\n");
    EXPECT_EQ(driver.text("ClientDrg"), "S-200") << "No leaves the row in view";
    driver.press("Accept");
    driver.answer("Yes");
    EXPECT_EQ(driver.answer("Yes").text, "Accept Document\n");
    EXPECT_EQ(driver.text("ClientDrg"), "S-201");
    // Leaving with two rows unhandled keeps what was already done to the first.
    driver.press("Quit");
    driver.answer("No");
    // OURS, the blank date and the empty file name are still there: nothing is copied from the
    // incoming row, and only the issued mark is taken off.
    EXPECT_THAT(revisions(), ElementsAre("1|STRUCK|S-200|2||OURS|  /  /    ||awaiting"))
        << "re-issued as it was, without a new receipt number";
    EXPECT_THAT(readByPeer(session.installation.tempDir + "TMPIMPT.DBF", {"CLIENTDRG", "ACTION"}),
                testing::UnorderedElementsAre("A-100|", "S-200|I", "S-201|"));
}

// Opens the export and the import from the registers themselves, where the other tests open them
// directly.
TEST_F(Exchange, TheRegistersOpenTheExportAndTheImport) {
    transmittals::addScreens(screens);
    documents::addScreens(screens);
    driver.start([this] {
        // Each register is opened with a TMPPICK work table already made, ordered by serial for
        // the transmittals and by its own index for the documents.
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::bySerial});
        session.open(Screen::TRANSMIT);
        openProject(receiver, "RECV");
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        session.open(Screen::DOCUINVT);
    });
    driver.expectForm("TRANSMIT");
    EXPECT_TRUE(driver.isEnabled("Export"));
    driver.press("Export");
    driver.expectForm("EXPTTRAN");
    // The test has not set a transmittal in the task, so this number has come from the register.
    EXPECT_EQ(driver.text("IssuRef"), "7");
    // The first Quit closes the export and the second the register, after which the program goes
    // on to the receiving project.
    driver.press("Quit");
    driver.press("Quit");
    driver.expectForm("DOCUINVT");
    EXPECT_TRUE(driver.isEnabled("Import"));
    driver.press("Import");
    driver.expectForm("IMPTTRAN");
    // No file has been imported here yet, so the folder offered is the default one for this
    // project.
    EXPECT_EQ(driver.text("PathToImpt"), "C:\\$INCOMING\\RECV\\");
    driver.press("Quit");
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

// A location on a drive is cut down to its last name, which the local base completes again when a
// link is made. Web addresses are kept whole and relative paths lose a leading slash. Other
// schemes, and paths that climb with two dots, give an empty name.
TEST(StoredFileName, KeepsWhatLeadsToTheFileAndNothingThatCouldLeadElsewhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"  STRUCT__/S-200.pdf  ", "STRUCT__/S-200.pdf"},
        {"/STRUCT__/S-200.pdf", "STRUCT__/S-200.pdf"},
        {"D:\\ATTACH\\        \\A-100.pdf", "A-100.pdf"},
        {"HTTP://store.example.com/P/S-200.pdf", "HTTP://store.example.com/P/S-200.pdf"},
        {"https://store.example.com/P/S-200.pdf", "https://store.example.com/P/S-200.pdf"},
        {"ftp://store.example.com/P/S-200.pdf", ""},
        {"file:///etc/passwd", ""},
        {"STRUCT__/../../secret.pdf", ""},
        {"C:\\ATTACH\\..\\..", ""},
        {"", ""},
    };
    for (const auto& [link, stored] : cases)
        EXPECT_EQ(storedFileName(link), stored) << link;
}

TEST(Prefix, GoesInFrontOfNumbersThatLackItAndKeepsItsBlankBeforeAPercent) {
    EXPECT_EQ(trimRight(applyPrefix("", "S-200")), "S-200");
    // Blanks around a prefix are dropped before it is used.
    EXPECT_EQ(trimRight(applyPrefix(" ST- ", "S-200")), "ST-S-200");
    // A number that already begins with the prefix does not get it twice.
    EXPECT_EQ(trimRight(applyPrefix("ST- ", "ST-S-200")), "ST-S-200");
    // The percent sign marks where the prefix ends. It is not stored itself, but it keeps the
    // blank in front of it from being trimmed.
    EXPECT_EQ(trimRight(applyPrefix("ST %", "S-200")), "ST S-200");
    // Five characters and 28 make 33, so the last three are cut to fit the 30 of the field.
    EXPECT_EQ(applyPrefix("LONG-", std::string(28, 'X')), "LONG-" + std::string(25, 'X'));
}

/// The six values that follow a line's size, empty, and the line's end.
const std::string restOfLine = ",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// Base of the tests that take single steps of the import without its screens in front, with the
// receiving project open from the start.
class Stages : public test::ExchangeTest {
protected:
    Stages() { openProject(receiver, "RECV"); }
};

TEST_F(Stages, AReferenceTypedIntoTheComboBoxIsTakenWholeAndAChoiceLeadsBackToTheGrid) {
    files.write("C:\\IN.CSV",
                "\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCT\",\"D-1\",\"A\",\"T\",\"A1\"" + restOfLine);
    readExchangeFile(session, "C:\\IN.CSV");
    fillMappings(session);
    // Runs the originators' form alone, on mappings that the two calls above have filled from the
    // file.
    driver.start([this] { MappingForm(session, Mapping::Originators).run(); });
    driver.expectForm("IMPTMADEBY");
    driver.focus("SaveAs");
    // The letters go in one at a time and in lower case. The grid shows STRUCK once they are
    // complete, and the keyboard stays in the box throughout so that no letter is lost.
    driver.keys("struck");
    EXPECT_EQ(driver.focused(), "SaveAs");
    EXPECT_THAT(grid.rows(), ElementsAre("STRUCT|STRUCK|[x]|Struct Engineers|"));
    // A choice from the list is finished at once, so the keyboard goes back to the grid.
    driver.pick("SaveAs", "________");
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_THAT(grid.rows(), ElementsAre("STRUCT|________|[x]|Receiving Contractor|"));
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
}

TEST_F(Stages, AnOriginatorMappingIsRememberedUnlessTheFileNamedNoOriginator) {
    table::Cursor struck = session.db().popnm().find(POPNM::POPNM, "STRUCK");
    // STRUCK begins with another sender's reference, so that the test can tell an AKA left alone
    // from one written anew.
    struck.set(POPNM::AKA, "OTHER");
    files.write("C:\\IN.CSV",
                "\"1\",\"03/02/2025\",\"\",\"FC\",\"\",\"D-1\",\"A\",\"T\",\"A1\"" + restOfLine +
                    "\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCT\",\"D-2\",\"A\",\"T\",\"A1\"" + restOfLine);
    readExchangeFile(session, "C:\\IN.CSV");
    fillMappings(session);
    table::Cursor mapping =
        mappingTable(session, Mapping::Originators).cursor(mappingOrder(Mapping::Originators));
    // The blank originator sorts before STRUCT, so it is the first mapping.
    ASSERT_TRUE(mapping.first());
    ASSERT_TRUE(isBlank(mapping[TMPIMPT::MADEBY]));
    chooseSavedAs(session, Mapping::Originators, mapping, "STRUCK");
    mapping.set(TMPIMPT::PREFIX, "S/");
    // The prefix is stored even so. Only the AKA is left as it was.
    rememberOriginators(session);
    // A line without an originator names no sender whose files the company could be known by.
    EXPECT_THAT(readByPeer(receiver + "POPNM.DBF", {"NAMEREF", "AKA", "PREFIX"}),
                ElementsAre("________||", "STRUCK|OTHER|S/"));

    // The second mapping has a real reference, STRUCT, which now takes the place of OTHER.
    ASSERT_TRUE(mapping.next());
    chooseSavedAs(session, Mapping::Originators, mapping, "STRUCK");
    rememberOriginators(session);
    EXPECT_THAT(readByPeer(receiver + "POPNM.DBF", {"NAMEREF", "AKA", "PREFIX"}),
                ElementsAre("________||", "STRUCK|STRUCT|S/"));
}

// Base of the tests that feed the reader bytes no proper export would hold, with the receiving
// project open.
class DamagedFile : public test::ExchangeTest {
protected:
    DamagedFile() { openProject(receiver, "RECV"); }

    /// Reads a file of these bytes, and answers its rows as "MADEBY|CLIENTDRG|REVNO|DRGTITLE|ISSUDATE".
    std::vector<std::string> read(const std::string& bytes) {
        files.write("C:\\IN.CSV", bytes);
        // Kept in a member, so that a test can look at the count and the message after it has
        // checked the rows.
        lastRead = readExchangeFile(session, "C:\\IN.CSV");
        // Originator, number and revision are not trimmed below, so the tests see the padding and
        // can tell the width of each field.
        std::vector<std::string> rows;
        for (const table::Cursor& row : importTable(session).rows(TMPIMPT::TMPIMPT))
            rows.push_back(join({row[TMPIMPT::MADEBY], row[TMPIMPT::CLIENTDRG], row[TMPIMPT::REVNO],
                                 row.trimmed(TMPIMPT::DRGTITLE), session.dateText(row[TMPIMPT::ISSUDATE])},
                                "|"));
        return rows;
    }

    ExchangeFileRead lastRead;
};

TEST_F(DamagedFile, ALineOfMoreValuesIsReadAndOneOfFewerIsNamed) {
    // Another program may leave a comma at the end of a line; the lines around it are as whole as before.
    std::string wider = expectedFile;
    // The comma goes in before the final carriage return and line feed, giving the last line a
    // sixteenth, empty value.
    wider.insert(wider.size() - 2, ",");
    EXPECT_THAT(read(wider),
                ElementsAre(testing::StartsWith("STRUCT  |S-200"), testing::StartsWith("STRUCT  |S-201"),
                            testing::StartsWith("________|A-100")));
    EXPECT_EQ(lastRead.located, 3);
    EXPECT_EQ(lastRead.brokenLines, "");
    // Short of its link, a line is no whole record; so is a heading short of names.
    std::string shorter = expectedFile;
    // The file ends in a comma, two quotes and the line end, five characters in all. Taking out
    // the first three leaves the last line with 14 values instead of 15.
    shorter.erase(shorter.size() - 5, 3);
    // Together with the insert below, this leaves a heading of two names, TRANSMITTAL NO and
    // FILENAME.
    shorter.erase(0, shorter.find(",\"FILENAME\""));
    shorter.insert(0, "\"TRANSMITTAL NO\"");
    EXPECT_THAT(read(shorter),
                ElementsAre(testing::StartsWith("STRUCT  |S-200"), testing::StartsWith("________|A-100")));
    EXPECT_EQ(lastRead.brokenLines,
              "Lines 1 and 4 of C:\\IN.CSV are not whole records, and nothing of them has been read.");
}

TEST_F(DamagedFile, TruncatedBinaryAndOverLongInputGivesRowsThatFitTheirFields) {
    // Cut off inside a quoted value, the last line is no whole record and gives no row.
    EXPECT_THAT(read(expectedFile.substr(0, expectedFile.size() - 400)), testing::SizeIs(1));
    // A first line that is a document line stays.
    const std::string over = "\"1\",\"03/02/2025\",\"\",\"FC\",\"" + std::string(20, 'M') + "\",\"" +
                             std::string(5000, 'N') + "\",\"R1\",\"" + std::string("T\x01I\0T\tLE\x7F", 10) +
                             "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    // Each value is cut to its field, 20 letters to 8 and 5000 to 30, and a short one is padded,
    // as R1 is to three. Every control byte in the title has become a blank, and those at its end
    // are trimmed away.
    EXPECT_THAT(read(over), ElementsAre("MMMMMMMM|" + std::string(30, 'N') + "|R1 |T I T LE|03/02/2025"));
    // Binary bytes: whatever rows they make hold only what their fields can.
    std::string binary;
    // As 7919 is odd, any 256 steps in a row give every byte value once, quotes, commas and line
    // ends among them. The bytes are the same on each run.
    for (int i = 0; i < 20000; ++i)
        binary += char((i * 7919) % 256);
    for (const std::string& row : read(binary))
        EXPECT_EQ(row.find_first_of(std::string("\0\r\n", 3)), std::string::npos);
    // The work table must also be sound as a file, whatever was put into it.
    EXPECT_TRUE(importTable(session).verify().empty());
    // None of it reaches the register unless mapped, and what is mapped keeps the register sound.
    fillMappings(session);
    prepareReview(session);
    commitImport(session);
    EXPECT_TRUE(session.db().popiv().verify().empty());
    EXPECT_TRUE(session.db().popin().verify().empty());
}

TEST_F(DamagedFile, AFileThatIsMissingOrTooLargeIsTurnedDownAndNothingIsMade) {
    const auto refusalOf = [this](std::string_view path) {
        try {
            readExchangeFile(session, path);
        } catch (const Refusal& refusal) {
            return std::string(refusal.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(refusalOf("C:\\NONE.CSV"), "Cannot Locate the Transmittal!");
    // One byte more than the largest size allowed.
    files.write("C:\\HUGE.CSV", std::string(largestExchangeFile + 1, 'x'));
    EXPECT_EQ(refusalOf("C:\\HUGE.CSV"), "The file C:\\HUGE.CSV is too large to be a transmittal.");
    // A socket is there to be seen, but nothing can be read from it.
    test::runPython("import socket, sys\nsocket.socket(socket.AF_UNIX).bind(sys.argv[1])",
                    {files.hostPath("C:\\SOCKET.CSV")});
    EXPECT_THAT(refusalOf("C:\\SOCKET.CSV"),
                testing::StartsWith("Unable to read the transmittal C:\\SOCKET.CSV\n"));
    // All three refusals come before the work table is made, so a failed read leaves no empty
    // table behind.
    EXPECT_FALSE(files.fileExists(session.installation.tempDir + "TMPIMPT.DBF"));
}

// The rows are spoilt after the review has been prepared, so it is commitImport itself that has to
// notice.
TEST_F(DamagedFile, LinesThatWouldLoseTheirNumberOrOriginatorAreRejectedNotWritten) {
    read("\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCK\",\"D-1\",\"A\",\"T\",\"A1\"" + restOfLine +
         "\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCK\",\"D-2\",\"A\",\"T\",\"A1\"" + restOfLine);
    fillMappings(session);
    prepareReview(session);
    table::Cursor rows = importTable(session).cursor(TMPIMPT::TMPIMPT);
    rows.first();
    // A row without a number would give a document that cannot be found by its key.
    rows.set(TMPIMPT::NEWDRG, "");
    rows.next();
    // No company of the receiving project has this reference.
    rows.set(TMPIMPT::NEWMADEBY, "nobody");
    const CommitCount count = commitImport(session);
    // The rows are refused one at a time and counted, rather than the first bad one stopping the
    // commit with an error.
    EXPECT_EQ(count.refused, 2);
    EXPECT_EQ(session.db().popiv().rowCount(), 0u);
    EXPECT_EQ(session.db().popin().rowCount(), 0u);
    // Marked R, the refused rows also appear as rejected in the report.
    for (const table::Cursor& row : importTable(session).rows(TMPIMPT::TMPIMPT))
        EXPECT_EQ(row[TMPIMPT::ACTION], "R");
}

TEST_F(DamagedFile, AnImportLeftBeforeItsCommitReportsNoRowAsAccepted) {
    read("\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCK\",\"D-1\",\"A\",\"T\",\"A1\"" + restOfLine);
    fillMappings(session);
    prepareReview(session);
    // The review marks a row A as soon as it is ready to be taken in, before anything is in the
    // register. The empty key leads to the one row of the table.
    EXPECT_EQ(importTable(session).find(TMPIMPT::TMPIMPT, "")[TMPIMPT::ACTION], "A");
    // Takes back the marks of the review, since a report made now would otherwise call the row
    // accepted.
    abandonImport(session);
    EXPECT_EQ(accRej(importTable(session).find(TMPIMPT::TMPIMPT, "")[TMPIMPT::ACTION]), "Not Processed");
}

TEST_F(DamagedFile, CompleteImportRefusesWhileThePrefixMakesTwoNumbersOne) {
    // Two numbers that fill all 30 characters and differ only in the last.
    const std::string a = std::string(29, 'N') + "1", b = std::string(29, 'N') + "2";
    read("\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCK\",\"" + a + "\",\"A\",\"T\",\"A1\"" + restOfLine +
         "\"1\",\"03/02/2025\",\"\",\"FC\",\"STRUCK\",\"" + b + "\",\"A\",\"T\",\"A1\"" + restOfLine);
    fillMappings(session);
    prepareReview(session);
    // Without a prefix both are stored whole and stay apart.
    EXPECT_EQ(numbersMadeOne(session), "");
    table::Cursor originator =
        mappingTable(session, Mapping::Originators).cursor(mappingOrder(Mapping::Originators));
    originator.first();
    // Two more characters push the last two out of the field: both numbers become X- and 28 times
    // N, and the digit that told them apart is gone.
    originator.set(TMPIMPT::PREFIX, "X-");
    // The numbers to be stored are worked out here, so a changed prefix counts only after the
    // review is prepared again.
    prepareReview(session);
    EXPECT_THAT(numbersMadeOne(session),
                testing::HasSubstr("would both be stored as X-" + std::string(28, 'N')));
}

} // namespace
} // namespace korlith::exchange
