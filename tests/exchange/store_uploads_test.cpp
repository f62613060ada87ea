/*
 * Calls the revision, company and size uploads directly, without screens, and checks the requests,
 * the notices and the replies kept. Each run gets a watch whose callbacks write into the test's
 * own notices, waited and looks. These and the server's request log carry on from one run to the
 * next within a test, so looks is set back to zero before a further run and later checks count the
 * earlier requests too.
 */
#include "exchange/store_uploads.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "exchange/store_fixture.h"
#include "platform/base/text.h"

namespace korlith::exchange {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class StoreUploadsTest : public test::StoreTest {
protected:
    /// A pick list of these rows, as "MADEBY CLIENTDRG REVNO", ticked or not.
    void pick(const std::vector<std::pair<std::string, bool>>& rows) {
        // Created under the name by which the test later opens the list for the upload.
        table::Table list = createWorkTable(session, "TMPIS1", POPIS::structure(), {TMPIS1});
        for (const auto& [names, ticked] : rows) {
            // The names are split at spaces, so none of them may contain one.
            const std::vector<std::string> parts = split(names, ' ');
            table::Row row(POPIS::structure());
            RevisionKey(DocumentKey(parts[0], parts[1]), parts[2]).writeTo(row);
            row.set(POPIS::FLAG, ticked).set(POPIS::DRGRESE, "FC");
            list.append(row);
        }
    }

    /// Esc is read at the `nth` look at the keyboard.
    UploadWatch watchEscapingAt(int nth) {
        // The callbacks hold a pointer to the test, so the watch must not outlive it.
        return {.passing = [this](std::string_view text) { notices.emplace_back(text); },
                .waiting =
                    [this](std::string_view text) {
                        waited.emplace_back(text);
                        // False lets the run go on after a failure has been shown; true would end
                        // it.
                        return false;
                    },
                .escaped = [this, nth] { return ++looks == nth; }};
    }

    // Covers every request since the test began, in the order received.
    std::vector<std::string> sentFields(std::string_view field) {
        std::vector<std::string> values;
        for (const test::WebRequest& request : server.requests())
            for (const auto& [name, value] : request.fields)
                if (name == field)
                    values.push_back(value);
        return values;
    }

    std::vector<std::string> notices, waited;
    int looks = 0;
};

TEST_F(StoreUploadsTest, SendsTheTickedRevisionsInTurnAndKeepsEachReply) {
    receive("AB", "A-1", "A", "A-1.pdf");
    // The originator's folder is its code filled up to eight characters with underscores. This is
    // the one attachment that exists: gone.pdf is named on a revision but never written, so that
    // revision goes without an attachment.
    store("AB______", "A-1.pdf", "drawing");
    receive("AB", "A-2", "A");
    receive("AB", "A-3", "A");
    receive("AB", "A-5", "A");
    receive("________", "B-1", "C", "gone.pdf");
    // A-3 is left unticked and A-4 was never received, so the list covers both a skipped row and
    // one whose revision cannot be found.
    pick({{"AB A-1 A", true},
          {"AB A-2 A", true},
          {"AB A-3 A", false},
          {"AB A-4 A", true},
          {"AB A-5 A", true},
          {"________ B-1 C", true}});
    server.serve("/remoteuploadwithatt.asp", {"SUCCESS\r\nFILENAME : A-1 (1).pdf"});
    // The three replies for this script are used in turn, by A-2, A-5 and B-1.
    server.serve("/remoteuploadNoatt.asp", {"SUCCESS\r\nUnknown Reason for Issue : FC"});
    server.serve("/remoteuploadNoatt.asp", {"Script Timeout"});
    server.serve("/remoteuploadNoatt.asp", {"Refused: closed project"});
    server.serve("/remotedocdetails.asp", {"SUCCESS - already stored"});

    // Five is the number of ticked rows and becomes the total in the notices. Esc is set for the
    // very first look, so a single look would show in the count below.
    table::Table results = uploadRevisions(session, openWorkTable(session, "TMPIS1"), 5, watchEscapingAt(1));
    // Lets go of the result table before the script reads its file.
    results = {};
    // There is no notice for 3/5: A-4 takes the third place but nothing is sent for it.
    EXPECT_THAT(notices,
                ElementsAre("1/5 Uploading Details of document (with attachment)",
                            "2/5 Uploading Details of document (with no attachment)", "2/5 Reason For Issue",
                            "4/5 Uploading Details of document (with no attachment)",
                            "4/5 Failed - Double Checking...",
                            "5/5 Uploading Details of document (with no attachment)"));
    EXPECT_EQ(looks, 0) << "the revisions go to their end";
    // A-1 takes one request. A-2 takes two, the second sending the reason the store did not know.
    // A-5 also takes two, as its timeout is followed by a check on the document, and B-1 takes
    // one.
    EXPECT_THAT(addresses(),
                ElementsAre(HasSubstr("remoteuploadwithatt.asp"), HasSubstr("remoteuploadNoatt.asp"),
                            HasSubstr("remoteuploaddrgrese.asp"), HasSubstr("remoteuploadNoatt.asp"),
                            HasSubstr("remotedocdetails.asp"), HasSubstr("remoteuploadNoatt.asp")));
    // The store renamed the file, so its name from the reply, with the folder in front, replaces
    // the one on the revision. The refused B-1 keeps its name.
    EXPECT_EQ(trimRight(fileName("AB", "A-1", "A")), "AB______/A-1 (1).pdf");
    EXPECT_EQ(trimRight(fileName("________", "B-1", "C")), "gone.pdf");

    const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    print("|".join([row["MADEBY"], row["CLIENTDRG"], row["REVNO"], str(row["FLAG"]), row["DRGRESE"],
                    row["COMMENTS"].replace("\r\n", "~")]))
)";
    // One row for each ticked revision, in list order. A-5 keeps the answer to the check, not the
    // timeout before it.
    EXPECT_THAT(splitLines(test::runPython(script, {files.hostPath("C:\\TEMP\\TMPIS3.DBF")})),
                ElementsAre("AB|A-1|A|True|FC|SUCCESS~FILENAME : A-1 (1).pdf",
                            "AB|A-2|A|True|FC|SUCCESS~Unknown Reason for Issue : FC",
                            "AB|A-4|A|True|FC|Not sent: the revision is no longer in the project.",
                            "AB|A-5|A|True|FC|SUCCESS - already stored",
                            "________|B-1|C|True|FC|Refused: closed project"));
}

