#include "platform/table/parts_table.h"
#include "support/child_process.h"

#include <csignal>

// A failure at each write of a change, a full disk, or the death of the process there: afterwards the
// table opens, its orders agree with its rows, and the rows are as they were before the change or after it.

namespace korlith::table {
namespace {

using Fault = test::FaultyCalls::Fault;
using testing::IsEmpty;

/// The fields, the orders, then every row with its deletion mark and values; texts without trailing blanks.
using Snapshot = std::vector<std::string>;

Snapshot snapshotOf(const Table& table) {
    Snapshot snapshot;
    std::string fields;
    for (const Field& field : table.structure().fields())
        fields += std::string(field.name()) + ":" + std::to_string(field.width()) + " ";
    snapshot.push_back(fields);
    std::string orders;
    for (const char* name : {"BYCODE", "BYTITLE", "BYSTATE", "BYNOTE", "BYCOPIES"})
        orders += table.hasOrder({name, ""}) ? std::string(name) + " " : "";
    snapshot.push_back(orders);
    Cursor row = table.cursor();
    row.showDeleted(true);
    for (bool found = row.first(); found; found = row.next()) {
        std::string values = row.isDeleted() ? "*" : " ";
        for (const Field& field : table.structure().fields()) {
            const Value value = row.value(field);
            if (const auto* text = std::get_if<std::string>(&value))
                values += trimRight(*text);
            else if (const auto* number = std::get_if<int64_t>(&value))
                values += std::to_string(*number);
            else if (const auto* date = std::get_if<Date>(&value))
                values += date->key();
            else
                values += std::get<bool>(value) ? "T" : "F";
            values += "|";
        }
        snapshot.push_back(values);
    }
    return snapshot;
}

/// The first line in which two snapshots differ, if any.
std::string difference(const Snapshot& found, const Snapshot& wanted) {
    for (size_t line = 0; line < std::max(found.size(), wanted.size()); ++line) {
        const std::string a = line < found.size() ? found[line] : "(none)";
        const std::string b = line < wanted.size() ? wanted[line] : "(none)";
        if (a != b)
            return "line " + std::to_string(line) + " is " + a.substr(0, 80) + " in place of " +
                   b.substr(0, 80);
    }
    return "";
}

constexpr char notesPath[] = "C:\\NOTES.DBF";
constexpr TextField NOTE{"NOTE", 3};
constexpr Order NOTEBYCODE{"BYCODE", "CODE"};
/// An order whose keys begin with what a function reads from the notes.
constexpr Order BYNOTE{"BYNOTE", "NOTEOF(CODE)+CODE"};

/// An engine that knows the function of BYNOTE.
class PartsEngine : public Engine {
public:
    explicit PartsEngine(os::FileSystem& files) : Engine(files) {
        registerFunction({"NOTEOF", 3, [this](const std::string& folder, const auto& arguments) {
                              return open(folder + "NOTES.DBF").find(NOTEBYCODE, arguments.at(0))[NOTE];
                          }});
    }
};

struct Operation {
    const char* name;
    Sharing sharing;
    std::function<void(const Table&)> run;
};

const Operation operations[] = {
    {"append", Sharing::Shared, [](const Table& parts) { addPart(parts, "NEW", std::string(300, 'n')); }},
    {"append under one lock", Sharing::Shared,
     [](const Table& parts) {
         const WriteLock lock(parts);
         for (int number = 0; number < 30; ++number)
             addPart(parts, "N" + std::to_string(number), number % 3 == 0 ? "memo" : "");
     }},
    {"update", Sharing::Shared,
     [](const Table& parts) {
         Cursor row = parts.find(BYCODE, "P0007");
         row.update([](Row& values) {
             values.set(CODE, "ZZZ").set(TITLE, std::string(90, 'T')).set(NOTES, "changed notes");
         });
     }},
    {"delete", Sharing::Shared, [](const Table& parts) { parts.find(BYCODE, "P0008").remove(); }},
    {"pack", Sharing::Exclusive, [](const Table& parts) { parts.pack(); }},
    {"empty", Sharing::Exclusive, [](const Table& parts) { parts.clear(); }},
    {"widen", Sharing::Exclusive,
     [](const Table& parts) {
         parts.widenField(TextField{"TITLE", 120});
     }},
    {"add a field", Sharing::Exclusive,
     [](const Table& parts) {
         parts.addField(TextField{"EXTRA", 5});
     }},
    {"re-index", Sharing::Exclusive, [](const Table& parts) { parts.reindex(); }},
    {"add an order", Sharing::Exclusive,
     [](const Table& parts) {
         parts.addOrder({"BYCOPIES", "STR(COPIES,4)+CODE"});
     }},
    // The former bytes of changed rows are saved from the cache: neighbouring rows, a row changed twice, a
    // row changed and deleted, with a row added, all come back as they were or stay as they became.
    {"rows changed together under one lock", Sharing::Shared,
     [](const Table& parts) {
         const WriteLock lock(parts);
         for (const char* code : {"P0020", "P0021", "P0022", "P0005", "P0050"})
             parts.find(BYCODE, code).set(TITLE, std::string("Changed ") + code);
         parts.find(BYCODE, "P0005").set(COPIES, 99);
         parts.find(BYCODE, "P0050").remove();
         addPart(parts, "NEW");
     }},
    {"rekey", Sharing::Shared,
     [](const Table& parts) {
         Cursor row = parts.find(BYCODE, "P0009");
         row.rekey([&] { parts.engine().open(notesPath).find(NOTEBYCODE, "P0009").set(NOTE, "AAA"); });
     }},
};

/// Sixty parts with memos, of which some are deleted, and notes on every third.
void makeParts(Engine& engine) {
    const Table notes = engine.create(notesPath, Structure({CODE, NOTE}), {NOTEBYCODE}, Sharing::Shared);
    for (int number = 0; number < 60; number += 3)
        notes.append(notes.blankRow().set(CODE, "P" + padLeft(number, 4, '0')).set(NOTE, padLeft(number, 3)));
    const Table parts = engine.create(partsPath, Structure({CODE, TITLE, COPIES, MADE, ISSUED, NOTES}),
                                      {BYCODE, BYTITLE, BYSTATE, BYNOTE}, Sharing::Shared);
    for (int number = 0; number < 60; ++number) {
        const std::string code = "P" + padLeft(number, 4, '0');
        Row row = parts.blankRow();
        row.set(CODE, code).set(TITLE, code + std::string(number % 7 * 10, 'x')).set(COPIES, number);
        row.set(NOTES, number % 4 == 0 ? std::string(number * 20, 'm') : "");
        parts.append(row);
    }
    for (const char* code : {"P0003", "P0010", "P0011", "P0040"})
        parts.find(BYCODE, code).remove();
}

class FailureTest : public testing::TestWithParam<Fault> {
protected:
    /// The table before and after the operation, each made without a fault.
    std::pair<Snapshot, Snapshot> outcomes(const Operation& operation) {
        test::ScratchHome home;
        PartsEngine engine(home.files);
        makeParts(engine);
        const Table parts = engine.open(partsPath, operation.sharing);
        std::pair<Snapshot, Snapshot> both{snapshotOf(parts), {}};
        operation.run(parts);
        both.second = snapshotOf(parts);
        return both;
    }

