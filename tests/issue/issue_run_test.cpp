/*
 * Runs an issue against a small project and checks the rows stored, the numbers given out and the
 * notes sent, also when the run is refused, fails midway, dies or meets another process. The
 * fixture lays down a history, and distribute() fills the pending work tables, which a test may
 * alter before handing them to runIssue with a recorder for the outputs. Stored rows are mostly
 * read back through readByPeer, so expectations are text lines that show the padding of the
 * fields. Tests with several processes close the project first and give each process an engine of
 * its own.
 */
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "database/revisions.h"
#include "issue/issue_run.h"
#include "issue_project.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "support/child_process.h"
#include "support/failure_of.h"
#include "transmittals/transmittal_addition.h"
#include "transmittals/transmittal_details.h"

#include <map>
#include <set>

namespace korlith::issue {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down every output asked for; `before` runs first, and may throw.
class Recorder : public TransmittalOutputs {
public:
    void choosePrinter() override { step("printer"); }
    void print(std::string_view issuRef) override { step("print " + trim(issuRef)); }
    // The path is made from the serial, so transmittal 5 gives C:\TEMP\5.HTM, and the mail call
    // then shows whether the page of the same transmittal was handed on.
    std::string writePage(std::string_view issuRef) override {
        step("page " + trim(issuRef));
        return "C:\\TEMP\\" + trim(issuRef) + ".HTM";
    }
    void mail(std::string_view page, std::string_view email, std::string_view mciNo) override {
        step("mail " + std::string(page) + " to " + std::string(email) + " as " + std::string(mciNo));
    }
    // Goes straight to the list and not through step(), so a hook that throws cannot disturb the
    // report of a failure.
    void failed(const Error& failure) override { calls.push_back("failed: " + std::string(failure.what())); }

    // Gets the text of the call that is about to be recorded. A test replaces it to look at the
    // project at that moment or to make the output fail.
    std::function<void(const std::string&)> before = [](const std::string&) {};
    std::vector<std::string> calls;

private:
    // The hook comes before the record, so a call for which it throws is missing from calls, and
    // the "failed: " entry stands in its place.
    void step(const std::string& call) {
        before(call);
        calls.push_back(call);
    }
};

/// ENG and QS had revision A of A-1 on earlier transmittals; B of A-1 and the new A-2 await issue, with the
/// default reason AS, which issues each revision for the reason that it came with.
class IssueRun : public test::IssueProject {
protected:
    // The members declared further down are initialised before this body runs, so a1 and a2 can be
    // used here, while b and first get their values at its end.
    IssueRun() {
        writeCode(db(), {CodeList::Reasons, "AS"}, [](table::Row& row) {
            row.set(POPPM::DESCRIP, "AS RECEIVED").set(POPPM::MAPPEDTO, incomingReason);
        });
        // ENG takes its copies through the first count and QS through the second, so a line of A-1
        // to ENG is stored with size A1 and one to QS with A3. The blank after ENG's address must
        // be gone when the mail goes out.
        addCompany("CLIENT", 1, 0);
        addCompany("ENG", 2, 0, false, "eng@example.com ");
        addCompany("QS", 0, 3, false, "qs@example.com");
        addDocument(a1, "A1");
        addDocument(a2, "A3");
        addLine(receive(a1, "A", Date(2026, 1, 10)), "ENG", "FC");
        addLine(runningNumber(1), "QS", "FC");
        // Serials run on across the recipients, while MCINO runs on for each recipient alone.
        // After these rows the next serial is 4, but the next own number is 3 for ENG, 2 for QS
        // and 1 for CLIENT, so mixing up the two counts would show.
        for (const auto& [issuRef, nameRef, mciNo] : {std::tuple{1, "ENG", 1}, {2, "QS", 1}, {3, "ENG", 2}}) {
            table::Row transmittal = db().poptr().blankRow();
            transmittal.set(POPTR::ISSUREF, runningNumber(issuRef)).set(POPTR::NAMEREF, nameRef);
            transmittal.set(POPTR::MCINO, recipientNumber(mciNo));
            db().poptr().append(transmittal);
        }
        // Receipts are numbered in the order of the calls: A of A-1 is 1, B is 2 and A-2 is 3. B
        // comes with the default reason FC and A-2 with a blank one, so both cases of carrying
        // over the incoming reason are covered.
        b = receive(a1, "B", Date(2026, 3, 1));
        first = receive(a2, "1", Date(2026, 3, 2), "");
    }

