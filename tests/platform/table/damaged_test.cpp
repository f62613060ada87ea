/*
 * Damages the files of a sound table and checks how the engine copes when it opens, walks, seeks,
 * writes and packs them. Each run puts pristine bytes back first, so no damage or repair carries
 * over from one run to the next. Damage may pass unnoticed, lead to a rebuilt index or end in an
 * Error that names a file of the table; another exception is a failure. Chosen damage has to be
 * noticed case by case, while random damage comes from fixed seeds and is judged by how often it
 * is noticed.
 */
#include "platform/table/parts_table.h"
#include "platform/table/storage/bytes.h"

#include <filesystem>
#include <fstream>
#include <random>

// Tables come from other people: whatever their files hold, the engine answers or names the file in an
// Error, and never crashes, hangs or asks for memory beyond reason.

/// Under the sanitizers an allocation beyond reason ends the test.
extern "C" const char* __asan_default_options() {
    // The runtime of AddressSanitizer looks this function up by its name, hence the C linkage.
    // With null forbidden, a request above 256 MB stops the process instead of handing null to
    // code that might carry on.
    return "max_allocation_size_mb=256:allocator_may_return_null=0";
}

namespace korlith::table {
namespace {

constexpr Order everyOrder[] = {storedOrder, BYCODE, BYTITLE, BYSTATE, LONGEST};
/// Far more steps than any walk of these tables can take while it moves on.
constexpr size_t mostSteps = 100000;

// Binary, so that no platform changes line ends or stops at a control byte. A file that cannot be
// opened gives an empty string.
std::string readHostFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeHostFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
}

/// Reads every row in every order both ways, with its memo; seeks; checks; writes; and packs.
void workOut(Engine& engine) {
    {
        const Table parts = engine.open(partsPath);
        for (const Order& order : everyOrder) {
            Cursor cursor = parts.cursor(order);
            cursor.showDeleted(true);
            size_t steps = 0;
            // Damaged links can lead a walk in a circle, and the step count breaks it off.
            for (bool found = cursor.first(); found && ++steps < mostSteps; found = cursor.next()) {
                // The values are thrown away: reading them is what follows the memo links and
                // decodes the fields.
                for (const Field& field : parts.structure().fields())
                    cursor.value(field);
            }
            for (bool found = cursor.last(); found && ++steps < 2 * mostSteps; found = cursor.previous())
                cursor.key();
            // ASSERT returns from this function only, which is why it returns void. The loop over
            // random damage asks HasFatalFailure to learn of it.
            ASSERT_LT(steps, 2 * mostSteps) << "a walk in " << order.name << " does not end";
            // The stored order has no name and no index, and a seek in it is an Error, which would
            // pass for noticed damage.
            if (!order.name.empty()) {
                cursor.seek("P01");
                cursor.seekNear("P0");
                cursor.seekLast("P");
                cursor.seekExact("P0005");
            }
        }
        // What it finds is left aside here, as a damaged table may well have faults. Only after
        // the packing below must the list be empty.
        parts.verify();
        addPart(parts, "NEW", "notes of the new part");
        // The damage may have lost this part, so its absence is no failure.
        if (Cursor part = parts.find(BYCODE, "P0005"))
            part.update([](Row& row) { row.set(TITLE, "Changed").set(NOTES, "changed notes"); });
    }
    // The block above has closed the shared table, without which it could not be opened
    // exclusively.
    const Table parts = engine.open(partsPath, Sharing::Exclusive);
    parts.pack();
    EXPECT_THAT(parts.verify(), testing::IsEmpty());
}

const std::string suffixes[] = {".DBF", ".CDX", ".FPT"};

/// A table of parts with memos, deleted rows and a long key, whose files are then damaged.
class DamagedTables : public testing::Test {
protected:
    void SetUp() override {
        {
            Engine engine(home.files);
            const Table parts = createParts(engine, Sharing::Exclusive);
            parts.addOrder(LONGEST);
            for (int number = 0; number < 150; ++number) {
                const std::string code = "P" + padLeft(number, 4, '0');
                // The remainder is taken first, so the title has 0 to 88 letters x after its
                // five-letter code: number 10 gives 1 * 11.
                Row row =
                    parts.blankRow().set(CODE, code).set(TITLE, code + std::string(number % 9 * 11, 'x'));
                row.set(COPIES, number)
                    .set(MADE, Date(2026, 1, 1 + number % 28))
                    .set(ISSUED, number % 3 == 0);
                // Every fifth part gets a memo of seven letters per number, but number 0 gets an
                // empty one. The first real memo is that of number 5, in the sixth row, with 35
                // letters.
                row.set(NOTES, number % 5 == 0 ? std::string(number * 7, 'm') : "");
                parts.append(row);
                // Deletes 14 of the 150 parts, from P0000 to P0143.
                if (number % 11 == 0)
                    parts.find(BYCODE, code).remove();
            }
        }
        // Read only after the block has closed the table and its engine, so the files are
        // complete.
        for (const std::string& suffix : suffixes)
            pristine[suffix] = readHostFile(hostPath(suffix));
    }