TEST_F(StoreUploadsTest, SendsEveryCompanyUntilEscIsRead) {
    for (const char* ref : {"COPYSHOP", "ZED"}) {
        table::Row company(POPNM::structure());
        company.set(POPNM::NAMEREF, ref).set(POPNM::FINISHED, true);
        db().popnm().append(company);
    }
    server.serve("/remoteuploadNameRef.asp", {"Whatever the store says"});
    uploadCompanies(session, watchEscapingAt(0));
    // The codes come in sorted order, padded to eight, with underscores after the letters.
    EXPECT_THAT(sentFields("NameRef"), ElementsAre("AB      ", "COPYSHOP", "ZED     ", "________"));
    EXPECT_THAT(sentFields("strFinished"), ElementsAre(".f.", ".f.", ".f.", ".f."));
    EXPECT_THAT(notices, ElementsAre("Originator: AB      ", "Originator: COPYSHOP", "Originator: ZED     ",
                                     "Originator: ________"));
    // The reply does not begin with SUCCESS, yet no failure is shown for it.
    EXPECT_TRUE(waited.empty());

    looks = 0;
    uploadCompanies(session, watchEscapingAt(3));
    // Four requests from the first run and two from this one, as Esc is looked for before a
    // company is sent.
    EXPECT_EQ(server.requests().size(), 6u) << "Esc before the third company";

    // Without a store each failure is shown, and an Esc that closes one ends the run.
    session.project.tessivo.clear();
    looks = 0;
    UploadWatch watch = watchEscapingAt(0);
    watch.waiting = [this](std::string_view text) {
        waited.emplace_back(text);
        // True at the second failure ends the run, so only two of the four companies are reported.
        return waited.size() == 2;
    };
    uploadCompanies(session, watch);
    EXPECT_THAT(waited, ElementsAre(HasSubstr("must begin with http"), HasSubstr("must begin with http")));
}

TEST_F(StoreUploadsTest, SendsTheSizesInCodeOrderAndLetsTheSizeInHandGoAfterEsc) {
    // Added out of order, and with the fixture's A1 they make five sizes.
    for (const char* code : {"A4", "A0", "B1", "A3"})
        setDescByRef(db(), {CodeList::Sizes, code}, std::string("SHEET ") + code);
    server.serve("/remoteuploaddrgsize.asp", {"done"});
    // Unlike the company run, the third size is still sent when Esc is read at the third look; A4
    // and B1 are not.
    uploadSizes(session, watchEscapingAt(3));
    EXPECT_THAT(sentFields("DRGSIZE"), ElementsAre("A0", "A1", "A3"));
    // Descriptions are sent padded to 30 characters.
    EXPECT_THAT(sentFields("DESCRIP"),
                ElementsAre(padRight("SHEET A0", 30), padRight("A1 SHEET", 30), padRight("SHEET A3", 30)));
    EXPECT_THAT(notices, ElementsAre("Document Size: A0", "Document Size: A1", "Document Size: A3"));
    EXPECT_TRUE(waited.empty());

    session.project.tessivo.clear();
    looks = 0;
    uploadSizes(session, watchEscapingAt(0));
    // One failure for each of the five sizes, since this watch never ends the run.
    EXPECT_EQ(waited.size(), 5u);
}

} // namespace
} // namespace korlith::exchange