    /// The distribution of B and A-2 to ENG and QS, with CLIENT added without lines; QS's line of A-2 has
    /// no copies and its line of A-1 a reason of its own.
    void distribute() {
        // The work tables are made afresh here, so a test can call distribute() again after a
        // failed or refused run.
        pick({b, first});
        buildDistribution(db(), tables, {issued, "AS", false, false}, [](WithoutHistory) {
            ADD_FAILURE();
            return MatrixAnswer::Cancel;
        });
        // CLIENT is the last row in the pending table but the first by reference, which separates
        // the order of storing from the order of numbering. Its reason FC is its own and not the
        // AS of the others.
        checkIssu(db(), tables.transmittals, "CLIENT", "FC");
        tables.transmittals.find(TMPIS, "CLIENT  ").set(POPTR::ISSUDATE, issued);
        // Copies of 0 and 0 keep QS's line of A-2 out of POPIS. The FI on its line of A-1 replaces
        // AS, so it must be stored as FI and not as the FC that B came with.
        for (table::Cursor& line : tables.lines.rows(TMPIS2, "QS      ")) {
            if (line.trimmed(POPIS::CLIENTDRG) == "A-2")
                line.update([](table::Row& row) { row.set(POPIS::FSCOPIES, 0).set(POPIS::SDCOPIES, 0); });
            else
                line.set(POPIS::DRGRESE, "FI");
        }
    }

    // Includes the two lines of the history, so a project in which nothing was issued gives two
    // rows, not none.
    std::vector<std::string> stored() const {
        return readByPeer("POPIS",
                          "ISSUREF,NAMEREF,MCINO,CLIENTDRG,REVNO,DRGRESE,FSCOPIES,FULLSIZE,ISSUDATE");
    }

