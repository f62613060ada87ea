/*
 * Runs the reports on issues to recipients, and the day counting behind lateness, and compares the
 * results with expected lines. An extraction takes a run description and a progress callback,
 * fills work tables of the session (TMPIS for issue lines, TMPIV for revisions, TMPTR for
 * transmittals) and answers the row count, or nothing when stopped. The fixture's helpers run one,
 * read its table back and render the rows as short strings. The tables are shared, so what a run
 * leaves must be read before the next run of that report.
 */
#include "core/work_tables.h"
#include "platform/base/text.h"
#include "report_history.h"
#include "reports/distribution_exceptions.h"
#include "reports/document_distribution.h"
#include "reports/documents_not_issued.h"
#include "reports/transmittals_issued.h"
#include "reports/working_days.h"

// The reports of who has had which revision, against the shared history worked out by hand (see
// report_history.h for the receipt numbers, dates and transmittals).

namespace korlith {
namespace {

using reports::ReportFilters;
using reports::StatusOption;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Limits for the date filters. Some fall exactly on issue dates of the history, such as 3 and 17
// February, so that inclusive limits are tested.
const Date jan1(2026, 1, 1), jan6(2026, 1, 6), jan10(2026, 1, 10), jan31(2026, 1, 31), feb1(2026, 2, 1),
    feb3(2026, 2, 3), feb10(2026, 2, 10), feb14(2026, 2, 14), feb17(2026, 2, 17);

class DistributionReports : public test::ReportHistory {
protected:
    // Saturday and Sunday are not worked in this project, and the expected lists of late documents
    // count on it. getDate() and lateDays() take the same kind of list as an argument.
    DistributionReports() { session.project.inhibitDays = "SAT,SUN,"; }

    // An empty date becomes "-", so a line without an issue date stands out in the expected
    // strings.
    std::string date(Date day) const { return day.empty() ? "-" : session.dateText(day); }

    /// The lines of TMPIS as the layout reads them, as "CLIENTDRG REVNO NAMEREF issued MCINO".
    std::vector<std::string> distribution(const reports::DistributionRun& run) {
        const std::optional<size_t> count = reports::extractDistribution(session, run, silently);
        EXPECT_TRUE(count.has_value());
        std::vector<std::string> lines;
        // Read without naming an order, so the sequence of the lines is itself part of what is
        // checked.
        for (const table::Cursor& line : openWorkTable(session, "TMPIS").rows())
            lines.push_back(trim(line[POPIS::CLIENTDRG]) + " " + trim(line[POPIS::REVNO]) + " " +
                            trim(line[POPIS::NAMEREF]) + " " + date(line[POPIS::ISSUDATE]) + " " +
                            trim(line[POPIS::MCINO]));
        EXPECT_EQ(count, lines.size());
        return lines;
    }

    /// The rows of TMPIV in its order, as "CLIENTDRG REVNO" and, with `firstIssue`, the date in RETEDATE.
    std::vector<std::string> revisions(const table::Order& order, bool firstIssue = false) {
        std::vector<std::string> rows;
        for (const table::Cursor& row : openWorkTable(session, "TMPIV").rows(order))
            rows.push_back(trim(row[POPIV::CLIENTDRG]) + " " + trim(row[POPIV::REVNO]) +
                           (firstIssue ? " " + date(row[POPIV::RETEDATE]) : ""));
        return rows;
    }

    // `true` adds RETEDATE, which this report uses for the first issue of a revision. In the TMPIS
    // of the distribution report the same field matches the day of receipt instead.
    std::vector<std::string> notIssued(const reports::NotIssuedRun& run) {
        const std::optional<size_t> count = reports::extractNotIssued(session, run, silently);
        std::vector<std::string> rows = revisions(reports::TMPIV_LATE::TMPIV, true);
        // An empty count equals no size, so a stopped run fails here without a check of its own.
        EXPECT_EQ(count, rows.size());
        return rows;
    }

    std::vector<std::string> exceptions(const reports::ExceptionsRun& run) {
        const std::optional<size_t> count = reports::extractExceptions(session, run, silently);
        std::vector<std::string> rows = revisions(reports::TMPIV_EXCEPT::TMPIV);
        EXPECT_EQ(count, rows.size());
        return rows;
    }

