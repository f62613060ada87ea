#include "database/layouts.h"
#include "database/make_tables.h"
#include "database/running_numbers.h"
#include "platform/base/text.h"
#include "platform/table/storage/leaf.h"
#include "project.h"
#include "support/child_process.h"
#include "support/locations.h"

// The index files of a real project, damaged as disks, networks and other programs damage them: an order
// reads as it should or is an Error that names the file, and no running number is given out twice.

namespace korlith::test {
namespace {

namespace storage = table::storage;
using storage::PageOffset;
using testing::IsEmpty;

constexpr size_t pageSize = storage::pageSize;
/// Far more steps than a walk of a table of the sample can take while it moves on.
constexpr size_t mostSteps = 100000;

/// The files of a 20-document sample project, kept so that each case starts from them.
class DamagedIndexes : public ProjectTest {
protected:
    explicit DamagedIndexes(int documents = 20) : ProjectTest(false) {
        home.files.eraseFolder(folder);
        setenv("KORLITH_HOME", home.files.hostHome().c_str(), 1);
        const CommandResult made = runCommand(
            {buildPath("tools/sample-project"), home.files.hostPath(folder), std::to_string(documents)});
        EXPECT_EQ(made.status, 0) << made.output;
        for (const std::string table : {"POPIV", "POPTR"}) {
            for (const std::string suffix : {".DBF", ".CDX", ".FPT"}) {
                if (home.files.fileExists(folder + table + suffix))
                    pristine[table + suffix] = home.files.read(folder + table + suffix);
            }
        }
    }

    /// Puts the table's files back as they were, with its index file as given.
    void restore(const std::string& table, const std::string& index) {
        db.reset();
        for (const std::string suffix : {".DBF", ".FPT"}) {
            if (pristine.contains(table + suffix))
                home.files.write(folder + table + suffix, pristine[table + suffix]);
        }
        home.files.write(folder + table + ".CDX", index);
    }

    /// Where the header of each order of the pristine index file lies.
    std::map<std::string, PageOffset> headers(const std::string& table) {
        restore(table, pristine[table + ".CDX"]);
        storage::BlockCache cache(1 << 20);
        storage::CachedFile file(cache, home.files.open(folder + table + ".CDX", os::Access::Read));
        const auto directory = storage::getLittle<PageOffset>(file.view(0, 4));
        std::map<std::string, PageOffset> found;
        for (const storage::Entry& entry : storage::Leaf(file.view(directory, pageSize), 10, file).entries())
            found[trimRight(entry.key)] = entry.row;
        return found;
    }

    /// The rows of each order of the table: those that a search for each key of the pristine order finds, if
    /// asked, then those walked backwards and forwards to the end. A fault that a walk or a search finds
    /// mends the index, so the ones that might miss a fault go first. A key's own bytes changed in a leaf
    /// hide its row from a search as an edit of the row's field in place would, which packing finds.
    std::map<std::string, std::vector<table::RowNumber>> walk(const std::string& table, bool searches = false,
                                                              bool backwards = true) {
        std::map<std::string, std::vector<table::RowNumber>> orders;
        const table::Table opened = engine.open(tablePath(folder, table));
        for (const auto& [order, statusTexts, since] : tableLayout(table).orders) {
            const std::string name(order.name);
            table::Cursor cursor = opened.cursor(order);
            cursor.showDeleted(true);
            const bool isPristine = !keys.contains(name);
            std::vector<std::string>& known = keys[name];
            const auto seekEach = [&] {
                if (!searches)
                    return;
                std::vector<table::RowNumber>& sought = orders[name + " sought"];
                for (const std::string& key : known)
                    sought.push_back(cursor.seekExact(key) ? cursor.rowNumber() : 0);
            };
            if (!isPristine)
                seekEach();
            std::vector<table::RowNumber>& walkedBack = orders[name + " backwards"];
            for (bool found = backwards && cursor.last(); found && walkedBack.size() < mostSteps;
                 found = cursor.previous())
                walkedBack.push_back(cursor.rowNumber());
            std::vector<table::RowNumber>& rows = orders[name];
            for (bool found = cursor.first(); found && rows.size() < mostSteps; found = cursor.next()) {
                rows.push_back(cursor.rowNumber());
                if (isPristine)
                    known.push_back(cursor.key());
            }
            if (isPristine)
                seekEach();
        }
        return orders;
    }