    const DocumentKey a1{"ARCH", "A-1"}, a2{"ARCH", "A-2"};
    const Date issued{2026, 3, 20};
    // Receipt numbers in their stored form, padded on the left to eight characters: "       2" for
    // B and "       3" for A-2.
    std::string b, first;
    Recorder outputs;
};

TEST_F(IssueRun, EachRecipientGetsTheNextSerialAndItsOwnNextNumberThenItsNoteGoesOut) {
    distribute();
    const IssueRunResult result = runIssue(db(), tables, {true, true}, outputs);

    EXPECT_THAT(readByPeer("POPTR", "ISSUREF,NAMEREF,MCINO,DRGRESE,ISSUDATE"),
                // Stored in the order of the pending rows, numbered in the order of the references.
                ElementsAre("       1|ENG|000001||None", "       2|QS|000001||None",
                            "       3|ENG|000002||None", "       5|ENG|000003|AS|2026-03-20",
                            "       6|QS|000002|AS|2026-03-20", "       4|CLIENT|000001|FC|2026-03-20"));
    // The lines that kept the reason AS carry the reason that their revision came with, blank included.
    EXPECT_THAT(stored(),
                ElementsAre("       1|ENG||A-1|A|FC|1||2026-01-01", "       1|QS||A-1|A|FC|1||2026-01-01",
                            "       5|ENG|000003|A-1|B|FC|2|A1|2026-03-20",
                            "       5|ENG|000003|A-2|1||2|A3|2026-03-20",
                            "       6|QS|000002|A-1|B|FI|3|A3|2026-03-20"));
    // Receipt 1 was not picked and stays unmarked, although it has lines in POPIS.
    EXPECT_THAT(readByPeer("POPIV", "DRGNO,REVNO,ISSUED"),
                ElementsAre("       1|A|False", "       2|B|True", "       3|1|True"));
    // The list follows the serials and drops their padding.
    EXPECT_EQ(result.copyShopTransList, "4, 5, 6");
    EXPECT_EQ(result.autoMadeBy, "ARCH    ");
    EXPECT_EQ(result.autoIssuDate, issued);
    // CLIENT has no address, and is passed over.
    EXPECT_THAT(outputs.calls, ElementsAre("printer", "print 4", "print 5", "page 5",
                                           "mail C:\\TEMP\\5.HTM to eng@example.com as 000003", "print 6",
                                           "page 6", "mail C:\\TEMP\\6.HTM to qs@example.com as 000002"));
    EXPECT_THAT(db().poptr().verify(), IsEmpty());
    EXPECT_THAT(db().popis().verify(), IsEmpty());
}

TEST_F(IssueRun, EverythingIsStoredOnDiskAndUnlockedBeforeTheFirstNoteGoesOut) {
    distribute();
    bool checked = false;
    // "print 4" is the first note, so the hook sees the project as it stood before anything went
    // out to a recipient.
    outputs.before = [&](const std::string& call) {
        if (call != "print 4")
            return;
        checked = true;
        // Another workstation can write at once, and sees the transmittals and the revisions issued.
        table::Engine other(files);
        const Database elsewhere(other, "C:\\P1\\");
        // A second engine can get this lock once the run has let go of the four tables.
        const table::WriteLock lock(
            {elsewhere.popin(), elsewhere.popiv(), elsewhere.popis(), elsewhere.poptr()});
        // Serial 6 is the last one given out, so finding it shows that storing had reached the
        // last transmittal.
        EXPECT_TRUE(elsewhere.poptr().find(POPTR::POPTR, runningNumber(6)));
        EXPECT_TRUE(elsewhere.popis().find(POPIS::POPIS1, runningNumber(6)));
        EXPECT_TRUE(elsewhere.popiv().find(POPIV::POPIV2, first)[POPIV::ISSUED]);
    };
    runIssue(db(), tables, {true, false}, outputs);
    // If the hook never met "print 4", its checks would not have run, and the test would prove
    // nothing about the disk.
    EXPECT_TRUE(checked);
    EXPECT_THAT(outputs.calls, ElementsAre("printer", "print 4", "print 5", "print 6"));
}

TEST_F(IssueRun, AFailedNoteIsShownAndTheRunGoesOnWithTheNext) {
    distribute();
    // One throw hits the first step of a transmittal and the other the last. After the first, 5
    // still prints; after the second, page 5 has been written and 6 still gets all of its steps.
    outputs.before = [](const std::string& call) {
        if (call == "print 4")
            throw Error("ERROR ACCESSING PRINTER");
        if (call.starts_with("mail C:\\TEMP\\5.HTM"))
            throw Error("The mail server refused the message.");
    };
    runIssue(db(), tables, {true, true}, outputs);
    EXPECT_THAT(outputs.calls, ElementsAre("printer", "failed: ERROR ACCESSING PRINTER", "print 5", "page 5",
                                           "failed: The mail server refused the message.", "print 6",
                                           "page 6", "mail C:\\TEMP\\6.HTM to qs@example.com as 000002"));
    // Three earlier transmittals and three new ones: a failed note does not undo the storing.
    EXPECT_EQ(db().poptr().rowCount(), 6u);
}

TEST_F(IssueRun, AFailureWhileStoringTakesBackWhatWasStoredAndFreesItsNumbers) {
    const std::vector<std::string> before = stored();
    // A write that fails, and a disk that cannot confirm what was written.
    for (const bool syncing : {false, true}) {
        distribute();
        // The first pass fails a single write to a file of POPIS, the second makes the
        // confirmation of the writes fail. Both must end in the same message and leave the same
        // state.
        if (syncing)
            home.faults.syncsFail = true;
        else
            home.faults.failAfter(0, test::FaultyCalls::Fault::Once, "POPIS.");
        EXPECT_THAT(test::failureOf([&] {
                        runIssue(db(), tables, {true, true}, outputs);
                    }),
                    testing::HasSubstr("Nothing has been issued."));
        // Reset before the checks and the good run below, which need a disk that confirms its
        // writes again.
        home.faults.syncsFail = false;
    }
    // Not even the printer was chosen, so storing comes before any output is asked for.
    EXPECT_THAT(outputs.calls, IsEmpty());
    EXPECT_EQ(stored(), before);
    EXPECT_THAT(readByPeer("POPTR", "ISSUREF"), ElementsAre("       1", "       2", "       3"));
    EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                ElementsAre("       1|False", "       2|False", "       3|False"));
    for (const table::Table& table : {db().poptr(), db().popis(), db().popiv()})
        EXPECT_THAT(table.verify(), IsEmpty());