    struct Outcome {
        bool struck = false;
        /// The operation returned.
        bool completed = false;
    };

    /// Runs the operation with a fault after so many changes.
    Outcome runFaulty(test::ScratchHome& home, const Operation& operation, int changes) {
        if (GetParam() == Fault::Death) {
            test::ChildProcess child([&] {
                PartsEngine engine(home.files);
                const Table parts = engine.open(partsPath, operation.sharing);
                home.faults.failAfter(changes, Fault::Death);
                operation.run(parts);
            });
            const int status = child.wait();
            EXPECT_TRUE(status == 0 || status == 128 + SIGKILL) << status;
            return {status != 0, status == 0};
        }
        PartsEngine engine(home.files);
        const Table parts = engine.open(partsPath, operation.sharing);
        home.faults.failAfter(changes, GetParam());
        const bool failed = !attempt([&] { operation.run(parts); });
        const bool struck = home.faults.struck();
        home.faults.heal();
        EXPECT_TRUE(struck || !failed);
        // The engine that failed goes on, and finds the table whole.
        EXPECT_THAT(parts.verify(), IsEmpty());
        return {struck, !failed};
    }
};

TEST_P(FailureTest, EveryWriteOfAChangeMayFailAndTheTableIsTheOldOrTheNew) {
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        const auto [before, after] = outcomes(operation);
        bool struck = true;
        int changes = 0;
        for (; struck && changes < 500 && !HasFailure(); ++changes) {
            SCOPED_TRACE("after " + std::to_string(changes) + " changes");
            test::ScratchHome home;
            {
                PartsEngine engine(home.files);
                makeParts(engine);
            }
            // Another user, with the table in its cache, may be reading meanwhile.
            PartsEngine watching(home.files);
            Table watched;
            if (operation.sharing == Sharing::Shared) {
                watched = watching.open(partsPath);
                EXPECT_EQ(snapshotOf(watched), before);
            }
            const Outcome outcome = runFaulty(home, operation, changes);
            struck = outcome.struck;
            if (watched) {
                const Snapshot seen = snapshotOf(watched);
                EXPECT_TRUE(seen == before || seen == after) << difference(seen, after);
                EXPECT_THAT(watched.verify(), IsEmpty());
            }

            PartsEngine next(home.files);
            const Table parts = next.open(partsPath);
            EXPECT_THAT(parts.verify(), IsEmpty());
            EXPECT_THAT(next.open(notesPath).verify(), IsEmpty());
            const Snapshot found = snapshotOf(parts);
            if (outcome.completed) {
                EXPECT_EQ(difference(found, after), "");
            } else if (found != before) {
                EXPECT_EQ(difference(found, after), "") << "and it is not the table as it was either";
            }
            // And it takes new rows.
            addPart(parts, "LATER");
            EXPECT_THAT(parts.verify(), IsEmpty());
            EXPECT_TRUE(parts.find(BYCODE, "LATER").onRow());
        }
        EXPECT_FALSE(struck) << "the fault still strikes after " << changes << " changes";
        EXPECT_GT(changes, 1);
    }
}

/// Two thousand parts, some 70 blocks of rows.
void makeManyParts(Engine& engine) {
    const Table parts = engine.create(partsPath, Structure({CODE, TITLE, COPIES, MADE, ISSUED, NOTES}),
                                      {BYCODE, BYTITLE}, Sharing::Shared);
    const WriteLock lock(parts);
    for (int number = 0; number < 2000; ++number)
        addPart(parts, "P" + padLeft(number, 4, '0'));
}

/// Rows a few blocks apart, written in one piece with the unchanged blocks between them, which the cache
/// lacks and which are read just before.
const Operation rowsApart{"rows changed a few blocks apart", Sharing::Shared, [](const Table& parts) {
                              const WriteLock lock(parts);
                              for (int number = 5; number < 2000; number += 97)
                                  parts.find(BYCODE, "P" + padLeft(number, 4, '0')).set(TITLE, "Changed");
                          }};

TEST_P(FailureTest, RowsChangedAFewBlocksApartAreTheOldOrTheNewAfterAFaultAtAnyWrite) {
    Snapshot before, after;
    {
        test::ScratchHome home;
        Engine engine(home.files);
        makeManyParts(engine);
        const Table parts = engine.open(partsPath);
        before = snapshotOf(parts);
        rowsApart.run(parts);
        after = snapshotOf(parts);
    }
    bool struck = true;
    int changes = 0;
    for (; struck && changes < 100 && !HasFailure(); ++changes) {
        SCOPED_TRACE("after " + std::to_string(changes) + " changes");
        test::ScratchHome home;
        {
            Engine engine(home.files);
            makeManyParts(engine);
        }
        const Outcome outcome = runFaulty(home, rowsApart, changes);
        struck = outcome.struck;
        Engine next(home.files);
        const Table parts = next.open(partsPath);
        EXPECT_THAT(parts.verify(), IsEmpty());
        const Snapshot found = snapshotOf(parts);
        EXPECT_TRUE(found == before || found == after) << difference(found, after);
        EXPECT_TRUE(!outcome.completed || found == after);
    }
    EXPECT_FALSE(struck);
    EXPECT_GT(changes, 3);
}

/// Ten rows overwritten under one lock, whose former bytes are saved beyond the rows.
void overwriteMany(const Table& parts) {
    const WriteLock lock(parts);
    for (int number = 20; number < 30; ++number)
        parts.find(BYCODE, "P" + padLeft(number, 4, '0')).set(TITLE, std::string(90, 'A'));
}

void overwriteOne(const Table& parts) {
    parts.find(BYCODE, "P0001").set(TITLE, "Changed");
}

/// A trimming of the saved bytes that fails leaves them beyond the rows; the next overwrite's saved bytes
/// must still be the ones that a recovery finds.
TEST(LeftSavedBytes, AnOverwriteAfterATrimThatFailedIsTakenBackWhenItIsCutShort) {
    // The change whose failure the first overwrite survives: the trimming.
    int trimAt = -1;
    for (int changes = 0; changes < 40 && trimAt < 0; ++changes) {
        test::ScratchHome home;
        {
            PartsEngine engine(home.files);
            makeParts(engine);
        }
        PartsEngine engine(home.files);
        const Table parts = engine.open(partsPath);
        home.faults.failAfter(changes, Fault::Once, "PARTS.DBF");
        const bool completed = attempt([&] { overwriteMany(parts); });
        if (home.faults.struck() && completed)
            trimAt = changes;
        home.faults.heal();
    }
    ASSERT_GE(trimAt, 0);
    bool struck = true;
    for (int changes = 0; struck && changes < 40 && !HasFailure(); ++changes) {
        SCOPED_TRACE("after " + std::to_string(changes) + " changes");
        test::ScratchHome home;
        {
            PartsEngine engine(home.files);
            makeParts(engine);
        }
        Snapshot before, after;
        {
            PartsEngine engine(home.files);
            const Table parts = engine.open(partsPath);
            home.faults.failAfter(trimAt, Fault::Once, "PARTS.DBF");
            overwriteMany(parts);
            home.faults.heal();
            before = snapshotOf(parts);
            home.faults.failAfter(changes, Fault::Once, "PARTS.DBF");
            const bool completed = attempt([&] { overwriteOne(parts); });
            struck = home.faults.struck();
            home.faults.heal();
            if (completed)
                continue;
        }
        {
            test::ScratchHome clean;
            PartsEngine engine(clean.files);
            makeParts(engine);
            const Table parts = engine.open(partsPath);
            overwriteMany(parts);
            overwriteOne(parts);
            after = snapshotOf(parts);
        }
        PartsEngine next(home.files);
        const Table parts = next.open(partsPath);
        EXPECT_THAT(parts.verify(), IsEmpty());
        const Snapshot found = snapshotOf(parts);
        EXPECT_TRUE(found == before || found == after) << difference(found, before);
    }
}

/// Another workstation that dies while it saves former bytes leaves them beyond the rows, with the header as
/// it was; an overwrite cut short after that is still taken back.
TEST(LeftSavedBytes, AnOverwriteAfterAnotherWriterDiedSavingItsFormerBytesIsTakenBack) {
    bool struck = true;
    for (int changes = 0; struck && changes < 40 && !HasFailure(); ++changes) {
        SCOPED_TRACE("after " + std::to_string(changes) + " changes");
        test::ScratchHome home;
        {
            PartsEngine engine(home.files);
            makeParts(engine);
        }
        PartsEngine engine(home.files);
        const Table parts = engine.open(partsPath);
        const Snapshot before = snapshotOf(parts);
        test::ChildProcess other([&] {
            PartsEngine peer(home.files);
            const Table theirs = peer.open(partsPath);
            home.faults.failAfter(0, Fault::Death, "PARTS.DBF");
            overwriteMany(theirs);
        });
        ASSERT_EQ(other.wait(), 128 + SIGKILL);
        home.faults.failAfter(changes, Fault::Once, "PARTS.DBF");
        const bool completed = attempt([&] { overwriteOne(parts); });
        struck = home.faults.struck();
        home.faults.heal();
        PartsEngine next(home.files);
        const Table seen = next.open(partsPath);
        EXPECT_THAT(seen.verify(), IsEmpty());
        const Snapshot found = snapshotOf(seen);
        if (!completed) {
            EXPECT_EQ(difference(found, before), "");
        }
    }
}

std::string faultName(const testing::TestParamInfo<Fault>& info) {
    const char* names[] = {"Once", "FullDisk", "Death"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, FailureTest, testing::Values(Fault::Once, Fault::FromThenOn, Fault::Death),
                         faultName);

TEST(FailedRepair, ARepairThatCannotBeWrittenServesForReadingUntilItCan) {
    test::ScratchHome home;
    Snapshot before;
    {
        PartsEngine engine(home.files);
        makeParts(engine);
        before = snapshotOf(engine.open(partsPath));
    }
    // The writer dies in the middle of writing its rows.
    test::ChildProcess child([&] {
        PartsEngine engine(home.files);
        const Table parts = engine.open(partsPath);
        home.faults.failAfter(4, Fault::Death);
        operations[1].run(parts);
    });
    ASSERT_EQ(child.wait(), 128 + SIGKILL);
    // Its mark of an unfinished write stands in the header.
    ASSERT_NE(home.files.read(partsPath)[27], '\0');

    // The next user finds the disk full.
    home.faults.failAfter(0, Fault::FromThenOn);
    PartsEngine engine(home.files);
    const Table parts = engine.open(partsPath);
    EXPECT_EQ(difference(snapshotOf(parts), before), "");
    EXPECT_TRUE(parts.find(BYCODE, "P0001").onRow());
    EXPECT_FALSE(parts.find(BYCODE, "N0").onRow());
    EXPECT_THAT(parts.verify(), IsEmpty());
    EXPECT_THROW(addPart(parts, "LATER"), Error);
    home.faults.heal();

    PartsEngine next(home.files);
    const Table healed = next.open(partsPath);
    EXPECT_EQ(difference(snapshotOf(healed), before), "");
    EXPECT_THAT(healed.verify(), IsEmpty());
    addPart(healed, "LATER");
    EXPECT_TRUE(parts.find(BYCODE, "LATER").onRow());
}

} // namespace
} // namespace korlith::table
