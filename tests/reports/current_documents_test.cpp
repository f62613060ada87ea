/*
 * Checks which revisions the current documents report extracts, in which order, how much it reads
 * to find them and how the page shows them. An extraction fills the work table TMPIV through the
 * session, and currentDocumentsPage() builds its HTML from what was extracted last, so a page test
 * must extract first. The progress callback is called as the scan runs and stops it by answering
 * false. The expected rows rest on the shared history of nine revisions, to which some tests add
 * more.
 */
#include "core/work_tables.h"
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/current_documents.h"
#include "reports/report_filters.h"
#include "support/server_calls.h"

namespace korlith {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

class CurrentDocuments : public test::ReportHistory {
protected:
    /// The revisions extracted, in the report's order, as "CLIENTDRG REVNO".
    std::vector<std::string> extract(const reports::CurrentDocumentsRun& run) {
        // An empty optional would mean that the scan was stopped. The count answered must also
        // match the rows left in TMPIV.
        const std::optional<size_t> count = reports::extractCurrentDocuments(session, run, silently);
        EXPECT_TRUE(count.has_value());
        std::vector<std::string> revisions;
        for (const table::Cursor& row : openWorkTable(session, "TMPIV").rows(reports::TMPIV_CURRENT::TMPIV))
            revisions.push_back(trim(row[POPIV::CLIENTDRG]) + " " + trim(row[POPIV::REVNO]));
        EXPECT_EQ(count, revisions.size());
        return revisions;
    }