    // The same distribution now goes through with 4, 5 and 6, so the two failed tries left no gap
    // in the serials or in the recipients' own numbers.
    distribute();
    runIssue(db(), tables, {false, false}, outputs);
    EXPECT_THAT(readByPeer("POPTR", "ISSUREF,NAMEREF,MCINO"),
                ElementsAre("       1|ENG|000001", "       2|QS|000001", "       3|ENG|000002",
                            "       5|ENG|000003", "       6|QS|000002", "       4|CLIENT|000001"));
}

TEST_F(IssueRun, TheLinesOfARecipientTakenOffTheReviewAreNotStored) {
    distribute();
    // QS's lines stay behind in tables.lines. It is the missing transmittal row that keeps them
    // out of POPIS, and serial 6 is not used.
    tables.transmittals.find(TMPIS, "QS      ").remove();
    runIssue(db(), tables, {false, false}, outputs);
    EXPECT_THAT(stored(),
                ElementsAre("       1|ENG||A-1|A|FC|1||2026-01-01", "       1|QS||A-1|A|FC|1||2026-01-01",
                            "       5|ENG|000003|A-1|B|FC|2|A1|2026-03-20",
                            "       5|ENG|000003|A-2|1||2|A3|2026-03-20"));
}

TEST_F(IssueRun, ALineThatSendsOnlyTheOriginalIsStoredAsOneWithoutCopiesIsNot) {
    distribute();
    // -1 sends the original itself, and so does any other negative full-size count.
    for (const auto& [nameRef, clientDrg, fsCopies] :
         {std::tuple{"ENG     ", "A-2", -1}, {"QS      ", "A-1", -3}}) {
        // QS's other line keeps the 0 and 0 from distribute() and is the counter-case: it is not
        // stored, while -3 and 0 is.
        for (table::Cursor& line : tables.lines.rows(TMPIS2, nameRef)) {
            if (line.trimmed(POPIS::CLIENTDRG) == clientDrg)
                line.update(
                    [&](table::Row& row) { row.set(POPIS::FSCOPIES, fsCopies).set(POPIS::SDCOPIES, 0); });
        }
    }
    runIssue(db(), tables, {false, false}, outputs);
    EXPECT_THAT(stored(),
                ElementsAre("       1|ENG||A-1|A|FC|1||2026-01-01", "       1|QS||A-1|A|FC|1||2026-01-01",
                            "       5|ENG|000003|A-1|B|FC|2|A1|2026-03-20",
                            "       5|ENG|000003|A-2|1||-1|A3|2026-03-20",
                            "       6|QS|000002|A-1|B|FI|-3|A3|2026-03-20"));
    // ENG's line with -1 is the one new line stored for receipt 3, and that revision is marked as
    // issued all the same.
    EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                ElementsAre("       1|False", "       2|True", "       3|True"));
}

TEST_F(IssueRun, WithNeitherChoiceNothingGoesOutButAllIsStored) {
    distribute();
    runIssue(db(), tables, {false, false}, outputs);
    EXPECT_THAT(outputs.calls, IsEmpty());
    // Two lines of the history and three new ones: A-1 and A-2 to ENG, and A-1 to QS.
    EXPECT_EQ(stored().size(), 5u);
}

