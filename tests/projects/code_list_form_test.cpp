/*
 * Works the code list screens as a user would, with presses, keys and typed text, and checks the
 * outcome on the form, in the stored rows and in a printed PDF. Each test fills POPPM first and
 * then calls open(), after which the driver steers the running screen. Sizes, statuses and reasons
 * appear as the forms ZCODES, TCODES and RCODES with different columns, and both add screens are
 * covered too. Where the program would call on another screen or a spell checker, a test puts in a
 * function of its own.
 */
#include "projects/forms/code_list_form.h"

#include "database/code_lookups.h"
#include "platform/report/output.h"
#include "projects/code_list_fixture.h"
#include "projects/code_lists.h"
#include "support/driver.h"
#include "support/grid_driver.h"
#include "support/layout_pdf.h"
#include "support/pdf_reader.h"

#include <cstdlib>

namespace korlith::projects {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Cyan is expected on columns that are edited in the grid, white on Code, which is entered only on
// the add screen.
constexpr forms::Colour cyan{128, 255, 255}, white{255, 255, 255};

class CodeListScreens : public test::CodeListTest {
protected:
    void open(CodeList list) {
        // The list is captured by value because the screen goes on running after open() has
        // returned.
        driver.start([this, list] { openCodeList(session, list); });
    }
    /// Previews the list, prints it from the preview, and answers what the printed file reads. Without a
    /// printer the print dialog offers a PDF file named after the layout, in the current folder.
    std::string print(CodeList list) {
        const std::string name(listName(list));
        // Moved away from the project's folder so that the PDF lands at a known path, and so that
        // the check further down can tell that the folder was set back.
        files.setCurrentFolder("C:\\");
        driver.press("Print");
        driver.expectForm("Preview");
        EXPECT_EQ(driver.text("PageCount"), "of 1");
        const std::string pdf = "C:\\" + name + ".pdf";
        driver.press("Print");
        driver.printFromDialog();
        // Printing leaves the preview open, so it has to be quit before the list is back in front.
        driver.expectForm("Preview");
        driver.press("Quit");
        driver.expectForm(name);
        EXPECT_EQ(driver.focused(), "Grid1");
        EXPECT_EQ(files.currentFolder(), folder) << "the project's folder is current again";
        const std::vector<std::string> pages = test::pdfPages(files.hostPath(pdf));
        // One page is the whole print, as the page count was checked above. A file without pages
        // gives an empty text, which fails the caller's match instead of reading past the end.
        return pages.empty() ? "" : pages[0];
    }