    /// More revisions than are read between two looks at the keyboard, stored after the history.
    void manyRevisions() {
        // The codes run from 0 to 999 and then repeat from 0 to 99, since the modulo keeps each
        // within the three characters of REVNO. All share one received date, 1 March.
        document("STRUCT", "S-300", "SLAB");
        for (int number = 0; number < 1100; ++number)
            revision("STRUCT", "S-300", std::to_string(number % 1000), Date(2026, 3, 1), "FC");
    }
};

TEST_F(CurrentDocuments, TheSelectionMatchesTheHistory) {
    using reports::StatusOption;
    const Date feb1(2026, 2, 1), feb28(2026, 2, 28);
    struct Case {
        const char* what;
        reports::ReportFilters filters;
        bool justCurrent;
        std::vector<std::string> revisions;
    };
    // With justCurrent the latest is picked among the revisions that pass the filters, not before
    // them. A-100 B was received on 2 March and never issued, so the February dates and the reason
    // FI both answer A-100 A, and the reason PR answers P1. A-102 A has no received date and
    // passes the date range.
    const Case cases[] = {
        {"every document at its latest revision",
         {},
         true,
         {"A-100 B", "A-101 A", "A-102 A", "S-200 2", "S-201 1"}},
        {"every revision, the latest first within each document",
         {},
         false,
         {"A-100 B", "A-100 A", "A-100 P1", "A-101 A", "A-101 P1", "A-102 A", "S-200 2", "S-200 1",
          "S-201 1"}},
        {"the latest received within the dates, and a revision without a date",
         {.dateRecd = feb1, .toDateRecd = feb28},
         true,
         {"A-100 A", "A-101 A", "A-102 A", "S-200 2", "S-201 1"}},
        {"the revisions ever issued with the reason from us",
         {.drgReseOut = "FI"},
         true,
         {"A-100 A", "A-101 A", "S-201 1"}},
        {"of those, the ones not returned",
         {.drgReseOut = "FI", .issuOptn = StatusOption::NotReturned},
         true,
         {"S-201 1"}},
        {"of those, the ones returned with any status",
         {.drgReseOut = "FI", .issuOptn = StatusOption::Returned},
         true,
         {"A-100 A", "A-101 A"}},
        {"the newest revision received with the reason to us",
         {.drgRese = "PR"},
         true,
         {"A-100 P1", "A-101 P1"}},
        {"a title that starts so", {.drgTitle = {"FIRST", Match::Starts}}, false, {"A-101 A", "A-101 P1"}},
        {"one originator",
         {.madeBy = "STRUCT", .toMadeBy = "STRUCT"},
         false,
         {"S-200 2", "S-200 1", "S-201 1"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_THAT(extract({.filters = one.filters, .justCurrent = one.justCurrent}),
                    ElementsAreArray(one.revisions));
    }
}

TEST_F(CurrentDocuments, RevisionsStoredAfterLaterOnesStandInTheirOrderAndTheLatestIsStillFound) {
    // Stored last, received first: an old revision entered late, and a document that sorts first.
    revision("ARCH", "A-100", "P0", Date(2025, 12, 1), "PR");
    document("ARCH", "A-099", "SITE PLAN");
    revision("ARCH", "A-099", "A", Date(2026, 1, 2), "FC");
    revision("ARCH", "A-099", "P1", Date(2025, 12, 20), "PR");
    // P0 was stored after every other revision of A-100 but received before them, so B is still
    // the current one: the received date decides, not the order of storing.
    EXPECT_THAT(extract({.justCurrent = true}),
                ElementsAreArray({"A-099 A", "A-100 B", "A-101 A", "A-102 A", "S-200 2", "S-201 1"}));
    // The full listing shows both orders at once: documents by number, and within each the newest
    // received first, which puts P0 at the end.
    EXPECT_THAT(
        extract(
            {.filters = {.madeBy = "ARCH", .clientDrg = "A-099", .toMadeBy = "ARCH", .toClientDrg = "A-100"},
             .justCurrent = false}),
        ElementsAreArray({"A-099 A", "A-099 P1", "A-100 B", "A-100 A", "A-100 P1", "A-100 P0"}));
}

TEST_F(CurrentDocuments, EscStopsTheScanWhileRowsAreReadAndEveryRevisionOfTheRangeIsShown) {
    manyRevisions();
    std::vector<std::string> shown;
    const Progress stop = [&](std::string_view text) {
        shown.emplace_back(text);
        return false;
    };
    // An empty optional, not a count of zero, tells a stopped scan from one that found nothing.
    EXPECT_FALSE(reports::extractCurrentDocuments(session, {.justCurrent = true}, stop));
    // Stopped while the rows are read, before the first revision of the order is shown.
    ASSERT_EQ(shown.size(), 1u);
    // Rows are read as stored and the S-300 block is last, so this name shows that the call came
    // from the reading; in report order A-100 would be the first.
    EXPECT_THAT(shown[0], HasSubstr("S-300"));

    // Each revision of the range is shown, also those that another test passes over, over every document
    // (with the looks while the rows are read) or over a range.
    const Progress recording = [&](std::string_view text) {
        shown.emplace_back(text);
        return true;
    };
    // XX matches no revision, yet each one is shown. Over all documents that makes one look while
    // reading, nine revisions of the history and 1100 added; the STRUCT range has the three of
    // S-200 and S-201 and the 1100, without a look while reading.
    for (const auto& [filters, count] :
         {std::pair{reports::ReportFilters{.drgRese = "XX"}, 1 + 9 + 1100},
          std::pair{reports::ReportFilters{.madeBy = "STRUCT", .toMadeBy = "STRUCT", .drgRese = "XX"},
                    3 + 1100}}) {
        shown.clear();
        EXPECT_EQ(reports::extractCurrentDocuments(session, {.filters = filters}, recording), 0u);
        EXPECT_EQ(shown.size(), static_cast<size_t>(count));
    }
}

TEST_F(CurrentDocuments, ARangeOfDocumentsReadsItsOwnRowsFromAFileServer) {
    manyRevisions();
    // A second engine opens the same folder through a file system that takes it for a server's and
    // counts the bytes, so that what a scan reads can be compared with the size of the table.
    test::ServerCalls server;
    server.addServerFolder(home.files.hostHome());
    os::FileSystem remoteFiles{home.files.hostHome(), server};
    table::Engine remoteEngine{remoteFiles};
    const Database remote(remoteEngine, folder);
    const uint64_t tableSize = remoteFiles.info(remote.popiv().path())->size;
    // Answers the bytes of one scan as a difference, leaving out what was read before it. A filter
    // without an originator must yield all 1109 revisions, the A-100 range its three.
    const auto bytesOf = [&](const reports::ReportFilters& filters) {
        const uint64_t before = server.count().bytes;
        std::vector<std::string> revisions;
        EXPECT_TRUE(reports::scanRevisions(remote, filters, silently, [&](const table::Record& revision) {
            revisions.push_back(trim(revision[POPIV::REVNO]));
        }));
        EXPECT_EQ(revisions.size(), filters.madeBy.empty() ? 1109u : 3u);
        return server.count().bytes - before;
    };
    // Three rows of 1109 are wanted. An eighth of the file, about 138 rows, leaves room for other
    // reads on the way but not for a pass over the whole table.
    EXPECT_LT(bytesOf({.madeBy = "ARCH", .clientDrg = "A-100", .toMadeBy = "ARCH", .toClientDrg = "A-100"}),
              tableSize / 8);
    // Over every document the table is read whole, in long runs.
    EXPECT_GE(bytesOf({}), tableSize / 2);
}

TEST_F(CurrentDocuments, ThePageMarksTheLatestRevisionsAndEscapesWhatIsStored) {
    // Leaves B, A and P1 of A-100 in TMPIV; the page calls up to the next extraction show these
    // three.
    extract({.filters = {.madeBy = "ARCH", .clientDrg = "A-100", .toMadeBy = "ARCH", .toClientDrg = "A-100"},
             .justCurrent = false});
    const std::string page = reports::currentDocumentsPage(session, true, "Documents of ARCH A-100");
    EXPECT_TRUE(page.starts_with("\r\n<BASEFONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>\r\n<HTML>\r\n"));
    EXPECT_TRUE(page.ends_with("\r\n</BODY>\r\n</HTML>"));
    EXPECT_THAT(page, HasSubstr("<B><CENTER><H3>Harbour &amp; Lane Architects     "));
    EXPECT_THAT(page, HasSubstr("Document Originator : <B>ARCH     - Harbour &amp; Lane Architects   "));
    EXPECT_THAT(page,
                HasSubstr("Project: <B>P1 - Harbour Offices</B><br>Selection: <B>Documents of ARCH A-100</B>"
                          "<br>Date: <B>16/03/2026</B>"));
    EXPECT_THAT(page, HasSubstr("Title: <B>GROUND FLOOR PLAN"));
    // Only the latest revision of the project carries the mark, and it comes first.
    const size_t mark = page.find("<B>*</B>");
    ASSERT_NE(mark, std::string::npos);
    EXPECT_EQ(page.find("<B>*</B>", mark + 1), std::string::npos);
    EXPECT_LT(mark, page.find("<B>\r\nB  \r\n</B>"));
    EXPECT_LT(page.find("<B>\r\nB  \r\n</B>"), page.find("<B>\r\nA  \r\n</B>"));
    EXPECT_THAT(page, HasSubstr("<B>\r\n02/02/2026\r\n</B>"));
    EXPECT_THAT(page, HasSubstr("<B>\r\nFC - For Construction"));
    EXPECT_THAT(
        page, HasSubstr("\r\nArchitect&#39;s note: check the stair.<br>Lift core &amp; risers\r\n</B></TD>"));
    EXPECT_THAT(page, HasSubstr(">         3 Items</FONT><br>"));
    EXPECT_THAT(reports::currentDocumentsPage(session, false, ""), Not(HasSubstr("Comments:")));

    // Within a received range the latest one received there is no longer the latest of the project.
    extract({.filters = {.madeBy = "ARCH", .toMadeBy = "ARCH", .toDateRecd = Date(2026, 2, 28)}});
    const std::string ranged = reports::currentDocumentsPage(session, false, "");
    // Cuts the page from the document's heading to the first row break found at least 30
    // characters past the start of its "Status" heading. A document that is not on the page makes
    // substr() throw, and a missing break lets the cut run to the end of the page.
    const auto rowOf = [&](const char* document) {
        const size_t head = ranged.find("Document No.: <B>" + std::string(document));
        return ranged.substr(head, ranged.find("</TR>\r\n<TR>\r\n", ranged.find("Status</FONT>", head) + 30) -
                                       head);
    };
    EXPECT_THAT(rowOf("A-100"), HasSubstr("<B>\r\nA  \r\n</B>"));
    EXPECT_THAT(rowOf("A-100"), Not(HasSubstr("<B>*</B>"))) << "B, received later, is the latest";
    // A-101 A of 16 February has nothing later, so it keeps the mark although the range ends on
    // the 28th.
    EXPECT_THAT(rowOf("A-101"), HasSubstr("<B>*</B>"));
}

} // namespace
} // namespace korlith