TEST_F(IssueRun, WhatWasDeletedOrRenumberedMeanwhileStopsTheRunBeforeAnythingIsStored) {
    const std::vector<std::string> before = stored();
    // An exception other than Refusal is not caught here and fails the test as well. The checks
    // after it make sure that the lines, the transmittals, the mark on B and the outputs are all
    // untouched.
    const auto refused = [&](const std::string& expected) {
        try {
            runIssue(db(), tables, {true, true}, outputs);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.title(), "Problem");
            EXPECT_THAT(refusal.what(), testing::StartsWith(expected));
            EXPECT_THAT(refusal.what(), testing::EndsWith("Nothing has been issued. Please build the "
                                                          "distribution again."));
        }
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(db().poptr().rowCount(), 3u);
        EXPECT_FALSE(findReceipt(db(), b)[POPIV::ISSUED]);
        EXPECT_THAT(outputs.calls, IsEmpty());
    };

    distribute();
    // The company goes after the distribution was built, so the work tables still name QS and the
    // run has to look at the project again to notice.
    table::Cursor company = findCompany(db(), "QS");
    company.remove();
    refused("The company QS has been deleted or re-referenced");
    // QS must be back before the next distribution, or the next refusal could come from the
    // company and not from the revision.
    company.recall();

    distribute();
    table::Cursor revision = findReceipt(db(), first);
    changeRevision(db(), revision, [](table::Row& row) { row.set(POPIV::CLIENTDRG, "A-2X"); });
    refused("Revision 1 of ARCH A-2 has been deleted or renumbered");
    changeRevision(db(), revision, [](table::Row& row) { row.set(POPIV::CLIENTDRG, "A-2"); });

    distribute();
    // Deleting comes last because it is not undone. It gives the same message as renumbering.
    deleteRevision(db(), revision);
    refused("Revision 1 of ARCH A-2 has been deleted or renumbered");
}

/// Prints nothing, mails nothing.
class NoOutputs : public TransmittalOutputs {
    void choosePrinter() override {}
    void print(std::string_view) override {}
    std::string writePage(std::string_view) override { return {}; }
    void mail(std::string_view, std::string_view, std::string_view) override {}
    // The runs that use this class ask for neither printing nor mailing, so a failure reported
    // here is unexpected.
    void failed(const Error& failure) override { ADD_FAILURE() << failure.what(); }
};

TEST_F(IssueRun, RunsAtSeveralWorkstationsAtOnceNeverShareANumber) {
    constexpr int runs = 20;
    session.closeDatabase();
    tables = {};
    // Each process has its own engine and scratch folder, so the two meet in the files of the
    // project, where the numbers are given out.
    const auto issueAtWorkstation = [&](int workstation) {
        table::Engine its(files);
        const Database project(its, "C:\\P1\\");
        const std::string temp = "C:\\TEMP\\W" + std::to_string(workstation) + "\\";
        files.makeFolder(temp);
        NoOutputs none;
        for (int run = 0; run < runs; ++run) {
            // The same two revisions are picked in each of the runs, although earlier runs have
            // marked them issued already; that does not stop a run.
            IssueTables work = test::pickAtWorkstation(its, project, temp, {b, first});
            buildDistribution(project, work, {issued, "FC", false, false}, {});
            checkIssu(project, work.transmittals, "CLIENT", "FC");
            runIssue(project, work, {false, false}, none);
        }
    };
    std::vector<test::ChildProcess> workstations;
    for (int workstation = 0; workstation < 2; ++workstation)
        workstations.emplace_back([&, workstation] { issueAtWorkstation(workstation); });
    for (test::ChildProcess& workstation : workstations)
        EXPECT_EQ(workstation.wait(), 0);

    std::set<std::string> serials;
    std::map<std::string, std::set<std::string>> numbers;
    std::map<std::string, std::string> recipientOf;
    for (const table::Cursor& transmittal : db().poptr().rows()) {
        serials.insert(transmittal[POPTR::ISSUREF]);
        numbers[transmittal.trimmed(POPTR::NAMEREF)].insert(transmittal[POPTR::MCINO]);
        recipientOf[transmittal[POPTR::ISSUREF]] = transmittal[POPTR::NAMEREF] + transmittal[POPTR::MCINO];
    }
    // Three rows of the history and 2 x 20 runs with three recipients make 123. As many different
    // serials as rows means that none was given twice, and 123 as the highest means that none was
    // skipped.
    EXPECT_EQ(db().poptr().rowCount(), 3u + 2 * runs * 3);
    EXPECT_EQ(serials.size(), db().poptr().rowCount());
    // The last element is the highest number because the padding makes text order agree with
    // number order: "      99" sorts before "     123".
    EXPECT_EQ(*serials.rbegin(), runningNumber(3 + 2 * runs * 3));
    // ENG had 2 numbers and gets 40 more, so there are 42 different ones and 42 is the highest.
    // CLIENT starts from none and has 40, and QS goes from 1 to 41.
    EXPECT_EQ(numbers["ENG"].size(), 2u + 2 * runs);
    EXPECT_EQ(*numbers["ENG"].rbegin(), recipientNumber(2 + 2 * runs));
    EXPECT_EQ(numbers["CLIENT"].size(), 2u * runs);
    EXPECT_EQ(*numbers["QS"].rbegin(), recipientNumber(1 + 2 * runs));
    int lines = 0;
    for (const table::Cursor& line : db().popis().rows()) {
        // Both lines of the history carry serial 1 without an MCINO, and one of them is QS's
        // although transmittal 1 is ENG's, so they would not match.
        if (line[POPIS::ISSUREF] == runningNumber(1))
            continue;
        ++lines;
        EXPECT_EQ(recipientOf[line[POPIS::ISSUREF]], line[POPIS::NAMEREF] + line[POPIS::MCINO]);
    }
    // Each run stores two revisions for ENG and two for QS, and none for CLIENT, which makes 40 x
    // 4 = 160.
    EXPECT_EQ(lines, 2 * runs * 4);
    EXPECT_THAT(db().poptr().verify(), IsEmpty());
    EXPECT_THAT(db().popis().verify(), IsEmpty());
}

