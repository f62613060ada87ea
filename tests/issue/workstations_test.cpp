#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "issue/issue_run.h"
#include "issue_project.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "register/receipt.h"
#include "support/child_process.h"

#include <chrono>
#include <fcntl.h>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace korlith::issue {
namespace {

using testing::IsEmpty;

class Quiet : public TransmittalOutputs {
    void choosePrinter() override {}
    void print(std::string_view) override {}
    std::string writePage(std::string_view) override { return {}; }
    void mail(std::string_view, std::string_view, std::string_view) override {}
    void failed(const Error&) override {}
};

/// Four workstations receive revisions of one drawing and issue each to its two recipients, on one project,
/// while one of them is killed again and again at random moments. Each tells what it has stored, once the
/// write has returned, on a pipe that outlives it.
class Workstations : public test::IssueProject {
protected:
    Workstations() {
        addCompany("ENG", 1, 0);
        addCompany("QS", 0, 2);
        addDocument(drawing, "A1");
        addLine(receive(drawing, "0", Date(2026, 1, 10)), "ENG", "FC");
        addLine(runningNumber(1), "QS", "FC");
        session.closeDatabase();
        tables = {};
        if (pipe2(report, O_CLOEXEC) != 0)
            throw std::runtime_error("Cannot make a pipe");
    }
    ~Workstations() override { close(report[0]); }

    /// Workstation `id` receives and issues revisions named by its letter until it has made `rounds`.
    void work(int id, int rounds) const {
        table::Engine its(files);
        const Database project(its, "C:\\P1\\");
        const std::string temp = "C:\\TEMP\\W" + std::to_string(id) + "\\";
        files.makeFolder(temp);
        Quiet quiet;
        for (int round = 0; round < rounds; ++round) {
            documents::Receipt receipt;
            receipt.document = drawing;
            receipt.title = "PLAN A-1";
            receipt.size = "A1";
            // The workstation's letter and the round in two base-36 digits: three characters at most.
            constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            receipt.revNo = {char('A' + id), digits[round / 36], digits[round % 36]};
            receipt.reason = "FC";
            receipt.received = today;
            const std::string drgNo = documents::storeReceipt(project, receipt, DateOrder::DayMonthYear);
            tell("R " + drgNo);

            IssueTables work = test::pickAtWorkstation(its, project, temp, {drgNo});
            buildDistribution(project, work, {today, "FC", false, false}, {});
            for (const IssuedTransmittal& sent : runIssue(project, work, {false, false}, quiet).transmittals)
                tell("T " + sent.issuRef + "|" + sent.nameRef + "|" + sent.mciNo + "|" + drgNo);
        }
    }

    void tell(const std::string& line) const {
        const std::string whole = line + "\n";
        if (write(report[1], whole.data(), whole.size()) != ssize_t(whole.size()))
            throw std::runtime_error("Cannot report");
    }

    /// The lines told so far; a line cut short by a death was never told.
    std::vector<std::string> told() const {
        std::string bytes;
        char buffer[4096];
        for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, size_t(got));
        std::vector<std::string> lines = split(bytes, '\n');
        lines.pop_back();
        return lines;
    }

    const DocumentKey drawing{"ARCH", "A-1"};
    int report[2];
};

TEST_F(Workstations, KillingOneAtRandomLosesNoReturnedWriteAndSharesNoNumber) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int rounds = 12, deaths = 8;

    std::vector<test::ChildProcess> steady;
    for (int id = 0; id < 3; ++id)
        steady.emplace_back([&, id] { work(id, rounds); });
    int killed = 0;
    for (int id = 3; id < 3 + deaths; ++id) {
        // It would go on for as long as the others, and longer; it never reaches its end.
        test::ChildProcess doomed([&, id] { work(id, 36 * 36); });
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(5, 150)(random)));
        killed += doomed.kill() == 128 + SIGKILL;
    }
    close(report[1]);
    for (test::ChildProcess& workstation : steady)
        EXPECT_EQ(workstation.wait(), 0);
    EXPECT_GT(killed, 0);

    const Database& project = db();
    // Opening the project takes back what a run killed while storing had left half stored.
    recoverIssueRun(project);
    for (const table::Table& table : {project.popiv(), project.poptr(), project.popis(), project.popin()})
        EXPECT_THAT(table.verify(), IsEmpty());

    std::set<std::string> receipts, serials, recipientNumbers;
    for (const table::Cursor& revision : project.popiv().rows())
        EXPECT_TRUE(receipts.insert(revision[POPIV::DRGNO]).second) << revision[POPIV::DRGNO];
    for (const table::Cursor& transmittal : project.poptr().rows()) {
        EXPECT_TRUE(serials.insert(transmittal[POPTR::ISSUREF]).second) << transmittal[POPTR::ISSUREF];
        EXPECT_TRUE(recipientNumbers.insert(transmittal[POPTR::NAMEREF] + transmittal[POPTR::MCINO]).second);
    }
    std::set<std::string> lines;
    std::map<std::string, int> linesOf;
    for (const table::Cursor& line : project.popis().rows()) {
        lines.insert(line[POPIS::ISSUREF] + "|" + line[POPIS::NAMEREF] + "|" + line[POPIS::MCINO] + "|" +
                     line[POPIS::DRGNO]);
        // Beside the earlier lines of the first revision, each run's transmittal carries its one line.
        if (line[POPIS::DRGNO] != runningNumber(1)) {
            ++linesOf[line[POPIS::ISSUREF]];
            EXPECT_TRUE(serials.contains(line[POPIS::ISSUREF])) << "a line without its transmittal";
        }
    }
    for (const std::string& serial : serials)
        EXPECT_EQ(linesOf[serial], 1) << "transmittal " << serial;

    int toldReceipts = 0;
    for (const std::string& line : told()) {
        const std::string what = line.substr(2);
        if (line[0] == 'R') {
            EXPECT_TRUE(receipts.contains(what)) << "received " << what;
            ++toldReceipts;
        } else {
            EXPECT_TRUE(lines.contains(what)) << "issued " << what;
            const std::vector<std::string> fields = split(what, '|');
            EXPECT_TRUE(serials.contains(fields[0])) << what;
            EXPECT_TRUE(findReceipt(project, fields[3])[POPIV::ISSUED]) << what;
        }
    }
    EXPECT_GE(toldReceipts, 3 * rounds);
    // The workstations that died had stored revisions of their own before.
    EXPECT_GT(receipts.size(), 1u + 3 * rounds);
}

} // namespace
} // namespace korlith::issue