    /// The index file with the root of an order, which is a leaf, written anew without its last entries.
    std::string cutShort(const std::string& table, const std::string& order, size_t dropped) {
        return cutShort(table, headers(table).at(order), dropped);
    }

    /// The same for the index file as it is now, given where the order's header lies.
    std::string cutShort(const std::string& table, PageOffset header, size_t dropped) {
        std::string bytes = home.files.read(folder + table + ".CDX");
        const size_t keyLength = storage::getLittle<uint16_t>(&bytes[header + 12]);
        const auto root = storage::getLittle<PageOffset>(&bytes[header]);
        storage::BlockCache cache(1 << 20);
        storage::CachedFile file(cache, home.files.open(folder + table + ".CDX", os::Access::Read));
        const storage::Leaf leaf(file.view(root, pageSize), keyLength, file);
        std::vector<storage::Entry> entries = leaf.entries();
        EXPECT_GT(entries.size(), dropped);
        entries.resize(entries.size() - dropped);
        storage::LeafPacker packer({file.view(root, pageSize), keyLength});
        for (const storage::Entry& entry : entries)
            packer.add({entry.key, entry.row});
        std::string page(packer.page().data(), pageSize);
        page[storage::attributesAt] |= storage::rootAttribute;
        return bytes.replace(root, pageSize, page);
    }

    std::map<std::string, std::string> pristine;
    /// The keys of each order, as the first walk found them.
    std::map<std::string, std::vector<std::string>> keys;
};

/// A sample large enough that the roots of its orders are branches.
class DamagedBranches : public DamagedIndexes {
protected:
    DamagedBranches() : DamagedIndexes(300) {}