TEST_F(IssueRun, ARunWhoseProcessDiesWhileStoringIsTakenBackWholeByTheNextToHoldTheTables) {
    const std::vector<std::string> before = stored();
    // CLIENT is not added here, so ENG gets 4 and QS 5. The reason FC is stored as given, also for
    // A-2, which came with a blank one.
    const std::vector<std::string> complete = {
        "       1|ENG||A-1|A|FC|1||2026-01-01",         "       1|QS||A-1|A|FC|1||2026-01-01",
        "       4|ENG|000003|A-1|B|FC|2|A1|2026-03-20", "       4|ENG|000003|A-2|1|FC|2|A3|2026-03-20",
        "       5|QS|000002|A-1|B|FC|3|A3|2026-03-20",  "       5|QS|000002|A-2|1|FC|3|A3|2026-03-20"};
    session.closeDatabase();
    tables = {};
    // The run's process dies at each change of a file in turn, until one gets to its end.
    bool completed = false;
    // A run that is taken back must leave the project as it was, which lets the next attempt start
    // from the same state and expect the same serials. The bound of 400 and HasFailure() end the
    // loop if no run completes or a check has failed.
    for (int changes = 0; !completed && changes < 400 && !HasFailure(); ++changes) {
        SCOPED_TRACE("after " + std::to_string(changes) + " changes");
        test::ChildProcess workstation([&] {
            table::Engine its(files);
            const Database project(its, "C:\\P1\\");
            files.makeFolder("C:\\TEMP\\W\\");
            IssueTables work = test::pickAtWorkstation(its, project, "C:\\TEMP\\W\\", {b, first});
            buildDistribution(project, work, {issued, "FC", false, false}, {});
            NoOutputs none;
            // Set after the work tables are built, so the count begins with the run's own changes.
            home.faults.failAfter(changes, test::FaultyCalls::Fault::Death);
            runIssue(project, work, {false, false}, none);
        });
        const int status = workstation.wait();
        completed = status == 0;
        // Opening the project at another workstation takes back what the run left half stored.
        recoverIssueRun(db());
        EXPECT_FALSE(files.fileExists(issueJournalPath(db().folder())));
        const std::vector<std::string> now = stored();
        if (now == before) {
            // A process that ended with status 0 must have stored its lines, so an unchanged
            // project has to go with one that died.
            EXPECT_FALSE(completed);
            EXPECT_THAT(readByPeer("POPTR", "ISSUREF"), ElementsAre("       1", "       2", "       3"));
            EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                        ElementsAre("       1|False", "       2|False", "       3|False"));
        } else {
            // Stored whole before the process died, or the run's end.
            EXPECT_EQ(now, complete);
            EXPECT_THAT(readByPeer("POPTR", "ISSUREF"),
                        ElementsAre("       1", "       2", "       3", "       4", "       5"));
            EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                        ElementsAre("       1|False", "       2|True", "       3|True"));
            // The process may have died with everything stored, so its status alone does not tell.
            // Another attempt from here would begin at serial 6 and no longer match complete, so
            // the loop has to end.
            completed = true;
        }
        for (const table::Table& table : {db().poptr(), db().popis(), db().popiv(), db().popin()})
            EXPECT_THAT(table.verify(), IsEmpty());
        session.closeDatabase();
    }
    EXPECT_TRUE(completed);
}