    std::string hostPath(const std::string& suffix) const {
        return home.files.hostPath("C:\\PARTS" + suffix);
    }

    /// Puts the table back with one file damaged, and works it out; whether that ended in an Error or
    /// rebuilt the index.
    bool noticesDamage(const std::string& damaged, const std::string& bytes) {
        // All three files are written again, not just the damaged one, because workOut adds,
        // changes and packs rows.
        for (const std::string& suffix : suffixes)
            writeHostFile(hostPath(suffix), suffix == damaged ? bytes : pristine[suffix]);
        bool isMended = false;
        try {
            Engine engine(home.files, {.lockWait = std::chrono::milliseconds(100)});
            // A damaged index can be rebuilt from the rows without an Error, so this call is the
            // only sign that the damage was noticed.
            engine.onIndexMended([&](const std::string& path) {
                EXPECT_EQ(path, "C:\\PARTS.DBF");
                isMended = true;
            });
            workOut(engine);
            return isMended;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("C:\\PARTS.")) << error.what();
            return true;
        } catch (const std::exception& error) {
            // An exception of another kind, such as one from a standard container, means that
            // damage got past the engine's own checks.
            ADD_FAILURE() << "not an Error: " << error.what();
        }
        return false;
    }

    test::ScratchHome home;
    // The bytes of each sound file by its suffix. Tests damage copies, as later runs start from
    // these.
    std::map<std::string, std::string> pristine;
};

