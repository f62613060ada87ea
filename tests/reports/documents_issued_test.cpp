/*
 * Tests the extraction behind the documents issued report, without a screen or a page. Each call
 * fills two work tables: TMPIS with the issue lines listed and TMPIV with one row for each
 * revision. The helper runs the extraction, reads TMPIS back in the report's order and turns each
 * line into a short text to compare. The tests cover the latest-revision rule, the order of the
 * lines, the filters one by one and a scan that is stopped.
 */
#include "core/work_tables.h"
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/documents_issued.h"

namespace korlith {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class DocumentsIssued : public test::ReportHistory {
protected:
    /// The issue lines listed, in the report's order, as "CLIENTDRG REVNO issued MCINO" ("-" for no date).
    std::vector<std::string> extract(const reports::DocumentsIssuedRun& run) {
        // The extraction has to run before the work table is opened, since it fills it. No value
        // means a stopped scan, which is a failure here; a run that finds nothing answers 0 and
        // gives an empty list.
        const std::optional<size_t> count = reports::extractDocumentsIssued(session, run, silently);
        EXPECT_TRUE(count.has_value());
        std::vector<std::string> lines;
        const table::Table listed = openWorkTable(session, "TMPIS");
        // Reading through this index gives the order the report uses, so the tests check the order
        // as well as the lines.
        for (const table::Cursor& line : listed.rows(reports::TMPIS_SENT::TMPIS))
            lines.push_back(trim(line[POPIS::CLIENTDRG]) + " " + trim(line[POPIS::REVNO]) + " " +
                            (line[POPIS::ISSUDATE].empty() ? "-" : session.dateText(line[POPIS::ISSUDATE])) +
                            " " + trim(line[POPIS::MCINO]));
        EXPECT_EQ(count, lines.size());
        return lines;
    }
};

// Latest applies to revisions, not to lines. A-100 A went to QS twice, on 03/02/2026 and
// 20/02/2026, so it has two lines in TMPIS but a single row in TMPIV.
TEST_F(DocumentsIssued, ListEveryLineToTheRecipientOfItsLatestRevisionsSent) {
    EXPECT_THAT(extract({.nameRef = "QS      "}),
                ElementsAre("A-100 A 03/02/2026 000003", "A-100 A 20/02/2026 000005",
                            "A-101 A 17/02/2026 000004", "S-200 2 17/02/2026 000004",
                            "S-201 1 17/02/2026 000004"));
    // The revision's own row keeps the date and number of the line stored first, and its date received.
    EXPECT_THAT(readByPeer("TMPIV", {"CLIENTDRG", "REVNO", "DATESENT", "SENTTRANS"}),
                ElementsAre("A-100|A|2026-02-03|000003", "A-101|A|2026-02-17|000004",
                            "S-200|2|2026-02-17|000004", "S-201|1|2026-02-17|000004"));
    EXPECT_THAT(readByPeer("TMPIS", {"CLIENTDRG", "RETEDATE"}),
                ElementsAre("A-100|2026-02-02", "A-100|2026-02-02", "A-101|2026-02-16", "S-200|2026-02-16",
                            "S-201|2026-02-16"));
}

TEST_F(DocumentsIssued, EveryRevisionSentComesNewestFirstWithinItsDocument) {
    // Newest first is not an order of the revision's text: A comes before P1 in A-100, while 2
    // comes before 1 in S-200. Neither a rising nor a falling sort of the text gives both.
    EXPECT_THAT(extract({.nameRef = "QS      ", .justLatest = false}),
                ElementsAre("A-100 A 03/02/2026 000003", "A-100 A 20/02/2026 000005",
                            "A-100 P1 06/01/2026 000001", "A-101 A 17/02/2026 000004",
                            "A-101 P1 06/01/2026 000001", "S-200 2 17/02/2026 000004",
                            "S-200 1 13/01/2026 000002", "S-201 1 17/02/2026 000004"));
}

TEST_F(DocumentsIssued, TheFiltersNarrowWhatIsListed) {
    const Date feb1(2026, 2, 1), feb10(2026, 2, 10), feb28(2026, 2, 28);
    using reports::ReportFilters;
    using reports::StatusOption;
    // One filter setting with the lines it should leave. Fields of the filters that are not set do
    // not narrow anything, and an empty list of lines expects a finished run that found nothing.
    struct Case {
        const char* what;
        const char* nameRef;
        ReportFilters filters;
        std::vector<std::string> lines;
    };
    // Some cases rest on sorting or on the latest rule. A-1005 sorts between A-100 and A-101, so a
    // range starting there begins with A-101. With the reason PR, revision A of A-100 is passed
    // over and the older P1 becomes the latest that qualifies. S-201 1 to CLIENT has no issue date
    // and so stays in an Issued range that its date could not be tested against.
    const Case cases[] = {
        {"the Issued dates limit both the revisions and their lines",
         "QS",
         {.issuDate = feb1, .toIssuDate = feb10},
         {"A-100 A 03/02/2026 000003"}},
        {"a line without a date passes any Issued range",
         "CLIENT",
         {.issuDate = feb1, .toIssuDate = feb28},
         {"A-100 A 03/02/2026 000002", "S-201 1 - 000003"}},
        {"a reason from us picks the revisions and the lines",
         "CLIENT",
         {.drgReseOut = "FI"},
         {"A-100 A 03/02/2026 000002", "S-201 1 - 000003"}},
        {"not returned leaves out a revision with a status",
         "CLIENT",
         {.drgReseOut = "FI", .issuOptn = StatusOption::NotReturned},
         {"S-201 1 - 000003"}},
        {"returned with a status",
         "CLIENT",
         {.drgReseOut = "FI", .drgRete = "A", .issuOptn = StatusOption::Returned},
         {"A-100 A 03/02/2026 000002"}},
        {"returned with another status",
         "CLIENT",
         {.drgReseOut = "FI", .drgRete = "B", .issuOptn = StatusOption::Returned},
         {}},
        {"with the latest rule, the newest revision that passes the reason to us",
         "QS",
         {.drgRese = "PR"},
         {"A-100 P1 06/01/2026 000001", "A-101 P1 06/01/2026 000001"}},
        {"an originator alone reaches all its documents",
         "QS",
         {.madeBy = "STRUCT", .toMadeBy = "STRUCT"},
         {"S-200 2 17/02/2026 000004", "S-201 1 17/02/2026 000004"}},
        {"a number that is no document starts at the next one",
         "QS",
         {.madeBy = "ARCH", .clientDrg = "A-1005", .toMadeBy = "ARCH"},
         {"A-101 A 17/02/2026 000004"}},
        {"one document",
         "QS",
         {.madeBy = "ARCH", .clientDrg = "A-101", .toMadeBy = "ARCH", .toClientDrg = "A-101"},
         {"A-101 A 17/02/2026 000004"}},
        {"a number without its originator is ignored",
         "QS",
         {.clientDrg = "S-201", .toClientDrg = "S-201", .drgReseOut = "FI"},
         {"A-101 A 17/02/2026 000004", "S-201 1 17/02/2026 000004"}},
        {"the Received dates, a From later than the To letting only blank dates by",
         "QS",
         {.dateRecd = feb28, .toDateRecd = feb1},
         {}},
        {"the title starts with the text, in either letter case",
         "QS",
         {.drgTitle = {"first", Match::Starts}},
         {"A-101 A 17/02/2026 000004"}},
        {"the number ends with the text",
         "QS",
         {.drgNumber = {"01", Match::Ends}},
         {"A-101 A 17/02/2026 000004", "S-201 1 17/02/2026 000004"}},
        {"the comments as they were typed, apostrophe and all",
         "QS",
         {.drgComments = {"ARCHITECT'S", Match::Starts}},
         {"A-100 A 03/02/2026 000003", "A-100 A 20/02/2026 000005"}},
        {"the comments' second line",
         "QS",
         {.drgComments = {"CORE & RISERS", Match::Ends}},
         {"A-100 A 03/02/2026 000003", "A-100 A 20/02/2026 000005"}},
    };
    for (const Case& one : cases) {
        // Names the case in a failure message, as all the cases share the same expectation line.
        SCOPED_TRACE(one.what);
        EXPECT_THAT(extract({.filters = one.filters, .nameRef = companyRef(one.nameRef)}),
                    ElementsAreArray(one.lines));
    }
}

TEST_F(DocumentsIssued, AStoppedScanAnswersNothing) {
    int shown = 0;
    // Answering false asks the scan to stop. It says yes twice and no the third time, so the
    // history must be long enough for three reports of progress; a final count of 3 shows that the
    // scan asked no more after the refusal.
    const Progress stopAtTheThird = [&](std::string_view) { return ++shown < 3; };
    EXPECT_EQ(reports::extractDocumentsIssued(session, {.nameRef = "QS      "}, stopAtTheThird),
              std::nullopt);
    EXPECT_EQ(shown, 3);
}

} // namespace
} // namespace korlith
