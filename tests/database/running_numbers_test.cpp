/*
 * Lets two processes add revisions to one project at the same time and checks that the receipt
 * numbers they draw are all different. Each child opens the project with an engine of its own; the
 * parent reopens it once both have ended and counts.
 */
#include "database/revisions.h"
#include "database/running_numbers.h"
#include "project.h"
#include "support/child_process.h"

#include <set>

namespace korlith::test {
namespace {

using testing::IsEmpty;

TEST_F(ProjectTest, TwoProcessesReceivingAtOnceNeverShareAReceiptNumber) {
    constexpr int perProcess = 150;
    db.reset();
    const auto receiveMany = [&](const std::string& madeBy) {
        table::Engine its(home.files);
        const Database project(its, folder);
        for (int number = 0; number < perProcess; ++number) {
            table::Row revision = project.popiv().blankRow();
            RevisionKey({madeBy, "D-" + std::to_string(number % 7)}, std::to_string(number))
                .writeTo(revision);
            addRevision(project, revision.set(POPIV::DATERECD, Date(2026, 1, 1 + number % 28)));
        }
    };
    std::vector<ChildProcess> others;
    for (const char* madeBy : {"ARCH", "ENG"})
        others.emplace_back([&, madeBy] { receiveMany(madeBy); });
    for (ChildProcess& other : others)
        EXPECT_EQ(other.wait(), 0);

    db.emplace(engine, folder);
    std::set<std::string> numbers;
    for (const table::Cursor& revision : db->popiv().rows())
        numbers.insert(revision[POPIV::DRGNO]);
    EXPECT_EQ(numbers.size(), 2 * perProcess);
    // Numbers are right-aligned to eight characters, so the last text in the set is also the
    // highest number: 2 * 150 receipts end at 300.
    EXPECT_EQ(*numbers.rbegin(), "     300");
    EXPECT_EQ(getNewDocNo(*db), "     301");
    EXPECT_THAT(db->popiv().verify(), IsEmpty());
}

} // namespace
} // namespace korlith::test
