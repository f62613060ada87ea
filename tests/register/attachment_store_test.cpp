/*
 * Checks how a file becomes the attachment of a revision and how a stored name is later turned
 * into something to open. Attaching examines the location, moves or copies the file into the
 * originator's folder and writes the name into the revision's row. The outcome comes back as the
 * stored name, as a Refusal, or through callbacks that ask or tell the user. The tests therefore
 * compare the source file, the stored file and the row, which have to agree after a failure too.
 */
#include "register/attachment_store.h"

#include "core/file_helpers.h"
#include "database/revisions.h"
#include "register/register_fixture.h"

namespace korlith::documents {
namespace {

using test::FaultyCalls;

/// A revision of the originator "ABC" (three letters and five blanks), whose folder is "ABC_____".
class AttachmentStoreTest : public test::RegisterTest {
protected:
    // The revision B is received before each test, and its number is what attach() works on.
    AttachmentStoreTest() : drgNo(receive("ABC", "A-100", "B")) {}

    /// Attaches, answering the question as `keep` says and noting what was asked and told.
    std::optional<std::string> attach(std::string_view location, bool keep = true) {
        // The first callback is for a location that names no file, the second for a source that
        // could not be removed. The two marks are set here but not cleared, so a test that
        // attaches repeatedly clears them itself.
        return attachFile(session, drgNo, location,
                          {.saveAnyway =
                               [&] {
                                   asked = true;
                                   return keep;
                               },
                           .notDeleted = [&] { toldNotDeleted = true; }});
    }

    // Gives title and text in one string. If nothing is refused, the fixed text makes the
    // comparison fail readably; an exception of another type passes through and fails the test.
    std::string refusalOf(std::string_view location) {
        try {
            attach(location);
        } catch (const Refusal& refusal) {
            return refusal.title() + ": " + refusal.what();
        }
        return "nothing refused";
    }