    /// TMPTR in its order, as "NAMEREF MCINO".
    std::vector<std::string> transmittals(const reports::TransmittalsRun& run) {
        const std::optional<size_t> count = reports::extractTransmittals(session, run, silently);
        std::vector<std::string> rows;
        for (const table::Cursor& row : openWorkTable(session, "TMPTR").rows(reports::TMPTR::TMPTR))
            rows.push_back(trim(row[POPTR::NAMEREF]) + " " + trim(row[POPTR::MCINO]));
        EXPECT_EQ(count, rows.size());
        return rows;
    }
};

TEST_F(DistributionReports, TheDistributionListsEveryIssueLineOfTheLatestRevisionsIssued) {
    // A status returned after the issue: the report shows the revision's, not the one the line was sent with.
    table::Cursor returned = db().popiv().find(POPIV::POPIV2, drgNo("S-200 2"));
    returned.update([](table::Row& row) { row.set(POPIV::DRGRETE, "B"); });

    // A-100 B and A-102 A were never issued, so the latest issued revisions are A, A, 2 and 1.
    EXPECT_THAT(distribution({}),
                ElementsAre("A-100 A QS 03/02/2026 000003", "A-100 A CLIENT 03/02/2026 000002",
                            "A-100 A QS 20/02/2026 000005", "A-101 A QS 17/02/2026 000004",
                            "S-200 2 QS 17/02/2026 000004", "S-201 1 QS 17/02/2026 000004",
                            "S-201 1 CLIENT - 000003"));
    // RETEDATE here is the day of receipt: A-101 A went out on 17 February and shows the 16th. A
    // revision not returned, such as S-201 1, has a blank status.
    EXPECT_THAT(readByPeer("TMPIS", {"CLIENTDRG", "NAMEREF", "RETEDATE", "DRGRETE"}),
                ElementsAre("A-100|QS|2026-02-02|A", "A-100|CLIENT|2026-02-02|A", "A-100|QS|2026-02-02|A",
                            "A-101|QS|2026-02-16|B", "S-200|QS|2026-02-16|B", "S-201|QS|2026-02-16|",
                            "S-201|CLIENT|2026-02-16|"));
    // TMPIV gets one row for each revision picked, four here, against the seven issue lines in
    // TMPIS.
    EXPECT_THAT(readByPeer("TMPIV", {"CLIENTDRG", "REVNO", "DRGNO"}),
                ElementsAre("A-100|A|" + drgNo("A-100 A"), "A-101|A|" + drgNo("A-101 A"),
                            "S-200|2|" + drgNo("S-200 2"), "S-201|1|" + drgNo("S-201 1")));
}

TEST_F(DistributionReports, TheDistributionFiltersPickTheRevisionsAndTheirLines) {
    struct Case {
        const char* what;
        reports::DistributionRun run;
        std::vector<std::string> lines;
    };
    // Two levels are at work: filters pick the revisions, and the issue dates, the reason from us
    // and, with listAll off, the recipient also thin out their lines. The dates 1 to 10 February
    // keep the A-100 A lines of the 3rd and drop the one of the 20th; S-201 1 stays by its CLIENT
    // line without a date, while its QS line of the 17th goes. A recipient alone leaves the other
    // companies' lines of the same revision in.
    const Case cases[] = {
        {"every revision issued, each document's by revision code",
         {.justCurrent = false},
         {"A-100 A QS 03/02/2026 000003", "A-100 A CLIENT 03/02/2026 000002", "A-100 A QS 20/02/2026 000005",
          "A-100 P1 QS 06/01/2026 000001", "A-100 P1 CLIENT 06/01/2026 000001",
          "A-101 A QS 17/02/2026 000004", "A-101 P1 QS 06/01/2026 000001", "S-200 1 QS 13/01/2026 000002",
          "S-200 2 QS 17/02/2026 000004", "S-201 1 QS 17/02/2026 000004", "S-201 1 CLIENT - 000003"}},
        {"the revisions issued to one company, with every recipient",
         {.nameRef = "CLIENT  "},
         {"A-100 A QS 03/02/2026 000003", "A-100 A CLIENT 03/02/2026 000002", "A-100 A QS 20/02/2026 000005",
          "S-201 1 QS 17/02/2026 000004", "S-201 1 CLIENT - 000003"}},
        {"the same revisions with only that company's lines",
         {.nameRef = "CLIENT  ", .listAll = false},
         {"A-100 A CLIENT 03/02/2026 000002", "S-201 1 CLIENT - 000003"}},
        {"every recipient's lines when no company is given",
         {.listAll = false},
         {"A-100 A QS 03/02/2026 000003", "A-100 A CLIENT 03/02/2026 000002", "A-100 A QS 20/02/2026 000005",
          "A-101 A QS 17/02/2026 000004", "S-200 2 QS 17/02/2026 000004", "S-201 1 QS 17/02/2026 000004",
          "S-201 1 CLIENT - 000003"}},
        {"the Issued dates pick the revisions and their lines; a line without a date passes",
         {.filters = {.issuDate = feb1, .toIssuDate = feb10}},
         {"A-100 A QS 03/02/2026 000003", "A-100 A CLIENT 03/02/2026 000002", "S-201 1 CLIENT - 000003"}},
        {"the Received dates keep the newest revision that passes them",
         {.filters = {.dateRecd = jan1, .toDateRecd = jan31}},
         {"A-100 P1 QS 06/01/2026 000001", "A-100 P1 CLIENT 06/01/2026 000001",
          "A-101 P1 QS 06/01/2026 000001", "S-200 1 QS 13/01/2026 000002"}},
        {"a reason to us, with the lines of one company",
         {.filters = {.drgRese = "PR"}, .nameRef = "QS      "},
         {"A-100 P1 QS 06/01/2026 000001", "A-100 P1 CLIENT 06/01/2026 000001",
          "A-101 P1 QS 06/01/2026 000001"}},
        {"a reason from us",
         {.filters = {.drgReseOut = "FI"}},
         {"A-100 A CLIENT 03/02/2026 000002", "A-101 A QS 17/02/2026 000004", "S-201 1 QS 17/02/2026 000004",
          "S-201 1 CLIENT - 000003"}},
        {"returned with any status",
         {.filters = {.drgReseOut = "FI", .issuOptn = StatusOption::Returned}},
         {"A-100 A CLIENT 03/02/2026 000002", "A-101 A QS 17/02/2026 000004"}},
        {"returned with one status",
         {.filters = {.drgReseOut = "FI", .drgRete = "B", .issuOptn = StatusOption::Returned}},
         {"A-101 A QS 17/02/2026 000004"}},
        {"not returned, the status code ignored",
         {.filters = {.drgReseOut = "FI", .drgRete = "A", .issuOptn = StatusOption::NotReturned}},
         {"S-201 1 QS 17/02/2026 000004", "S-201 1 CLIENT - 000003"}},
        {"one originator",
         {.filters = {.madeBy = "STRUCT", .toMadeBy = "STRUCT"}, .nameRef = "CLIENT  "},
         {"S-201 1 QS 17/02/2026 000004", "S-201 1 CLIENT - 000003"}},
        {"a company that was sent nothing", {.nameRef = "STRUCT  "}, {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_THAT(distribution(one.run), ElementsAreArray(one.lines));
    }
}

TEST_F(DistributionReports, WorkingDaysCountFromTheDayOfReceipt) {
    // Each day name is followed by a comma, the last one included. "NONE" holds no day name, so
    // with it every day is worked.
    const std::string weekend = "SAT,SUN,";
    const Date friday(2026, 2, 13), saturday(2026, 2, 14), monday(2026, 2, 16), wednesday(2026, 2, 18);
    struct Case {
        const char* what;
        Date date;
        int days;
        std::string inhibitDays;
        Date due;
    };
    // Counting starts on the day after the given one and passes over days not worked: three days
    // from Friday the 13th are Monday, Tuesday and Wednesday the 18th. With zero days a Saturday
    // stays where it is. With all seven days listed no day could ever be counted, so the list has
    // no effect and three days from the Friday is Monday the 16th.
    const Case cases[] = {
        {"one day from a Friday is the Monday", friday, 1, weekend, monday},
        {"three days from a Friday is the Wednesday", friday, 3, weekend, wednesday},
        {"no days is the day itself, worked or not", saturday, 0, weekend, saturday},
        {"one day from a Saturday", saturday, 1, weekend, monday},
        {"every day works", friday, 1, "NONE", saturday},
        {"a missing date stays missing", Date(), 5, weekend, Date()},
        {"a week without a working day counts every day", friday, 3, "MON,TUE,WED,THU,FRI,SAT,SUN,",
         friday + 3},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(reports::getDate(one.date, one.days, one.inhibitDays), one.due);
    }
    // workDays() counts calendar days: from the 13th to the 18th is 5, with a weekend between. The
    // order of the two dates does not matter, and a missing one gives 0.
    EXPECT_EQ(reports::workDays(wednesday, friday), 5);
    EXPECT_EQ(reports::workDays(friday, wednesday), 5);
    EXPECT_EQ(reports::workDays(Date(), friday), 0);

    // With one day allowed, a receipt on Thursday the 12th is due on Friday the 13th. Without an
    // issue the count runs from there to 16 March: 15 days left in February and 16 in March make
    // 31.
    const Date today(2026, 3, 16), thursday(2026, 2, 12);
    // Due on the Friday: the Monday is three calendar days late.
    EXPECT_EQ(reports::lateDays(1, thursday, monday, today, weekend), "  3 Days");
    // An issue on the due day gives an empty string, not "  0 Days", which is the answer for a
    // missing receipt date.
    EXPECT_EQ(reports::lateDays(1, thursday, friday, today, weekend), "");
    // Not issued: late until today.
    EXPECT_EQ(reports::lateDays(1, thursday, Date(), today, weekend), " 31 Days");
    EXPECT_EQ(reports::lateDays(1, Date(), monday, today, weekend), "  0 Days");
    // Three figures at most: a lateness that needs four is shown as asterisks, never cut to a wrong number.
    const Date received(2020, 1, 1);
    // The number is right-aligned in three characters. With no days allowed the due day is the day
    // of receipt, so 999 still fits and 1000 does not; 31 December 2022 lies 1095 days after the
    // receipt.
    EXPECT_EQ(reports::lateDays(0, received, received + 999, today, weekend), "999 Days");
    EXPECT_EQ(reports::lateDays(0, received, received + 1000, today, weekend), "*** Days");
    EXPECT_EQ(reports::lateDays(0, received, Date(2022, 12, 31), today, weekend), "*** Days");
}

TEST_F(DistributionReports, TheDocumentsNotIssuedAreThoseWithoutAnIssueOrIssuedLate) {
    // Received on Mondays: one working day allowed, every issue of the history came in time.
    EXPECT_THAT(notIssued({}), ElementsAre("A-100 B -", "A-102 A -"));
    // Asking for the late ones as well adds none: A-100 A, for example, was received on Monday 2
    // February, and was due and issued on the 3rd.
    EXPECT_THAT(notIssued({.notIssued = false}), ElementsAre("A-100 B -", "A-102 A -"));
    // This report leaves no issue lines in TMPIS; the first issue travels in the revision's own
    // row.
    EXPECT_THAT(readByPeer("TMPIS", {"CLIENTDRG"}), ElementsAre());

    // With no days allowed, only S-201 1 is in time, by its line without a date; each carries its first
    // issue.
    EXPECT_THAT(notIssued({.notIssued = false, .noDays = 0, .justCurrent = false}),
                ElementsAre("A-100 A 03/02/2026", "A-100 B -", "A-100 P1 06/01/2026", "A-101 A 17/02/2026",
                            "A-101 P1 06/01/2026", "A-102 A -", "S-200 1 13/01/2026", "S-200 2 17/02/2026"));
    // One row for each document is left, its newest revision among the late and the unissued, so
    // A-100 answers B and not A or P1.
    EXPECT_THAT(notIssued({.notIssued = false, .noDays = 0}),
                ElementsAre("A-100 B -", "A-101 A 17/02/2026", "A-102 A -", "S-200 2 17/02/2026"));
    // A missing issue or receipt date is stored as a null, not as some default day.
    EXPECT_THAT(readByPeer("TMPIV", {"CLIENTDRG", "REVNO", "RETEDATE", "DATERECD"}),
                ElementsAre("A-100|B|None|2026-03-02", "A-101|A|2026-02-17|2026-02-16", "A-102|A|None|None",
                            "S-200|2|2026-02-17|2026-02-16"));

    // Filters of the frame: one originator, and the Received dates (a revision without one passes).
    EXPECT_THAT(notIssued({.filters = {.madeBy = "STRUCT", .toMadeBy = "STRUCT"}}), ElementsAre());
    // A-100 B, received on 2 March, falls outside the dates, while A-102 A has no received date
    // and stays.
    EXPECT_THAT(
        notIssued({.filters = {.dateRecd = feb14, .toDateRecd = feb17}, .notIssued = false, .noDays = 0}),
        ElementsAre("A-101 A 17/02/2026", "A-102 A -", "S-200 2 17/02/2026"));
}

TEST_F(DistributionReports, NotIssuedOnTimeJudgesByWorkingDaysAndToday) {
    // Received today and not issued is not late yet with no days allowed; received on the Friday and issued
    // on the Tuesday is a day late with one.
    document("STRUCT", "S-202", "PILE LAYOUT");
    revision("STRUCT", "S-202", "1", Date(2026, 3, 16), "FC");
    document("STRUCT", "S-203", "RETAINING WALL");
    revision("STRUCT", "S-203", "1", Date(2026, 3, 6), "FC");
    transmittal(9, "QS", 6, Date(2026, 3, 10), {{"S-203 1", "FC"}});
    // An older revision not issued beside a newer one issued in time: the older one is the document's entry.
    revision("ARCH", "A-102", "B", Date(2026, 3, 2), "FC");
    // B is due on Tuesday 3 March and issued that day, so it is in time and leaves A, never
    // issued, as the entry for A-102.
    transmittal(10, "QS", 7, Date(2026, 3, 3), {{"A-102 B", "FC"}});

    EXPECT_THAT(
        notIssued({.filters = {.madeBy = "STRUCT", .toMadeBy = "STRUCT"}, .notIssued = false, .noDays = 0}),
        ElementsAre("S-200 2 17/02/2026", "S-203 1 10/03/2026"));
    // One working day puts S-200 2 in time, received on Monday the 16th and issued on the 17th.
    // S-203 1 was due on Monday 9 March and is still late on the 10th.
    EXPECT_THAT(notIssued({.filters = {.madeBy = "STRUCT", .toMadeBy = "STRUCT"}, .notIssued = false}),
                ElementsAre("S-203 1 10/03/2026"));
    // The day count agrees with the extraction. As an issue date is given, today plays no part in
    // it.
    EXPECT_EQ(reports::lateDays(1, Date(2026, 3, 6), Date(2026, 3, 10), session.clock.today(), "SAT,SUN,"),
              "  1 Days");
    EXPECT_THAT(
        notIssued(
            {.filters = {.madeBy = "ARCH", .clientDrg = "A-102", .toMadeBy = "ARCH", .toClientDrg = "A-102"},
             .notIssued = false}),
        ElementsAre("A-102 A -"));
}

TEST_F(DistributionReports, TheTransmittalsIssuedAreThoseOfTheRecipientWithinTheDates) {
    struct Case {
        const char* what;
        reports::TransmittalsRun run;
        std::vector<std::string> rows;
    };
    // Numbers run separately for each recipient, so CLIENT 000001 and QS 000001 are different
    // transmittals. CLIENT 000003 has no date: a From date shuts it out and a To date alone admits
    // it, as if an empty date came before all others. Both limits are inclusive, which is why
    // equal dates select one day.
    const Case cases[] = {
        {"every recipient, by recipient and number",
         {},
         {"CLIENT 000001", "CLIENT 000002", "CLIENT 000003", "QS 000001", "QS 000002", "QS 000003",
          "QS 000004", "QS 000005"}},
        {"one recipient, both dates inclusive",
         {.nameRef = "QS      ", .from = feb3, .to = feb17},
         {"QS 000003", "QS 000004"}},
        {"a From date leaves out a transmittal without a date",
         {.from = feb3},
         {"CLIENT 000002", "QS 000003", "QS 000004", "QS 000005"}},
        {"a To date alone lets it through", {.to = jan10}, {"CLIENT 000001", "CLIENT 000003", "QS 000001"}},
        {"equal dates select that day", {.from = jan6, .to = jan6}, {"CLIENT 000001", "QS 000001"}},
        {"one reason", {.drgRese = "FC"}, {"QS 000002", "QS 000003", "QS 000005"}},
        {"a reason nobody was sent", {.nameRef = "CLIENT  ", .drgRese = "XX"}, {}},
        {"a recipient without transmittals", {.nameRef = "ARCH    "}, {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_THAT(transmittals(one.run), ElementsAreArray(one.rows));
    }
    // Run again because the last case left TMPTR empty; the rows read below are those of this
    // call.
    transmittals({.nameRef = "QS      ", .from = feb3, .to = feb17});
    EXPECT_THAT(readByPeer("TMPTR", {"NAMEREF", "ISSUDATE", "DRGRESE", "MCINO", "BATCH"}),
                ElementsAre("QS|2026-02-03|FC|000003|1", "QS|2026-02-17|FI|000004|1"));
}

TEST_F(DistributionReports, TheExceptionsAreTheRevisionsNeverSentToTheRecipient) {
    struct Case {
        const char* what;
        reports::ExceptionsRun run;
        std::vector<std::string> rows;
    };
    // CLIENT was sent A-100 P1, A-100 A and S-201 1, so the other six of the nine revisions
    // remain. The title search ignores case, as "plan" finds GROUND FLOOR PLAN. A-1005 sorts
    // between A-100 and A-101, so that range begins with A-101.
    const Case cases[] = {
        {"never sent, on any transmittal", {.recipient = "QS      "}, {"A-100 B", "A-102 A"}},
        {"each document's revisions oldest first",
         {.recipient = "CLIENT  "},
         {"A-100 B", "A-101 P1", "A-101 A", "A-102 A", "S-200 1", "S-200 2"}},
        {"current revisions only: a document whose latest was sent is left out",
         {.recipient = "CLIENT  ", .currentOnly = true},
         {"A-100 B", "A-101 A", "A-102 A", "S-200 2"}},
        {"a company's own documents are passed over",
         {.recipient = "STRUCT  "},
         {"A-100 P1", "A-100 A", "A-100 B", "A-101 P1", "A-101 A", "A-102 A"}},
        {"unless it is the From originator",
         {.filters = {.madeBy = "STRUCT", .toMadeBy = "STRUCT"}, .recipient = "STRUCT  "},
         {"S-200 1", "S-200 2", "S-201 1"}},
        {"a reason to us",
         {.filters = {.drgRese = "FC"}, .recipient = "CLIENT  "},
         {"A-100 B", "S-200 1", "S-200 2"}},
        {"the title contains the text",
         {.filters = {.drgTitle = {"plan"}}, .recipient = "CLIENT  "},
         {"A-100 B", "A-101 P1", "A-101 A", "A-102 A"}},
        {"the comments as typed",
         {.filters = {.drgComments = {"STAIR."}}, .recipient = "CLIENT  "},
         {"A-100 B"}},
        {"a From number that is no document starts at the next",
         {.filters = {.madeBy = "ARCH", .clientDrg = "A-1005", .toMadeBy = "ARCH"}, .recipient = "CLIENT  "},
         {"A-101 P1", "A-101 A", "A-102 A"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_THAT(exceptions(one.run), ElementsAreArray(one.rows));
    }
}

TEST_F(DistributionReports, TheExceptionsShowTheDocumentsExaminedAndPassOverTheRecipientsOwn) {
    std::vector<std::string> shown;
    const Progress recording = [&shown](std::string_view message) {
        shown.emplace_back(message);
        return true;
    };
    // Progress is called once for each revision, nine times here. The six of ARCH come first and
    // are passed over before any document has been examined, so the text carries no number; then
    // S-200 appears twice and S-201 once.
    reports::extractExceptions(session, {.recipient = "ARCH    "}, recording);
    EXPECT_THAT(shown,
                ElementsAre("Compiling Data...", "Compiling Data...", "Compiling Data...",
                            "Compiling Data...", "Compiling Data...", "Compiling Data...",
                            "Compiling Data: S-200", "Compiling Data: S-200", "Compiling Data: S-201"));
    shown.clear();
    reports::extractExceptions(session, {.recipient = "STRUCT  "}, recording);
    EXPECT_EQ(shown.size(), 9u);
    // The three STRUCT revisions come last and are passed over, so the text goes on naming the
    // last document examined: A-102 once for itself and three times more.
    EXPECT_THAT(std::vector(shown.begin() + 5, shown.end()),
                ElementsAre("Compiling Data: A-102", "Compiling Data: A-102", "Compiling Data: A-102",
                            "Compiling Data: A-102"));
}

TEST_F(DistributionReports, AStoppedScanAnswersNothing) {
    int shown = 0;
    const Progress stopAtTheSecond = [&shown](std::string_view) { return ++shown < 2; };
    // A stopped scan must answer an empty optional, not a count of zero, and must not call the
    // progress again, so `shown` stays at exactly 2. The counter is shared by the four extractions
    // and therefore reset first; && makes sure it is read after extract() has run.
    const auto stops = [&](const std::function<std::optional<size_t>()>& extract) {
        shown = 0;
        return !extract() && shown == 2;
    };
    EXPECT_TRUE(stops([&] { return reports::extractDistribution(session, {}, stopAtTheSecond); }));
    EXPECT_TRUE(stops([&] { return reports::extractNotIssued(session, {}, stopAtTheSecond); }));
    EXPECT_TRUE(stops(
        [&] { return reports::extractExceptions(session, {.recipient = "QS      "}, stopAtTheSecond); }));
    EXPECT_TRUE(stops([&] { return reports::extractTransmittals(session, {}, stopAtTheSecond); }));
}

} // namespace
} // namespace korlith
