/*
 * Works the register's screens by pressing buttons, typing and choosing grid rows, and checks
 * which form comes up and what has reached the database and the project folder. Both tests lead
 * from the register to DOCATTADD, where a file in the incoming folder is chosen for a revision.
 * Saving there puts a copy in the originator's folder of the project and records its name with the
 * revision.
 */
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "register_project.h"
#include "support/recording_opener.h"

namespace korlith::documents {
namespace {

using testing::ElementsAre;

/// A-1 with revisions A and B, and an issue line of A; the register as the main menu opens it.
class RegisterFiles : public test::RegisterProject {
protected:
    RegisterFiles() {
        addDocument({"ARCH", "A-1"}, "SITE PLAN");
        older = receive({"ARCH", "A-1"}, "A", Date(2026, 1, 5), "FI");
        receive({"ARCH", "A-1"}, "B", Date(2026, 2, 9), "FI");
        addLine(older, "ENG     ");
        session.project.wwwLink = true;
        session.installation.incoming = "C:\\$INCOMING\\";
        files.makeFolder("C:\\$INCOMING\\");
    }

    // The running number of revision A, by which its issue line and its receipt are found.
    std::string older;
};

TEST_F(RegisterFiles, TheRegisterCommentsADocumentAndItsRevisionsTakeAFileAndShowTheirDistribution) {
    openDocumentRegister();
    driver.press("Comments");
    driver.expectForm("DOCUCOMM");
    driver.type("Comments", "Superseded by the survey");
    driver.press("Save");
    driver.expectForm("DOCUINVT");
    EXPECT_EQ(driver.caption(), "Documents");
    // Comments are stored in a coded form and have to be decoded before they can be compared.
    EXPECT_EQ(uncodeText(findDocument(db(), {"ARCH", "A-1"})[POPIN::COMMENTS]), "Superseded by the survey");

    driver.press("Browse");
    driver.expectForm("DOCUREVN");
    // Picks revision A by its date of receipt, since B is the newer one.
    grid.select("05/01/2026");
    driver.press("Distribution");
    driver.expectForm("REVNDIST");
    EXPECT_THAT(grid.column("Recip"), ElementsAre("ENG"));
    driver.press("Issued");
    // The issued mark is kept although the form is left with Esc and nothing is saved explicitly.
    driver.key("Esc");
    driver.expectForm("DOCUREVN");
    EXPECT_EQ(grid.cell("Issued"), "[x]");

    // Has to exist before ViewDocument is pressed, so that it catches the file being opened.
    const test::RecordingOpener opener(files);
    files.write("C:\\$INCOMING\\A-1 A.PDF", "the drawing");
    // Revision A has no file yet, so viewing it asks for one first. Saving then opens the
    // project's copy, not the one in the incoming folder.
    driver.press("ViewDocument");
    driver.expectForm("DOCATTADD");
    driver.type("Location", "C:\\$INCOMING\\A-1 A.PDF");
    driver.press("Save");
    driver.expectForm("DOCUREVN");
    EXPECT_THAT(opener.arguments(), ElementsAre(files.hostPath("C:\\P1\\ARCH____\\A-1 A.PDF")));
    EXPECT_EQ(driver.text("Filename"), "A-1 A.PDF (Stored Locally)");
    EXPECT_EQ(grid.cell("Att"), "[picture]");
}

TEST_F(RegisterFiles, EachRevisionReceivedOrOfferedAgainIsGivenAFileAtOnce) {
    openDocumentRegister();
    driver.press("AddDocuments");
    driver.press("More");
    driver.type("Revision", "C");
    driver.key("Tab");
    driver.pick("Reason", "FC");
    driver.press("SaveContinue");
    driver.expectForm("DOCATTADD");
    EXPECT_EQ(driver.text("RevNo"), "C");
    files.write("C:\\$INCOMING\\A-1 C.PDF", "the drawing");
    driver.type("Location", "C:\\$INCOMING\\A-1 C.PDF");
    driver.press("Save");
    driver.expectForm("DOCUADD");
    // The form is ready for the next document, as SaveContinue was used and not Save.
    EXPECT_EQ(driver.focused(), "DocumentNo");
    EXPECT_EQ(findRevision(db(), {{"ARCH", "A-1"}, "C"}).trimmed(POPIV::FILENAME), "A-1 C.PDF");
    EXPECT_TRUE(files.fileExists("C:\\P1\\ARCH____\\A-1 C.PDF"));

    // A document without a revision has nothing to take a file.
    driver.type("DocumentNo", "A-2");
    driver.press("More");
    driver.type("Title", "ROOF PLAN");
    driver.pick("Size", "A1");
    driver.type("Revision", "");
    driver.key("Tab");
    driver.press("SaveContinue");
    driver.expectForm("DOCUADD");

    // A revision offered for issue again is offered a file too.
    driver.type("DocumentNo", "A-1");
    driver.press("More");
    driver.type("Revision", "A");
    driver.key("Tab");
    // Revision A was received in the fixture, so saving asks a question first. Save, unlike
    // SaveContinue, ends at the register once the file form is closed.
    driver.press("Save");
    driver.answer("Yes");
    driver.expectForm("DOCATTADD");
    EXPECT_EQ(driver.text("RevNo"), "A");
    driver.key("Esc");
    driver.expectForm("DOCUINVT");
    // Leaving the file form with Esc attaches nothing, so the revision's file name stays blank.
    EXPECT_EQ(findReceipt(db(), older).trimmed(POPIV::FILENAME), "");
}

} // namespace
} // namespace korlith::documents