    const std::string drgNo;
    // Where the file is expected as long as the project names no attachment root.
    const std::string stored = "C:\\P1\\ABC_____\\PLAN.PDF";
    bool asked = false, toldNotDeleted = false;
};

TEST_F(AttachmentStoreTest, AFileFromTheIncomingFolderOrBelowMovesIntoItsOriginatorsFolder) {
    for (const std::string& source : {incoming + "PLAN.PDF", incoming + "ARCH\\WEEK 9\\PLAN.PDF"}) {
        SCOPED_TRACE(source);
        // Each round starts without the originator's folder, so attaching has to create it, and
        // the file of the round before cannot count as a clash of names.
        files.eraseFolder("C:\\P1\\ABC_____\\");
        files.makeFolder(myFullPath(source));
        files.write(source, "the drawing");
        EXPECT_EQ(attach(source), "PLAN.PDF");
        EXPECT_EQ(files.read(stored), "the drawing");
        EXPECT_FALSE(files.fileExists(source));
        EXPECT_EQ(fileName(drgNo), "PLAN.PDF");
        // The folder the file came from is remembered, which in the second round is the one below
        // the incoming folder.
        EXPECT_EQ(session.memories.lastIncoming, myFullPath(source));
        EXPECT_FALSE(asked || toldNotDeleted);
    }
}

TEST_F(AttachmentStoreTest, AFileFromAnywhereElseIsCopiedAndLeftWhereItLies) {
    // The second lies beside the incoming folder, under a name that begins with its name, which the
    // configuration may give without its closing "\".
    session.installation.incoming = "C:\\$INCOMING";
    for (const std::string source : {"C:\\DRAWINGS\\PLAN.PDF", "C:\\$INCOMING OLD\\PLAN.PDF"}) {
        SCOPED_TRACE(source);
        files.eraseFolder("C:\\P1\\ABC_____\\");
        files.makeFolder(myFullPath(source));
        files.write(source, "the drawing");
        EXPECT_EQ(attach(source), "PLAN.PDF");
        EXPECT_EQ(files.read(stored), "the drawing");
        // If the folders were compared as plain prefixes, the second source would count as
        // incoming and be gone by now.
        EXPECT_TRUE(files.fileExists(source));
    }
    // With no incoming folder, nothing is moved from anywhere.
    session.installation.incoming.clear();
    // Clears away the copy of the last round, which would otherwise be refused as another file of
    // the same name.
    files.eraseFolder("C:\\P1\\ABC_____\\");
    files.write(incoming + "PLAN.PDF", "the drawing");
    EXPECT_EQ(attach(incoming + "PLAN.PDF"), "PLAN.PDF");
    EXPECT_TRUE(files.fileExists(incoming + "PLAN.PDF"));
    EXPECT_TRUE(files.fileExists(stored));
}

TEST_F(AttachmentStoreTest, TheAttachmentRootTakesTheFilesWhenTheProjectNamesOne) {
    // The root takes the place of the project's folder, and the originator's folder is created
    // below it.
    session.project.localBasePath = "C:\\STORE\\";
    files.makeFolder("C:\\STORE\\");
    files.write(incoming + "PLAN.PDF", "the drawing");
    EXPECT_EQ(attach(incoming + "PLAN.PDF"), "PLAN.PDF");
    EXPECT_EQ(files.read("C:\\STORE\\ABC_____\\PLAN.PDF"), "the drawing");
    EXPECT_FALSE(files.fileExists(stored));
    // The own organisation's folder is eight blanks.
    EXPECT_EQ(storedPath(session, "________", "X.PDF"), "C:\\STORE\\        \\X.PDF");
}

TEST_F(AttachmentStoreTest, AFailedCopyStoresNothingAndLeavesTheIncomingFile) {
    files.write(incoming + "PLAN.PDF", "the drawing");
    // Attaching creates the originator's folder but not the root, so a root that does not exist
    // makes the copy fail.
    session.project.localBasePath = "C:\\MISSING\\";
    EXPECT_THAT(refusalOf(incoming + "PLAN.PDF"), testing::StartsWith("Problem: Unable to copy the file"));
    session.project.localBasePath.clear();
    // The failure is tied to the originator's folder and lasts until heal(), so the copy cannot
    // succeed at a later attempt.
    home.faults.failAfter(0, FaultyCalls::Fault::FromThenOn, "ABC_____");
    EXPECT_THAT(refusalOf(incoming + "PLAN.PDF"), testing::StartsWith("Problem: Unable to copy the file"));
    // Healed before the checks, which look at that same folder.
    home.faults.heal();
    EXPECT_FALSE(files.fileExists(stored));
    EXPECT_EQ(files.read(incoming + "PLAN.PDF"), "the drawing");
    EXPECT_EQ(fileName(drgNo), "");
}

TEST_F(AttachmentStoreTest, AnIncomingFileThatCannotBeRemovedIsReportedAndStillNamed) {
    files.write(incoming + "PLAN.PDF", "the drawing");
    // The failure hits the incoming file a single time. The copy is in place by then, so the name
    // is stored and the user is told, instead of the whole step being refused.
    home.faults.failAfter(0, FaultyCalls::Fault::Once, "$INCOMING/PLAN.PDF");
    EXPECT_EQ(attach(incoming + "PLAN.PDF"), "PLAN.PDF");
    EXPECT_TRUE(toldNotDeleted);
    EXPECT_TRUE(files.fileExists(incoming + "PLAN.PDF"));
    EXPECT_EQ(fileName(drgNo), "PLAN.PDF");
}

TEST_F(AttachmentStoreTest, AStoredNameIsKeptAndAnotherFileOfThatNameRefused) {
    files.makeFolder("C:\\P1\\ABC_____\\");
    files.write(stored, "the stored drawing");
    // The stored file itself is only named.
    EXPECT_EQ(attach(stored), "PLAN.PDF");
    EXPECT_EQ(files.read(stored), "the stored drawing");
    // Another file of the same name is refused, and nothing moves.
    table::Cursor named = revision(drgNo);
    // The name is emptied so that one found afterwards could only have come from the refused call.
    changeRevision(session.db(), named, [](table::Row& row) { row.set(POPIV::FILENAME, ""); });
    files.write(incoming + "PLAN.PDF", "a newer drawing");
    EXPECT_THAT(
        refusalOf(incoming + "PLAN.PDF"),
        testing::StartsWith("Problem: A file by the same name already exists in the proposed destination."
                            "\r\n[C:\\P1\\ABC_____\\]\r\nYOU SHOULD PROBABLY RENAME"));
    EXPECT_EQ(files.read(stored), "the stored drawing");
    EXPECT_TRUE(files.fileExists(incoming + "PLAN.PDF"));
    EXPECT_EQ(fileName(drgNo), "");
}

TEST_F(AttachmentStoreTest, ANameLongerThanItsFieldIsRefusedBeforeAnythingMovesOrIsAsked) {
    // 250 + 4 = 254 characters just fill the field, and one more N makes 255.
    const std::string longest = std::string(250, 'N') + ".PDF", tooLong = "N" + longest;
    files.write(incoming + tooLong, "the drawing");
    EXPECT_EQ(
        refusalOf(incoming + tooLong),
        "Problem: The name of the selected file is longer than the 254 characters that can be saved for an "
        "attachment.\r\nYOU SHOULD RENAME THE SELECTED FILE.");
    EXPECT_EQ(files.read(incoming + tooLong), "the drawing");
    // The length is checked before the folder is made, so a refusal leaves no empty folder.
    EXPECT_FALSE(files.folderExists("C:\\P1\\ABC_____\\"));
    EXPECT_EQ(fileName(drgNo), "");
    // A location without a file is stored as typed and is therefore measured whole. For a file
    // only the name counts: the longest name is accepted further down although its full path
    // exceeds 254.
    EXPECT_EQ(refusalOf("https://store.example/" + tooLong),
              "Problem: The location is longer than the 254 characters that can be saved for an attachment.");
    // The user is not asked about a location that could not be saved anyway.
    EXPECT_FALSE(asked);
    EXPECT_EQ(fileName(drgNo), "");

    // A name that fills the field is stored whole.
    files.write(incoming + longest, "the drawing");
    EXPECT_EQ(attach(incoming + longest), longest);
    EXPECT_EQ(fileName(drgNo), longest);
    EXPECT_EQ(files.read("C:\\P1\\ABC_____\\" + longest), "the drawing");
}

TEST_F(AttachmentStoreTest, ALocationWithoutAFileIsStoredAsTypedOnlyAfterAYes) {
    files.write(incoming + "PLAN.PDF", "the drawing");
    // A pattern names no file, though one matches it.
    for (const std::string& typed :
         {std::string("https://store.example/p1/ABC/PLAN.PDF"), incoming + "*.PDF"}) {
        SCOPED_TRACE(typed);
        // Cleared for each round, since attach() only sets it.
        asked = false;
        // In the second round this is the address stored by the first, so a No has to keep an
        // existing name and not just an empty one.
        const std::string before = fileName(drgNo);
        EXPECT_EQ(attach(typed, false), std::nullopt);
        EXPECT_TRUE(asked);
        EXPECT_EQ(fileName(drgNo), before);
        EXPECT_EQ(attach(typed, true), typed);
        EXPECT_EQ(fileName(drgNo), typed);
    }
    // The pattern was stored as text, and the file it would match was not moved.
    EXPECT_TRUE(files.fileExists(incoming + "PLAN.PDF"));
    EXPECT_FALSE(files.fileExists(stored));
    // Blanks count as no location and are refused.
    EXPECT_EQ(refusalOf("   "), "Problem: You need to specify a Location for the Filename");
}

TEST_F(AttachmentStoreTest, ADocumentHasAFileWhenOneOfItsRevisionsHas) {
    receive("ABC", "A-100", "C");
    // A-1000 begins with A-100, so it would seem to have a file if the numbers were compared by
    // their beginning.
    receive("ABC", "A-1000", "A");
    const DocumentKey document("ABC", "A-100");
    // An empty revision asks about the document as a whole, a letter about that one revision.
    EXPECT_FALSE(isAtt(session.db(), document, ""));
    // The address goes to revision B, since attach() uses the number taken at the start.
    EXPECT_EQ(attach("https://store.example/B.PDF"), "https://store.example/B.PDF");
    EXPECT_TRUE(isAtt(session.db(), document, ""));
    EXPECT_TRUE(isAtt(session.db(), document, "B"));
    EXPECT_FALSE(isAtt(session.db(), document, "C"));
    // There is no revision D, which gives false and not an error.
    EXPECT_FALSE(isAtt(session.db(), document, "D"));
    EXPECT_FALSE(isAtt(session.db(), DocumentKey("ABC", "A-1000"), ""));
}

TEST_F(AttachmentStoreTest, ARevisionDeletedMeanwhileGetsNoName) {
    table::Cursor gone = revision(drgNo);
    // The row goes while the test still holds its number, as when another user deletes it in the
    // meantime.
    deleteRevision(session.db(), gone);
    files.write(incoming + "PLAN.PDF", "the drawing");
    EXPECT_EQ(refusalOf(incoming + "PLAN.PDF"), "Error: Sorry, Cannot Locate Revision (PopIV)");
    // The file has to stay, because no row would name it after a move.
    EXPECT_TRUE(files.fileExists(incoming + "PLAN.PDF"));
}

TEST_F(AttachmentStoreTest, EachFormOfStoredNameOpensWhereItLiesAndNoNameLeadsOutOfTheStore) {
    files.makeFolder("C:\\P1\\ABC_____\\");
    files.write(stored, "the drawing");
    files.makeFolder("C:\\DRAWINGS\\");
    files.write("C:\\DRAWINGS\\OLD.PDF", "typed");
    session.project.wwwBasePath = "https://store.example/p1/";
    // A bare name opens the local file if it is there and otherwise goes to the web address. A
    // name with a / belongs to the web store even though PLAN.PDF also lies here, and a leading /
    // is dropped so that the address does not get two. Full web addresses, in capitals too, and
    // full paths of existing files stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"PLAN.PDF", stored},
        {"GONE.PDF", "https://store.example/p1/GONE.PDF"},
        {"ABC_____/PLAN.PDF", "https://store.example/p1/ABC_____/PLAN.PDF"},
        {"/ABC_____/PLAN.PDF", "https://store.example/p1/ABC_____/PLAN.PDF"},
        {"HTTP://elsewhere.example/a.pdf", "HTTP://elsewhere.example/a.pdf"},
        {"C:\\DRAWINGS\\OLD.PDF", "C:\\DRAWINGS\\OLD.PDF"},
    };
    for (const auto& [name, address] : cases)
        EXPECT_EQ(attachmentAddress(session, "ABC", name), address) << name;