    /// The index file with a key fewer in the root of the order, which is a branch.
    std::string rootKeyFewer(const std::string& table, const std::string& order) {
        std::string bytes = pristine[table + ".CDX"];
        const auto root = storage::getLittle<PageOffset>(&bytes[headers(table).at(order)]);
        EXPECT_FALSE(storage::isLeaf(&bytes[root])) << order;
        --bytes[root + 2];
        return bytes;
    }
};

using Walks = std::map<std::string, std::vector<table::RowNumber>>;

/// Order by order, so that a failure shows which walk went wrong.
void expectSame(const Walks& walked, const Walks& expected) {
    EXPECT_EQ(walked.size(), expected.size());
    for (const auto& [name, rows] : expected) {
        const auto found = walked.find(name);
        EXPECT_TRUE(found != walked.end() && found->second == rows) << name;
    }
}

bool isLeaf(const std::string& bytes, PageOffset page) {
    return storage::isLeaf(&bytes[page]);
}

void putWord(std::string& bytes, size_t at, uint32_t word) {
    storage::putLittle<uint32_t>(&bytes[at], word);
}

TEST_F(DamagedIndexes, EveryDamagedPageReadsAsItShouldOrIsAnErrorThatNamesTheFile) {
    for (const std::string table : {"POPIV", "POPTR"}) {
        const std::string cdx = pristine[table + ".CDX"];
        const auto expected = walk(table);
        // The pages of each tree, and the key length of its order.
        std::map<PageOffset, size_t> keyLengths;
        for (const auto& [name, header] : headers(table)) {
            const size_t keyLength = storage::getLittle<uint16_t>(&cdx[header + 12]);
            std::vector<PageOffset> pages = {storage::getLittle<PageOffset>(&cdx[header])};
            while (!pages.empty()) {
                const PageOffset page = pages.back();
                pages.pop_back();
                keyLengths[page] = keyLength;
                for (size_t index = 0; !isLeaf(cdx, page) && index < storage::entryCount(&cdx[page]); ++index)
                    pages.push_back(
                        storage::getBig32(&cdx[page + 12 + index * (keyLength + 8) + keyLength + 4]));
            }
        }
        ASSERT_GT(keyLengths.size(), 5);
        struct Damage {
            const char* what;
            std::function<bool(std::string& page, PageOffset at)> apply;
            bool walksBack = true;
        };
        // Another page of some tree.
        const auto other = [&](PageOffset at) {
            const auto next = keyLengths.upper_bound(at);
            return next != keyLengths.end() ? next->first : keyLengths.begin()->first;
        };
        const std::vector<Damage> damages = {
            {"no keys",
             [](std::string& bytes, PageOffset at) { return bytes[at + 2] = bytes[at + 3] = 0, true; }},
            {"a key fewer", [](std::string& bytes, PageOffset at) { return --bytes[at + 2] != -1; }},
            {"a key more", [](std::string& bytes, PageOffset at) { return ++bytes[at + 2] != 0; }},
            {"every key",
             [](std::string& bytes, PageOffset at) { return bytes[at + 2] = bytes[at + 3] = -1, true; }},
            {"a right link to another page",
             [&](std::string& bytes, PageOffset at) { return putWord(bytes, at + 8, other(at)), true; }},
            {"a left link to another page",
             [&](std::string& bytes, PageOffset at) { return putWord(bytes, at + 4, other(at)), true; }},
            {"a right link to no page",
             [](std::string& bytes, PageOffset at) { return putWord(bytes, at + 8, 0xFFFFFFFF), true; }},
            {"a right link to itself",
             [](std::string& bytes, PageOffset at) { return putWord(bytes, at + 8, at), true; }},
            {"a first child elsewhere",
             [&](std::string& bytes, PageOffset at) {
                 const size_t childAt = at + 12 + keyLengths[at] + 4;
                 return !isLeaf(bytes, at) && (storage::putBig32(&bytes[childAt], other(at)), true);
             }},
            {"a first child that is the page itself",
             [&](std::string& bytes, PageOffset at) {
                 const size_t childAt = at + 12 + keyLengths[at] + 4;
                 return !isLeaf(bytes, at) && (storage::putBig32(&bytes[childAt], at), true);
             }},
            {"a byte of the last key stored",
             [](std::string& bytes, PageOffset at) {
                 const size_t keyByte = isLeaf(bytes, at) ? pageSize - 1 : 12;
                 return bytes[at + keyByte] ^= 0x11, true;
             },
             // Walked backwards, a leaf whose first key was changed can give another order.
             false},
        };
        for (const auto& [at, keyLength] : keyLengths) {
            for (const Damage& damage : damages) {
                std::string bytes = cdx;
                if (!damage.apply(bytes, at))
                    continue;
                SCOPED_TRACE(table + " page " + std::to_string(at) + ": " + damage.what);
                restore(table, bytes);
                try {
                    Walks walked = walk(table, false, damage.walksBack), wanted = expected;
                    for (Walks* walks : {&walked, &wanted}) {
                        std::erase_if(*walks, [&](const auto& one) {
                            return !damage.walksBack && one.first.ends_with(" backwards");
                        });
                    }
                    expectSame(walked, wanted);
                } catch (const Error& error) {
                    EXPECT_THAT(error.what(), testing::HasSubstr(table + ".CDX"));
                }
            }
        }
    }
}

TEST_F(DamagedIndexes, NoRunningNumberIsGivenOutTwice) {
    struct Case {
        std::string table;
        std::string order;
        std::function<std::string(const Database&)> next;
    };
    db.emplace(engine, folder);
    const std::string lastRecipient = db->poptr().findLast(POPTR::POPTR3)[POPTR::NAMEREF];
    const std::vector<Case> cases = {
        {"POPIV", "POPIV2", getNewDocNo},
        {"POPTR", "POPTR", nextSerialNumber},
        {"POPTR", "POPTR3", [&](const Database& db) { return nextRecipientNumber(db, lastRecipient); }},
    };
    for (const Case& test : cases) {
        restore(test.table, pristine[test.table + ".CDX"]);
        db.emplace(engine, folder);
        const std::string expected = test.next(*db);
        const PageOffset header = headers(test.table).at(test.order);
        const std::string& cdx = pristine[test.table + ".CDX"];
        std::string noKeys = cdx;
        const auto root = storage::getLittle<PageOffset>(&cdx[header]);
        ASSERT_TRUE(isLeaf(cdx, root)) << test.order;
        noKeys[root + 2] = noKeys[root + 3] = 0;
        const std::pair<const char*, std::string> damages[] = {
            {"no keys in the root", noKeys},
            {"the last entries left out of a sound page", cutShort(test.table, test.order, 2)},
        };
        for (const auto& [what, bytes] : damages) {
            SCOPED_TRACE(test.order + ": " + what);
            restore(test.table, bytes);
            std::vector<std::string> told;
            engine.onIndexMended([&](const std::string& path) { told.push_back(path); });
            db.emplace(engine, folder);
            const table::Table table = engine.open(tablePath(folder, test.table));
            {
                const table::WriteLock lock(table);
                EXPECT_EQ(test.next(*db), expected);
            }
            EXPECT_THAT(told, testing::ElementsAre(tablePath(folder, test.table)));
            EXPECT_THAT(table.verify(), IsEmpty());
            engine.onIndexMended({});
        }
    }
}

TEST_F(DamagedIndexes, NoRunningNumberIsGivenOutTwiceWhenTheLastRowsAreDeleted) {
    // More deleted rows than a block of the table holds, and the entries of several live rows before them
    // left out of the index as well.
    const size_t deleted = 4096 / storage::getLittle<uint16_t>(&pristine["POPIV.DBF"][10]) + 2;
    const PageOffset header = headers("POPIV").at("POPIV2");
    {
        const table::Table popiv = engine.open(tablePath(folder, "POPIV"));
        table::Cursor row = popiv.cursor();
        for (table::RowNumber number = popiv.rowCount(); number + deleted > popiv.rowCount(); --number) {
            ASSERT_TRUE(row.goTo(number));
            row.remove();
        }
    }
    db.emplace(engine, folder);
    const std::string expected = getNewDocNo(*db);
    db.reset();
    home.files.write(folder + "POPIV.CDX", cutShort("POPIV", header, deleted + 10));
    db.emplace(engine, folder);
    const table::WriteLock lock(db->popiv());
    EXPECT_EQ(getNewDocNo(*db), expected);
}

TEST_F(DamagedIndexes, PackingMakesAnIndexFileAnewThatCannotBeRead) {
    const std::string& cdx = pristine["POPIV.CDX"];
    const auto expected = walk("POPIV");
    std::string noDirectory = cdx, noKeyLength = cdx;
    const auto directory = storage::getLittle<PageOffset>(&cdx[0]);
    noDirectory.replace(directory, pageSize, pageSize, '\0');
    const PageOffset header = headers("POPIV").at("POPIV2");
    noKeyLength[header + 12] = noKeyLength[header + 13] = 0;
    const std::pair<const char*, std::string> damages[] = {{"no directory", noDirectory},
                                                           {"a key length of 0", noKeyLength},
                                                           {"cut to 2 KB", cdx.substr(0, 2048)}};
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        restore("POPIV", bytes);
        EXPECT_THAT(makeTables(engine, folder, "C:\\KORLITH\\"), testing::Contains("POPIV"));
        EXPECT_THAT(engine.open(tablePath(folder, "POPIV")).verify(), IsEmpty());
        expectSame(walk("POPIV"), expected);
        db.emplace(engine, folder);
    }
}

TEST_F(DamagedBranches, ARootBranchThatLostItsLastKeyIsFound) {
    for (const auto& [table, orders] : {std::pair<std::string, std::vector<std::string>>{"POPIV", {"POPIV2"}},
                                        {"POPTR", {"POPTR", "POPTR3"}}}) {
        const auto expected = walk(table, true);
        for (const std::string& order : orders) {
            SCOPED_TRACE(order);
            restore(table, rootKeyFewer(table, order));
            try {
                expectSame(walk(table, true), expected);
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr(table + ".CDX"));
            }
        }
    }
}

TEST_F(DamagedBranches, PackingBuildsNoKeyThroughADamagedIndex) {
    // The keys of the issues are looked up through this order of the revisions.
    restore("POPIV", rootKeyFewer("POPIV", "POPIV5"));
    db.reset();
    EXPECT_THAT(makeTables(engine, folder, "C:\\KORLITH\\"), testing::Contains("POPIV"));
    for (const std::string table : {"POPIN", "POPIV", "POPIS"})
        EXPECT_THAT(engine.open(tablePath(folder, table)).verify(), IsEmpty()) << table;
}

} // namespace
} // namespace korlith::test