TEST_F(DamagedTables, HostileCountsSizesAndLinksAreErrorsThatNameTheFile) {
    // The rows start at 32 + 192 + 1 + 263 = 488: the header, six field entries, the byte that
    // ends them and a reserved area. The memo link fills the last four of a row's 126 bytes, from
    // 122. These sums hold only for the structure that createParts gives, so a new field there
    // changes them.
    const size_t firstField = 32, firstRow = 32 + 6 * 32 + 1 + 263, rowSize = 126, notesAt = 122;
    // The sixth part has a memo.
    const size_t memoLink = firstRow + 5 * rowSize + notesAt;
    const uint32_t memoBlock = storage::getLittle<uint32_t>(&pristine[".DBF"][memoLink]);
    struct Case {
        const char* what;
        std::string file;
        size_t offset;
        // Strings that contain zeros are built with a length, as a plain literal would end at the
        // first one.
        std::string bytes;
    };
    // The same large number stands in two byte orders: the link in a row has its low byte first,
    // the length in a memo block its high byte first. The end of the fields is at 488 - 264 = 224,
    // right after the sixth entry.
    const std::vector<Case> cases = {
        {"a row count beyond the file", ".DBF", 4, "\xFF\xFF\xFF\xFF"},
        {"rows that start at 0", ".DBF", 8, std::string(2, '\0')},
        {"rows of one byte", ".DBF", 10, std::string("\x01\0", 2)},
        {"an unfinished overwrite with nothing saved", ".DBF", 20, std::string("\x96\0\0\0\0\0\0O", 8)},
        {"a field of no width", ".DBF", firstField + 16, std::string(1, '\0')},
        {"a field of an unknown type", ".DBF", firstField + 11, "X"},
        {"a field without a name", ".DBF", firstField, std::string(1, '\0')},
        {"no end to the fields", ".DBF", firstRow - 264, "\x01"},
        {"a memo far beyond the file", ".DBF", memoLink, "\xFF\xFF\xFF\x7F"},
        {"memo blocks of no size", ".FPT", 6, std::string(2, '\0')},
        {"a memo longer than the file", ".FPT", memoBlock * 64 + 4, "\x7F\xFF\xFF\xFF"},
        {"a directory at the start", ".CDX", 0, std::string(4, '\0')},
        {"a directory nowhere", ".CDX", 0, "\xFF\xFF\xFF\xFF"},
        {"a directory of no entries", ".CDX", 1024 + 2, std::string(2, '\0')},
        {"a directory page of impossible entries", ".CDX", 1024 + 20, "\xFF\xFF\xFF\xFF"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string bytes = pristine[test.file];
        // Keeps the replacement inside the file, so that it overwrites bytes and leaves the length
        // as it was.
        ASSERT_LE(test.offset + test.bytes.size(), bytes.size());
        bytes.replace(test.offset, test.bytes.size(), test.bytes);
        EXPECT_TRUE(noticesDamage(test.file, bytes));
    }
}

TEST_F(DamagedTables, MarksOfUnfinishedWorkInAnotherProgramsBytesLoseNoRows) {
    // The bytes of the header that this engine uses for its marks are reserved by the format, and so may
    // hold anything in a table that another program wrote.
    const std::vector<std::string> headerEnds = {
        std::string("\0\0\0\0\0\0\0W", 8),         std::string("\x05\0\0\0\0\0\0W", 8),
        std::string("\xFF\xFF\xFF\xFF\0\0\0W", 8), std::string("\0\0\0\0\0\0\0O", 8),
        std::string("\0\0\0\0\0\0\0R", 8),         std::string("\0\0\0\0\0\0\0K", 8)};
    for (const std::string& headerEnd : headerEnds) {
        SCOPED_TRACE(headerEnd.back());
        std::string bytes = pristine[".DBF"];
        bytes.replace(20, 8, headerEnd);
        writeHostFile(hostPath(".DBF"), bytes);
        // Opening may change the index, so it is put back for each case. Nothing here writes a
        // memo, and that file stays as it is.
        writeHostFile(hostPath(".CDX"), pristine[".CDX"]);
        Engine engine(home.files);
        const Table parts = engine.open(partsPath);
        // Deleted rows count too, so the number is 150 and not 136.
        EXPECT_EQ(parts.rowCount(), 150);
        EXPECT_THAT(parts.verify(), testing::IsEmpty());
        EXPECT_TRUE(parts.find(BYCODE, "P0149").onRow());
    }
}

TEST_F(DamagedTables, RandomDamageGivesAnErrorThatNamesTheTableOrNone) {
    // A fixed seed gives the same sequence everywhere, so the trial number in a failure is enough
    // to meet the same damage again.
    std::mt19937 random(2026);
    const auto below = [&](size_t limit) { return static_cast<size_t>(random() % limit); };
    int noticed = 0, runs = 0;
    for (const std::string& damaged : suffixes) {
        // A walk without end is a fatal failure and stops the trials, as each further one could
        // take just as long.
        for (int trial = 0; trial < 200 && !HasFatalFailure(); ++trial, ++runs) {
            std::string bytes = pristine[damaged];
            std::string how;
            switch (below(4)) {
            // The mask is 1 to 255 and never 0, so each flip changes its byte. In the next case a
            // byte may happen to be replaced by itself.
            case 0:
                // Headers and the first pages, where one byte means most.
                for (size_t flips = 1 + below(3); flips > 0; --flips)
                    bytes[below(std::min<size_t>(bytes.size(), 1100))] ^= static_cast<char>(1 + below(255));
                how = "bytes flipped near the start";
                break;
            case 1:
                for (size_t flips = 1 + below(6); flips > 0; --flips)
                    bytes[below(bytes.size())] = static_cast<char>(random());
                how = "bytes changed anywhere";
                break;
            case 2: {
                // The counts, sizes and links of the formats are words.
                const uint32_t words[] = {0,     0xFFFFFFFF, 0x7FFFFFFF,
                                          0x200, 0x80000000, static_cast<uint32_t>(random())};
                const uint32_t word = words[below(std::size(words))];
                // For the index, half of these words fall in the first 24 bytes of a 512-byte
                // page, so its head is hit far more often than chance would have it: page 2 and
                // offset 10 give 1034.
                const size_t at = damaged == ".CDX" && below(2) == 0
                                      ? below(bytes.size() / 512) * 512 + below(24)
                                      : below(bytes.size() - 4);
                std::memcpy(&bytes[std::min(at, bytes.size() - 4)], &word, 4);
                how = "a word overwritten";
                break;
            }
            // The new length is below the old one and may be 0, which leaves an empty file.
            default: bytes.resize(below(bytes.size())); how = "cut short";
            }
            SCOPED_TRACE(damaged + ", trial " + std::to_string(trial) + ": " + how);
            noticed += noticesDamage(damaged, bytes);
        }
    }
    // Most damage is noticed.
    EXPECT_GT(noticed, runs / 4);
}

TEST_F(DamagedTables, AReadAheadOverDamagedPagesAnswersAsTheLookUpsDo) {
    // A read ahead takes in pages unchecked; whatever they hold, the walks that follow answer, mend or fail
    // exactly as they do without it.
    std::mt19937 random(77);
    const auto below = [&](size_t limit) { return static_cast<size_t>(random() % limit); };
    // P0011 and P0077 are deleted parts, P0149 is the last one, and nothing begins with Q. Titles
    // begin with the code, so the prefixes suit that order as well.
    const std::vector<std::string> prefixes = {"P00", "P0011", "P0077", "P0149", "Q"};
    // Writes all that the walks meet into one string, errors included, so that two runs over the
    // same bytes can be compared as text.
    const auto answers = [&](const std::string& bytes, bool readsAhead) {
        for (const std::string& suffix : suffixes)
            writeHostFile(hostPath(suffix), suffix == ".CDX" ? bytes : pristine[suffix]);
        std::string out;
        try {
            Engine engine(home.files, {.lockWait = std::chrono::milliseconds(100)});
            const Table parts = engine.open(partsPath);
            for (const Order& order : {BYCODE, BYTITLE, LONGEST}) {
                // The batch lasts until the end of this order, so the read ahead and the walks
                // that use it fall within the same one.
                const ReadBatch batch(engine);
                Cursor all = parts.cursor(order);
                if (readsAhead) {
                    parts.readAhead(order, prefixes);
                    all.readAheadEntries();
                }
                for (const std::string& prefix : prefixes) {
                    Cursor cursor = parts.cursor(order);
                    cursor.setScope(prefix);
                    // Called again when a walk starts over after the index was mended, so a repair
                    // leaves a second mark in the text.
                    cursor.visitEntries([&] { out += "|start"; },
                                        [&](std::string_view key, RowNumber row) {
                                            out += " " + std::string(key) + ":" + std::to_string(row);
                                            return true;
                                        });
                    out += "\n";
                }
                size_t steps = 0;
                all.visitEntries([&] { out += "|all"; },
                                 [&](std::string_view, RowNumber row) {
                                     out += " " + std::to_string(row);
                                     // Returning false ends the visit, which keeps a circle of
                                     // pages from running on.
                                     return ++steps < 100000;
                                 });
                out += "\n";
            }
        } catch (const Error& error) {
            // What was written before the failure stays in front, so both runs have to fail at the
            // same point and with the same message.
            out += std::string("error: ") + error.what();
        } catch (const std::exception& error) {
            out += std::string("not an Error: ") + error.what();
        }
        return out;
    };
    // Whether the damage was met: it was mended (and the walks started over) or ended in an Error.
    const std::string sound = answers(pristine[".CDX"], false);
    int met = 0;
    for (int trial = 0; trial < 400; ++trial) {
        std::string bytes = pristine[".CDX"];
        const uint32_t words[] = {0,     0xFFFFFFFF, 0x7FFFFFFF,
                                  0x200, 0x80000000, static_cast<uint32_t>(random())};
        switch (below(3)) {
        case 0: {
            const uint32_t word = words[below(std::size(words))];
            // An offset near the end of the last page would put some of the four bytes beyond the
            // file, so it is held to size - 4.
            const size_t at = std::min(below(bytes.size() / 512) * 512 + below(512), bytes.size() - 4);
            std::memcpy(&bytes[at], &word, 4);
            break;
        }
        case 1:
            for (size_t flips = 1 + below(6); flips > 0; --flips)
                bytes[below(bytes.size())] = static_cast<char>(random());
            break;
        default: bytes.resize(below(bytes.size()));
        }
        // Each call writes the files anew from the same bytes, so a repair made by the first run
        // does not help the second.
        const std::string plain = answers(bytes, false), ahead = answers(bytes, true);
        if (plain != ahead) {
            ADD_FAILURE() << "trial " << trial << "\nplain:\n"
                          << plain.substr(0, 600) << "\nahead:\n"
                          << ahead.substr(0, 600);
        }
        met += plain != sound;
        EXPECT_EQ(ahead.find("not an Error"), std::string::npos) << ahead;
    }
    // Guards the comparison itself: if the damage were hardly ever met, equal answers would prove
    // nothing.
    EXPECT_GT(met, 100);
}

/// A change of many keys files them into an order's pages all at once; over a damaged index it too changes
/// the rows, mends the index or names the file, and packing then leaves a table that agrees with itself.
TEST(DamagedIndexes, ALargeChangeOverADamagedIndexGivesAnErrorThatNamesTheTableOrNone) {
    test::ScratchHome home;
    {
        Engine engine(home.files);
        const Table parts = createParts(engine, Sharing::Exclusive);
        // 7919 has no factor in common with 10000, so the 2000 codes all differ and arrive
        // scattered: 1 gives P0007919 and 2 gives P0005838.
        for (int number = 0; number < 2000; ++number)
            addPart(parts, "P" + padLeft(number * 7919 % 10000, 7, '0'));
    }
    const std::string cdx = home.files.hostPath("C:\\PARTS.CDX");
    std::map<std::string, std::string> pristine;
    for (const std::string& suffix : suffixes)
        pristine[suffix] = readHostFile(home.files.hostPath("C:\\PARTS" + suffix));
    std::mt19937 random(2027);
    const auto below = [&](size_t limit) { return static_cast<size_t>(random() % limit); };
    // Only an Error is caught, and its message is checked. Another exception goes through and
    // fails the test.
    const auto answersOrNamesTheFile = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("C:\\PARTS.")) << error.what();
        }
    };
    for (int trial = 0; trial < 100 && !testing::Test::HasFatalFailure(); ++trial) {
        SCOPED_TRACE(trial);
        for (const std::string& suffix : suffixes)
            writeHostFile(home.files.hostPath("C:\\PARTS" + suffix), pristine[suffix]);
        std::string bytes = pristine[".CDX"];
        // 0x200 and 0x400 are multiples of the 512-byte page, so in place of a link they can lead
        // to a page that exists but is the wrong one.
        const uint32_t words[] = {0, 0xFFFFFFFF, 0x200, 0x400, static_cast<uint32_t>(random())};
        for (size_t flips = 1 + below(3); flips > 0; --flips) {
            const size_t at = std::min(below(bytes.size() / 512) * 512 + below(24), bytes.size() - 4);
            std::memcpy(&bytes[at], &words[below(std::size(words))], 4);
        }
        writeHostFile(cdx, bytes);
        answersOrNamesTheFile([&] {
            Engine engine(home.files, {.cacheBytes = 256 << 10, .lockWait = std::chrono::milliseconds(100)});
            const Table parts = engine.open(partsPath);
            for (const char prefix : {'Q', 'R'}) {
                // Held for one whole pass, so all its changes are made under a single lock, which
                // is released before the next letter begins.
                const WriteLock lock(parts);
                Cursor row = parts.cursor();
                // Starts at row 1 to 3 and moves on by 1 to 4, so a pass changes about 800 of the
                // 2000 rows. The R pass also meets rows that already went from P to Q.
                for (RowNumber number = 1 + below(3); number <= 2000; number += 1 + below(4)) {
                    if (row.goTo(number))
                        row.set(CODE, prefix + padLeft(static_cast<int64_t>(below(10000000)), 7, '0'));
                }
            }
            size_t steps = 0;
            for (const Cursor& filed : parts.rows(BYCODE)) {
                filed.rowNumber();
                // Leaves only the enclosing lambda. The loop over the trials then stops at the
                // fatal failure.
                ASSERT_LT(++steps, mostSteps);
            }
            // Damage that the change did not meet is found by the check, and packing mends it.
            for (const std::string& fault : parts.verify())
                EXPECT_THAT(fault, testing::HasSubstr("C:\\PARTS."));
        });
        // Runs even if the change above ended in an Error, and that engine is gone by now, so the
        // table can be opened exclusively.
        answersOrNamesTheFile([&] {
            Engine engine(home.files);
            const Table parts = engine.open(partsPath, Sharing::Exclusive);
            parts.pack();
            EXPECT_THAT(parts.verify(), testing::IsEmpty());
        });
    }
}

} // namespace
} // namespace korlith::table