    // Without a web address for attachments, a name from the web store is never opened as a file here.
    session.project.wwwBasePath.clear();
    files.makeFolder("C:\\P1\\ABC_____\\BIN\\");
    files.write("C:\\P1\\ABC_____\\BIN\\RUN.EXE", "a program");
    // RUN.EXE does exist below the store and would open if the / were taken for a folder. The name
    // ".." leads to the folder above, and the last two have no file.
    for (const char* name : {"ABC_____/BIN/RUN.EXE", "..", "GONE.PDF", "C:\\DRAWINGS\\GONE.PDF"})
        EXPECT_THROW(attachmentAddress(session, "ABC", name), Refusal) << name;
    EXPECT_THROW(storedPath(session, "ABC", "..\\..\\Korlith.INI"), Refusal);

    EXPECT_EQ(storedDescription(""), "No Document Linked");
    // Trailing blanks from the field are cut before the note is added. A / in the name is what
    // makes it count as stored in the web store.
    EXPECT_EQ(storedDescription("PLAN.PDF  "), "PLAN.PDF (Stored Locally)");
    EXPECT_EQ(storedDescription("ABC_____/PLAN.PDF"), "ABC_____/PLAN.PDF (Stored in Tessivo)");
}

} // namespace
} // namespace korlith::documents