TEST_F(IssueRun, WhatTheNoteOfARunCutShortNamesIsTakenBackExactlyBeforeAnotherWriteAndADamagedNoteIsKept) {
    const std::vector<std::string> before = stored();
    const std::string note = issueJournalPath(db().folder());
    // What a run left when its process died: transmittal 4 with one of its lines, B marked issued, and A,
    // which had been set back to await a further issue while transmittal 1 still carries it, marked again.
    db().poptr().append(
        db().poptr().blankRow().set(POPTR::ISSUREF, runningNumber(4)).set(POPTR::NAMEREF, "ENG"));
    table::Row line = db().popis().blankRow();
    line.set(POPIS::ISSUREF, runningNumber(4)).set(POPIS::NAMEREF, "ENG").set(POPIS::DRGNO, b);
    db().popis().append(line);
    // Receipt 1 still has lines on transmittal 1, so whether a line exists cannot decide if its
    // mark goes. The note names the receipt, and that is what counts.
    for (const std::string& drgNo : {runningNumber(1), b}) {
        table::Cursor revision = findReceipt(db(), drgNo);
        changeRevision(db(), revision, [](table::Row& row) { row.set(POPIV::ISSUED, true); });
    }
    // One entry to a line: T with the serial of a transmittal or R with a receipt number, each
    // number in its padded form of eight characters.
    files.write(note, "T" + runningNumber(4) + "\r\nR" + b + "\r\nR" + runningNumber(1) + "\r\n");

    // Another workstation adding a line to that transmittal finds it taken back first.
    EXPECT_THAT(
        test::refusalOf([&] {
            transmittals::addLine(db(), tables.lines, "4", "ENG", {a1, "B", b, "FC", {1, "A1", 0, ""}});
        }),
        testing::HasSubstr(transmittals::transmittalGone));
    EXPECT_FALSE(files.fileExists(note));
    // The line of transmittal 4 is gone too, though the note names just the transmittal, and the
    // two lines of transmittal 1 are still there.
    EXPECT_EQ(stored(), before);
    EXPECT_THAT(readByPeer("POPTR", "ISSUREF"), ElementsAre("       1", "       2", "       3"));
    EXPECT_THAT(readByPeer("POPIV", "DRGNO,ISSUED"),
                ElementsAre("       1|False", "       2|False", "       3|False"));

    // A note that is not wholly one takes nothing back, and stays for someone to look at.
    for (const char* damaged :
         {"T\n", "T        \n", "X       4\n", "T 4\n", "T      4x\n", "R       12\n"}) {
        SCOPED_TRACE(damaged);
        // In turn the number is absent, blank, behind an unknown letter, too short, not all
        // digits, and nine characters long instead of eight.
        files.write(note, damaged);
        EXPECT_THAT(test::failureOf([&] { recoverIssueRun(db()); }), testing::HasSubstr("is damaged"));
        EXPECT_TRUE(files.fileExists(note));
        EXPECT_EQ(stored(), before);
    }
    // The last damaged note is still on disk. The run must stop on it before it stores or prints
    // anything, since it cannot tell what an earlier run left behind.
    distribute();
    EXPECT_THAT(
        test::failureOf([&] {
            runIssue(db(), tables, {true, true}, outputs);
        }),
        testing::AllOf(testing::HasSubstr("is damaged"), testing::HasSubstr("Nothing has been issued.")));
    EXPECT_THAT(readByPeer("POPTR", "ISSUREF"), ElementsAre("       1", "       2", "       3"));
    EXPECT_THAT(outputs.calls, IsEmpty());
}

} // namespace
} // namespace korlith::issue