    test::GridDriver grid{driver};
};

TEST_F(CodeListScreens, SizesAreEditedInPlaceAddedDeletedAndPrinted) {
    putCode(CodeList::Sizes, "A1", "A1 size", true);
    putCode(CodeList::Sizes, "A3", "A3 size");
    putCode(CodeList::Statuses, "A", "Approved", true);
    open(CodeList::Sizes);
    driver.expectForm("ZCODES");
    EXPECT_EQ(driver.caption(), "Codes");
    EXPECT_EQ(driver.text("Heading"), "Document Sizes");
    EXPECT_EQ(session.task.designator, "Z");
    EXPECT_THAT(grid.headings(), ElementsAre("Code", "Description", "Default", "ShotDown", "Blind"));
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_EQ(grid.colour("Code"), white);
    for (const char* column : {"Description", "Default", "ShotDown", "Blind"})
        EXPECT_EQ(grid.colour(column), cyan) << column;
    EXPECT_FALSE(driver.isEnabled("Upload")) << "the upload comes with the web store";
    EXPECT_THAT(driver.text("Help2"), HasSubstr("The column headed up 'ShotDown'"));

    grid.select("A1");
    // Typed in small letters, stored as A3.
    grid.edit("ShotDown", "a3");
    grid.select("A3 size");
    // Making A3 the default takes the mark from A1, as a list has one default. The status A keeps
    // its own, since the change stays within the list.
    grid.click("Default");
    grid.click("Blind");
    grid.edit("Description", "A3 in binders");
    // The grid shows Default before ShotDown, while codes() gives MAPPEDTO before DEFAULT, so the
    // third and fourth places are swapped between these two checks. ShotDown is kept in MAPPEDTO
    // and Blind in FLAG.
    EXPECT_THAT(grid.rows(), ElementsAre("A1|A1 size|[ ]|A3|[ ]", "A3|A3 in binders|[x]||[x]"));
    EXPECT_THAT(codes(CodeList::Sizes), ElementsAre("A1|A1 size|A3||", "A3|A3 in binders||x|x"));
    EXPECT_THAT(codes(CodeList::Statuses), ElementsAre("A|Approved||x|"));

    // The add screen starts from the current entry, so saving at once finds its code taken.
    driver.press("AddCode");
    driver.expectForm("ADDCODE");
    EXPECT_EQ(driver.caption(), "Add Code");
    EXPECT_EQ(driver.text("Heading"), "Document Sizes");
    EXPECT_EQ(driver.focused(), "Code");
    EXPECT_EQ(driver.text("Code"), "A3");
    EXPECT_EQ(driver.text("Descrip"), "A3 in binders");
    driver.press("Save");
    const test::BoxText refused = driver.answer();
    EXPECT_EQ(refused.title, "Error");
    EXPECT_EQ(refused.text, "Sorry - Code Already exists\n");
    driver.expectForm("ADDCODE");
    EXPECT_EQ(driver.text("Code"), "A3");
    // The refused form is still open with its entries, so only the code and description are typed
    // over. A0 sorts before A1, which makes it the first row and the one that Delete then removes.
    driver.type("Code", "a0");
    driver.type("Descrip", "A0 on sticks");
    driver.press("Save");
    driver.expectForm("ZCODES");
    EXPECT_EQ(grid.currentRow(), "A0|A0 on sticks|[ ]||[ ]");

    driver.press("Delete");
    EXPECT_EQ(grid.currentRow(), "A1|A1 size|[ ]|A3|[ ]") << "the new first entry";
    EXPECT_EQ(driver.focused(), "Grid1");
    EXPECT_THAT(print(CodeList::Sizes), HasSubstr("Document Sizes\nCode Description ShotDown Default Blind\n"
                                                  "A1 A1 size A3\nA3 A3 in binders Yes Yes\n"));
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(codes(CodeList::Sizes), ElementsAre("A1|A1 size|A3||", "A3|A3 in binders||x|x"));
}

TEST_F(CodeListScreens, TheSizesGoToTheWebStoreOnceItsUploadIsBuilt) {
    putCode(CodeList::Sizes, "A1", "A1 size");
    std::string uploaded;
    // Registered before the list opens. With a screen behind it the Upload button can be pressed;
    // the sizes test, which registers none, finds it disabled.
    screens.add(Screen::SizeUpload, [&](Session& opener) {
        uploaded = opener.task.designator;
        // Adding a row behind the open list shows that the grid is read again when the upload
        // returns.
        putCode(CodeList::Sizes, "A0", "Added meanwhile");
    });
    open(CodeList::Sizes);
    driver.press("Upload");
    EXPECT_EQ(uploaded, "Z");
    EXPECT_THAT(grid.rows(), ElementsAre("A0|Added meanwhile|[ ]||[ ]", "A1|A1 size|[ ]||[ ]"));
    EXPECT_EQ(driver.focused(), "Grid1");
}

TEST_F(CodeListScreens, StatusCodesStartEmptyAndTakeABlankCodeOnce) {
    open(CodeList::Statuses);
    driver.expectForm("TCODES");
    EXPECT_THAT(grid.headings(), ElementsAre("Code", "Description", "Default"));
    EXPECT_EQ(driver.text("Help2"), "A - Approved (normally go ahead and build to this document)");
    // Deleting from an empty list does nothing and raises no message.
    driver.press("Delete");
    EXPECT_THAT(grid.rows(), testing::IsEmpty());

    driver.press("AddCode");
    driver.expectForm("ADDCODE");
    EXPECT_EQ(driver.text("Code"), "");
    // A blank code counts as a code like any other: the first save is accepted, the second is
    // refused as taken.
    driver.press("Save");
    driver.expectForm("TCODES");
    driver.press("AddCode");
    driver.press("Save");
    EXPECT_EQ(driver.answer().title, "Error");
    driver.type("Code", "b");
    driver.type("Descrip", "Approved with Comments");
    driver.press("Save");
    driver.press("AddCode");
    driver.type("Code", "A");
    driver.type("Descrip", "Approved");
    // Esc drops the entry, so the code A is missing from the rows checked below.
    driver.key("Esc");
    driver.expectForm("TCODES");
    grid.select("B");
    grid.click("Default");
    // The four bars are the row with the blank code, all five of its fields empty. In the print, B
    // follows straight after the headings.
    EXPECT_THAT(codes(CodeList::Statuses), ElementsAre("||||", "B|Approved with Comments||x|"));
    EXPECT_THAT(print(CodeList::Statuses),
                HasSubstr("Code Description Default\nB Approved with Comments Yes\n"));
    driver.key("Esc");
    EXPECT_TRUE(driver.finished());
}

TEST_F(CodeListScreens, AReasonShowsAndKeepsItsTransmittalTexts) {
    putCode(CodeList::Reasons, "FC", "For Construction", true);
    // This second write adds the comment to the row that putCode made, and its description and
    // default stay as they were. The text is stored encoded, so the checks below pass what they
    // read through uncodeText.
    writeCode(session.db(), {CodeList::Reasons, "FC"},
              [](table::Row& row) { row.set(POPPM::COMMENT, encodeText("Issued \"for\"\r\nconstruction")); });
    putCode(CodeList::Reasons, "FI", "For Information");
    std::string spellCaption;
    // Whatever the text was, it is replaced, and true has the screen take the new one. The caption
    // tells which of the two texts was sent for checking.
    desktop.spellChecker = [&](std::string& text, const std::string& caption) {
        spellCaption = caption;
        text = "Please note the 'attached' documents.";
        return true;
    };
    open(CodeList::Reasons);
    driver.expectForm("RCODES");
    EXPECT_THAT(grid.headings(), ElementsAre("Code", "Description", "Default", "Type", "Blind"));
    EXPECT_EQ(grid.colour("Type"), cyan);
    EXPECT_EQ(driver.text("Comment"), "Issued \"for\"\r\nconstruction");
    EXPECT_EQ(driver.text("Notes"), "");

    driver.key("Alt+B");
    EXPECT_EQ(driver.focused(), "Notes");
    driver.key("Alt+G");
    EXPECT_EQ(driver.focused(), "Grid1");
    grid.select("FI");
    EXPECT_EQ(driver.text("Comment"), "");
    // The choice is stored in MAPPEDTO as IN. A reason with nothing there is shown as Normal, as
    // the new AB is further down.
    grid.choose("Type", "Incoming");
    EXPECT_EQ(grid.cell("Type"), "IN  Issue for Incoming Reason");
    grid.click("Blind");
    driver.type("Notes", "With our \"best\" regards");
    driver.press("CheckComment");
    EXPECT_EQ(spellCaption, "Checking Spelling in 'Comments at Top of Transmittal Notes'");
    EXPECT_EQ(session.task.cCaption, spellCaption);
    EXPECT_EQ(driver.focused(), "Comment");
    // Going to another row and back to FC's texts shows that FI's typed and corrected texts stayed
    // with FI.
    grid.select("FC");
    EXPECT_EQ(driver.text("Comment"), "Issued \"for\"\r\nconstruction");
    EXPECT_THAT(codes(CodeList::Reasons), ElementsAre("FC|For Construction||x|", "FI|For Information|IN||x"));
    EXPECT_EQ(uncodeText(getCommentByRef(session.db(), {CodeList::Reasons, "FI"})),
              "Please note the 'attached' documents.");
    EXPECT_EQ(uncodeText(getNotesByRef(session.db(), {CodeList::Reasons, "FI"})),
              "With our \"best\" regards");

    // A new reason starts with the texts on show.
    driver.press("AddCode");
    driver.expectForm("ADDRCODE");
    EXPECT_EQ(driver.text("Comment"), "Issued \"for\"\r\nconstruction");
    driver.press("CheckNotes");
    EXPECT_EQ(spellCaption, "Checking Spelling in 'Comments at bottom of Transmittal Notes'");
    driver.type("Code", "ab");
    driver.type("Descrip", std::string(31, 'D'));
    EXPECT_EQ(driver.text("Descrip"), std::string(30, 'D')) << "a 31st letter cannot be typed";
    driver.press("Save New Reason for Issue");
    driver.expectForm("RCODES");
    EXPECT_EQ(grid.currentRow(), "AB|" + std::string(30, 'D') + "|[ ]|Normal|[ ]");
    EXPECT_EQ(driver.text("Notes"), "Please note the 'attached' documents.");
    EXPECT_EQ(uncodeText(getCommentByRef(session.db(), {CodeList::Reasons, "AB"})),
              "Issued \"for\"\r\nconstruction");

    EXPECT_THAT(print(CodeList::Reasons),
                HasSubstr("FI For Information Issue for Incoming Reason Yes\n"
                          "At top of transmittals Please note the 'attached' documents.\n"
                          "At bottom of transmittals With our \"best\" regards\n"));
    // Three presses for the three reasons AB, FC and FI.
    for (int deleted = 0; deleted < 3; ++deleted)
        driver.press("Delete");
    EXPECT_THAT(grid.rows(), testing::IsEmpty());
    EXPECT_EQ(driver.text("Comment"), "");
    // With the list empty there is no row to take the comment. The peer's reading confirms it: the
    // one row left is none of the reasons above, and both its memo fields are None.
    driver.type("Comment", "kept nowhere");
    driver.press("Quit");
    EXPECT_TRUE(driver.finished());
    EXPECT_THAT(readByPeer(), ElementsAre("0-1|1.10||False|False|None|None"));
}

} // namespace
} // namespace korlith::projects
