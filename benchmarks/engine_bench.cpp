/*
 * Bench makes one scratch folder and fills two tables in our engine and the same two in SQLite
 * from one set of generated rows. Each measure then does one kind of work on both sides, and
 * report prints the two times with their ratio. Rows are computed from their number alone, so both
 * sides get equal data and appended lines go on where the fill stopped. Both sides add what they
 * read to seen. After the measures, tablesAreSound verifies our tables, and main turns the answer
 * into the exit code.
 */
#include "database/tables.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// The table engine against SQLite, doing the same work on the same rows in one run: the revisions and the
// issue lines of a large project, with the same indexes, prepared statements, caches of the same size and
// the same promise for a write that has returned. Prints one line a measure: name ours_ms sqlite_ms ratio.

namespace korlith {
namespace {

using namespace table;
using Clock = std::chrono::steady_clock;

// With 100,000 revisions spread over 25,000 documents, a document has four on average, so a
// look-up of the latest has several to choose from.
constexpr int revisionCount = 100'000;
constexpr int issueCount = 1'000'000;
constexpr int documentCount = 25'000;
/// Look-ups of a document's latest revision, in seek-single and seek-batch.
constexpr int lookups = 20'000;
// Each is done once a round, so three rounds add 60,000 lines in batches and 6,000 singly. Single
// appends are fewer because each one is a write of its own.
constexpr int batchAppends = 20'000;
constexpr int singleAppends = 2'000;
// 64 MiB, given to our engine in bytes and to SQLite in KiB. Both read this one constant, so a
// change keeps the caches equal.
constexpr size_t cacheBytes = 64 << 20;

/// The same answer for the same number, every run.
uint64_t mixed(uint64_t number) {
    // Unsigned arithmetic wraps on overflow, which the sums and products here rely on. Callers
    // that need unrelated picks for the same number add a large offset first, such as 1 << 40, so
    // that their inputs never meet.
    number += 0x9E3779B97F4A7C15;
    number = (number ^ (number >> 30)) * 0xBF58476D1CE4E5B9;
    number = (number ^ (number >> 27)) * 0x94D049BB133111EB;
    return number ^ (number >> 31);
}

// Leading zeros give equal widths, so that text order is number order: digits(7, 3) is "007".
std::string digits(uint64_t number, size_t width) {
    return padLeft(std::to_string(number), width, '0');
}

// Document 61 gives 61 % 60 = 1, so "CO001". Sixty originators share all the documents.
std::string madeBy(int document) {
    return "CO" + digits(document % 60, 3);
}

// The whole document number goes in, so no two documents share a text: 61 gives
// "PRJ-05-DR-000061", as 61 % 7 is 5.
std::string clientDrg(int document) {
    return "PRJ-" + digits(document % 7, 2) + "-DR-" + digits(document, 6);
}

// One row as plain values, from which setRevision and bindRevision fill the two sides. Dates are
// held as key text, which SQLite stores as it is and setRevision turns back into a Date.
struct Revision {
    int document;
    std::string madeBy, clientDrg, revNo, dateRecd, drgNo, transNo, drgRete, drgRese;
    bool issued;
};

// Rows are made in order of receipt. The date moves on a day every 40 rows, so a later row never
// has an earlier date: rows 0 to 39 fall on 1 January 2015 and row 80 on 3 January.
std::vector<Revision> makeRevisions() {
    std::vector<int> received(documentCount);
    std::vector<Revision> revisions;
    revisions.reserve(revisionCount);
    for (int row = 0; row < revisionCount; ++row) {
        const int document = static_cast<int>(mixed(row) % documentCount);
        // Counts the document's revisions so far. The first is called "--", the next "P01", then
        // "P02", so no revision number occurs twice within a document.
        const int earlier = received[document]++;
        revisions.push_back(
            {document, madeBy(document), clientDrg(document), earlier == 0 ? "--" : "P" + digits(earlier, 2),
             (Date(2015, 1, 1) + row / 40).key(), padLeft(row + 1, 8), "T-" + digits(row / 9, 6),
             row % 3 == 0 ? "A" : "B", row % 5 == 0 ? "IC" : "IF", row % 7 != 0});
    }
    return revisions;
}

/// An issue line: line `number` of the table, of a revision picked by the number.
struct Issue {
    std::string madeBy, clientDrg, revNo, drgNo, issuRef, nameRef, issuDate, drgRese, mciNo, fullSize;
    int fsCopies;
};

Issue issueLine(const std::vector<Revision>& revisions, int number) {
    const Revision& revision = revisions[mixed(number + (1ull << 40)) % revisions.size()];
    const int transmittal = number / 10;
    // Picked by the transmittal and not by the line, so the ten lines of a transmittal all go to
    // the same recipient.
    const uint64_t recipient = mixed(transmittal + (1ull << 41)) % 200;
    return {revision.madeBy,
            revision.clientDrg,
            revision.revNo,
            revision.drgNo,
            padLeft(transmittal + 1, 8),
            "RC" + digits(recipient, 3),
            (Date(2015, 1, 1) + number / 400).key(),
            revision.drgRese,
            padLeft(transmittal / 200 + 1, 8),
            "A1",
            static_cast<int>(number % 3) + 1};
}

// Our engine.

void setRevision(Row& row, const Revision& revision) {
    // The caller reuses one Row for the whole fill, so this must set the same fields each time, or
    // a value of the row before would stay. RETEDATE and FILENAME are left as blankRow made them;
    // insertRevision gives '' for these two.
    row.set(POPIV::MADEBY, revision.madeBy)
        .set(POPIV::CLIENTDRG, revision.clientDrg)
        .set(POPIV::REVNO, revision.revNo)
        .set(POPIV::DATERECD, Date::fromKey(revision.dateRecd))
        .set(POPIV::DRGNO, revision.drgNo)
        .set(POPIV::TRANSNO, revision.transNo)
        .set(POPIV::DRGRETE, revision.drgRete)
        .set(POPIV::DRGRESE, revision.drgRese)
        .set(POPIV::ISSUED, revision.issued);
}

// Like setRevision, for a reused Row. DRGRETE, RETEDATE, SDCOPIES, SHOTDOWN, FLAG and BATCH stay
// as blankRow made them, where insertIssue writes '' or 0.
void setIssue(Row& row, const Issue& issue) {
    row.set(POPIS::MADEBY, issue.madeBy)
        .set(POPIS::CLIENTDRG, issue.clientDrg)
        .set(POPIS::REVNO, issue.revNo)
        .set(POPIS::DRGNO, issue.drgNo)
        .set(POPIS::ISSUREF, issue.issuRef)
        .set(POPIS::NAMEREF, issue.nameRef)
        .set(POPIS::ISSUDATE, Date::fromKey(issue.issuDate))
        .set(POPIS::DRGRESE, issue.drgRese)
        .set(POPIS::MCINO, issue.mciNo)
        .set(POPIS::FSCOPIES, issue.fsCopies)
        .set(POPIS::FULLSIZE, issue.fullSize);
}

/// Reads every field, as a caller that shows the row would.
size_t readRevision(const Record& row) {
    using namespace POPIV;
    // Texts count by their length, a date as 1 or 0, and ISSUED by its value. The fields that stay
    // blank are read too, because SELECT * on the other side also fetches them.
    return row.view(MADEBY).size() + row.view(CLIENTDRG).size() + row.view(REVNO).size() +
           !row[DATERECD].empty() + row.view(DRGNO).size() + row.view(TRANSNO).size() +
           row.view(DRGRETE).size() + !row[RETEDATE].empty() + row.view(DRGRESE).size() + row[ISSUED] +
           row.view(FILENAME).size();
}

// Must go on reading the same seventeen fields as the columns of the issues table, or the scan
// would compare unequal work.
size_t readIssue(const Record& row) {
    using namespace POPIS;
    return row.view(MADEBY).size() + row.view(CLIENTDRG).size() + row.view(REVNO).size() +
           row.view(DRGNO).size() + row.view(ISSUREF).size() + row.view(NAMEREF).size() +
           !row[ISSUDATE].empty() + row.view(DRGRESE).size() + row.view(DRGRETE).size() +
           !row[RETEDATE].empty() + row.view(MCINO).size() + row[FSCOPIES] + row.view(FULLSIZE).size() +
           row[SDCOPIES] + row.view(SHOTDOWN).size() + row[FLAG] + row.view(BATCH).size();
}

// The counterparts of revisionIndexes, as issueOrders are of issueIndexes. An order added to one
// side needs its index on the other, or the append and reindex figures no longer compare.
const std::vector<Order> revisionOrders{POPIV::POPIV5, POPIV::POPIV1, POPIV::POPIV2, POPIV::POPIV4,
                                        POPIV::POPIV3};
const std::vector<Order> issueOrders{POPIS::POPIS,  POPIS::POPIS1, POPIS::POPIS2,
                                     POPIS::POPIS5, POPIS::POPIS4, POPIS::POPIS3};

constexpr char revisionsPath[] = "C:\\POPIV.DBF";
constexpr char issuesPath[] = "C:\\POPIS.DBF";

/// Fills a table with its rows first and builds its orders after, as a packing does.
template <typename Fill>
void makeTable(Engine& engine, const char* path, const Structure& structure, const std::vector<Order>& orders,
               const Fill& fill) {
    const Table made = engine.create(path, structure, {}, Sharing::Exclusive);
    {
        // The inner block ends the lock before the orders are added. The Row is made once and
        // refilled by `fill`, which saves a blank row for each append.
        const WriteLock lock(made);
        Row row = made.blankRow();
        fill(made, row);
    }
    for (const Order& order : orders)
        made.addOrder(order);
}

// SQLite.

class Database {
public:
    // Sets the connection up before any table exists. The settings belong to this connection, and
    // each goes through run, so a refused one throws.
    explicit Database(const std::string& path) {
        if (sqlite3_open(path.c_str(), &database_) != SQLITE_OK)
            fail();
        // Like our tables: shared through locks on the file itself, without shared memory or a mapping; a
        // write that has returned has been handed to the system, so it survives the death of the process,
        // but it is not synced.
        run("PRAGMA journal_mode=DELETE");
        run("PRAGMA synchronous=OFF");
        run("PRAGMA locking_mode=NORMAL");
        run("PRAGMA mmap_size=0");
        // A negative cache_size is a size in KiB, a positive one a number of pages. 67,108,864
        // bytes >> 10 gives -65536, so the page size doesn't matter.
        run("PRAGMA cache_size=-" + std::to_string(cacheBytes >> 10));
    }
    // A copy would close the same connection a second time.
    Database(const Database&) = delete;
    ~Database() { sqlite3_close(database_); }

    // Reads the message of the connection's latest failed call, so it must come straight after the
    // failure, with no other SQLite call between.
    [[noreturn]] void fail() const { throw Error(std::string("SQLite: ") + sqlite3_errmsg(database_)); }
    // The text may hold several statements, as revisionIndexes does with five. Rows that they
    // answer are dropped, since no callback is given.
    void run(const std::string& sql) const {
        if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    sqlite3* handle() const { return database_; }

private:
    sqlite3* database_ = nullptr;
};

/// A prepared statement.
class Statement {
public:
    // Holds a reference to the database and must be finalised before that is closed, so statements
    // here are locals of the measures while Bench keeps the connection. The persistent flag tells
    // SQLite that the statement will be run many times.
    Statement(const Database& database, std::string_view sql) : database_(database) {
        if (sqlite3_prepare_v3(database.handle(), sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
            database.fail();
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    /// Texts are stored as a program written for SQLite would store them: without trailing blanks.
    Statement& bind(int index, std::string_view text) {
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy. The caller's text
        // must therefore stay alive and unchanged until the statement has been run.
        check(
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
        return *this;
    }
    Statement& bind(int index, int64_t number) {
        check(sqlite3_bind_int64(statement_, index, number));
        return *this;
    }
    /// True while it answers rows.
    bool step() {
        // Anything but a row or the proper end is an error and throws, so a false answer means
        // that the statement has finished.
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW)
            return true;
        if (result != SQLITE_DONE)
            database_.fail();
        return false;
    }
    // Needed after each run, since SQLite refuses to bind to a statement that has been stepped and
    // not reset. The result can be ignored, because it only repeats an error that step has already
    // thrown.
    void reset() { sqlite3_reset(statement_); }
    // For statements whose rows don't matter, such as the inserts. It leaves the statement ready
    // for the next bind.
    void runOnce() {
        while (step()) {
        }
        reset();
    }
    /// Reads every column of the row.
    size_t readRow() const {
        size_t size = 0;
        for (int column = 0, count = sqlite3_column_count(statement_); column < count; ++column) {
            // Integers are added by value and texts by their length, as readRevision and readIssue
            // add theirs.
            if (sqlite3_column_type(statement_, column) == SQLITE_INTEGER) {
                size += sqlite3_column_int64(statement_, column);
            } else {
                // Fetches the text itself, as a reader would. It comes before
                // sqlite3_column_bytes, which then gives the length of that text in bytes.
                sqlite3_column_text(statement_, column);
                size += sqlite3_column_bytes(statement_, column);
            }
        }
        return size;
    }

private:
    void check(int result) const {
        if (result != SQLITE_OK)
            database_.fail();
    }

    const Database& database_;
    sqlite3_stmt* statement_ = nullptr;
};

constexpr char revisionsTable[] = R"(
    CREATE TABLE revisions(madeby TEXT NOT NULL, clientdrg TEXT NOT NULL, revno TEXT NOT NULL,
        daterecd TEXT NOT NULL, drgno TEXT NOT NULL, transno TEXT NOT NULL, drgrete TEXT NOT NULL,
        retedate TEXT NOT NULL, drgrese TEXT NOT NULL, issued INTEGER NOT NULL, filename TEXT NOT NULL))";
// Kept apart from the CREATE TABLE so that fillSqlite can build the indexes after the rows are in.
// Columns stand in the order of the keys they are matched with.
constexpr char revisionIndexes[] = R"(
    CREATE INDEX POPIV5 ON revisions(madeby, clientdrg, daterecd, drgno, revno);
    CREATE INDEX POPIV1 ON revisions(madeby, clientdrg, daterecd, revno);
    CREATE INDEX POPIV2 ON revisions(drgno);
    CREATE INDEX POPIV4 ON revisions(madeby, clientdrg, revno);
    CREATE INDEX POPIV3 ON revisions(issued))";
constexpr char issuesTable[] = R"(
    CREATE TABLE issues(madeby TEXT NOT NULL, clientdrg TEXT NOT NULL, revno TEXT NOT NULL,
        drgno TEXT NOT NULL, issuref TEXT NOT NULL, nameref TEXT NOT NULL, issudate TEXT NOT NULL,
        drgrese TEXT NOT NULL, drgrete TEXT NOT NULL, retedate TEXT NOT NULL, mcino TEXT NOT NULL,
        fscopies INTEGER NOT NULL, fullsize TEXT NOT NULL, sdcopies INTEGER NOT NULL, shotdown TEXT NOT NULL,
        flag INTEGER NOT NULL, batch TEXT NOT NULL))";
constexpr char issueIndexes[] = R"(
    CREATE INDEX POPIS ON issues(drgno);
    CREATE INDEX POPIS1 ON issues(issuref, drgno, nameref);
    CREATE INDEX POPIS2 ON issues(issuref, madeby, clientdrg, revno);
    CREATE INDEX POPIS5 ON issues(madeby, clientdrg, revno, nameref);
    CREATE INDEX POPIS4 ON issues(nameref, issudate, mcino);
    CREATE INDEX POPIS3 ON issues(madeby, clientdrg, issudate, revno, drgrese, nameref))";
// The question marks skip the constant columns, so parameter numbers are not column numbers:
// parameter 8 fills drgrese, the ninth column, because retedate before it is ''.
constexpr char insertRevision[] = "INSERT INTO revisions VALUES(?, ?, ?, ?, ?, ?, ?, '', ?, ?, '')";
constexpr char insertIssue[] =
    "INSERT INTO issues VALUES(?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, 0, '', 0, '')";
// POPIV5 starts with the two columns compared and goes on with the three sorted by, so SQLite can
// read it backwards from the end of the document's entries and stop at the first, without sorting.
constexpr char latestRevision[] = "SELECT * FROM revisions WHERE madeby = ? AND clientdrg = ? "
                                  "ORDER BY daterecd DESC, drgno DESC, revno DESC LIMIT 1";
// INDEXED BY makes the prepare fail if that index can't be used. Without it SQLite could choose to
// read the table and sort, which is other work than our walk along the order POPIS5.
constexpr char issuesInOrder[] =
    "SELECT * FROM issues INDEXED BY POPIS5 ORDER BY madeby, clientdrg, revno, nameref";

// The values are bound without copies, so the revision must outlive the run that follows.
void bindRevision(Statement& statement, const Revision& revision) {
    statement.bind(1, revision.madeBy)
        .bind(2, revision.clientDrg)
        .bind(3, revision.revNo)
        .bind(4, revision.dateRecd)
        .bind(5, revision.drgNo)
        .bind(6, revision.transNo)
        .bind(7, revision.drgRete)
        .bind(8, revision.drgRese)
        .bind(9, int64_t{revision.issued});
}

// Callers pass a temporary Issue. Its texts live until the end of that full expression, and the
// insert runs in the next statement.
void bindIssue(Statement& statement, const Issue& issue) {
    statement.bind(1, issue.madeBy)
        .bind(2, issue.clientDrg)
        .bind(3, issue.revNo)
        .bind(4, issue.drgNo)
        .bind(5, issue.issuRef)
        .bind(6, issue.nameRef)
        .bind(7, issue.issuDate)
        .bind(8, issue.drgRese)
        .bind(9, issue.mciNo)
        .bind(10, int64_t{issue.fsCopies})
        .bind(11, issue.fullSize);
}

// Measuring.

/// Where `perf record --control fifo:FILE -D -1` listens, when the variable KORLITH_PERF_CONTROL names the
/// FILE: then only our engine's measured work is recorded.
std::FILE* profiler() {
    // Opened at the first call and kept for the rest of the run. Null when the variable is not set
    // or the file can't be opened, and tellProfiler then does nothing. Opening a fifo for writing
    // waits until a reader has it open.
    static std::FILE* control = [] {
        const char* path = std::getenv("KORLITH_PERF_CONTROL");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    return control;
}

void tellProfiler(const char* command) {
    if (std::FILE* control = profiler()) {
        std::fprintf(control, "%s\n", command);
        // Without the flush the command would wait in the buffer while the work it should enclose
        // goes by.
        std::fflush(control);
    }
}

template <typename Work>
double millisecondsOf(const Work& work) {
    // The steady clock never goes back, so a change of the system time can't spoil a measure.
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The same, for our engine's work.
template <typename Work>
double profiledMillisecondsOf(const Work& work) {
    // Both commands are sent outside the timed part, so writing to the fifo doesn't count as our
    // engine's work.
    tellProfiler("enable");
    const double milliseconds = millisecondsOf(work);
    tellProfiler("disable");
    return milliseconds;
}

// A ratio below 1 means that ours was faster: 50 ms against 100 ms prints 0.50. The flush brings
// each line out as soon as its measure is done, also into a pipe.
void report(const char* name, double ours, double sqlite) {
    std::printf("%s %.1f %.1f %.2f\n", name, ours, sqlite, ours / sqlite);
    std::fflush(stdout);
}

/// Rounds of the shorter measures, of which the fastest counts, so that a passing load on the machine weighs
/// less. Each round does the whole work anew.
constexpr int rounds = 3;

/// Runs round 0, 1, ... of both in turn.
template <typename Ours, typename Sqlite>
void reportFastest(const char* name, const Ours& ours, const Sqlite& sqlite) {
    // Each side keeps its own best, which may come from different rounds: ours 12, 10, 11 and
    // SQLite 20, 22, 19 report 10 and 19, ratio 0.53. Round 0 sets both, or the starting zeros
    // would win.
    double fastestOurs = 0, fastestSqlite = 0;
    for (int round = 0; round < rounds; ++round) {
        const double oursNow = profiledMillisecondsOf([&] { ours(round); });
        const double sqliteNow = millisecondsOf([&] { sqlite(round); });
        fastestOurs = round == 0 ? oursNow : std::min(fastestOurs, oursNow);
        fastestSqlite = round == 0 ? sqliteNow : std::min(fastestSqlite, sqliteNow);
    }
    report(name, fastestOurs, fastestSqlite);
}

/// The document of look-up `number`.
int soughtDocument(int number) {
    // The same document may come up more than once. The offset keeps these picks apart from those
    // of makeRevisions and issueLine.
    return static_cast<int>(mixed(number + (1ull << 42)) % documentCount);
}

/// Something that the work read, so that none of it can be left out.
size_t seen = 0;

// Owns the folder, both stores and the generated revisions. The revisions stay in memory after the
// fill because the append measures build their new lines from them.
class Bench {
public:
    Bench() : home_(makeFolder()), files_(home_), engine_(files_, {.cacheBytes = cacheBytes}) {
        std::fprintf(stderr, "Filling the tables in %s...\n", home_.c_str());
        revisions_ = makeRevisions();
        fillOurs();
        database_.emplace(home_ + "/yardstick.db");
        fillSqlite();
    }
    Bench(const Bench&) = delete;
    ~Bench() {
        // SQLite must let go of its file before the folder is removed. The error code keeps a
        // failed removal from throwing out of the destructor.
        database_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    /// Runs the measures named, or all of them.
    void run(const std::vector<std::string_view>& names) {
        const std::pair<std::string_view, void (Bench::*)()> measures[] = {
            {"seek-single", &Bench::seekSingle},
            {"seek-batch", &Bench::seekBatch},
            {"scan", &Bench::scan},
            {"append-batch", &Bench::appendBatch},
            {"append-single", &Bench::appendSingle},
            {"reindex", &Bench::reindex}};
        // Measures run in the order of the table, whatever the order of the names. The scan thus
        // comes before the appends and sees 1,000,000 lines, and in a full run reindex works on
        // 1,066,000.
        for (const auto& [name, measure] : measures) {
            if (names.empty() || std::ranges::find(names, name) != names.end())
                (this->*measure)();
        }
    }

    /// Figures are worth nothing if the work left an index that disagrees with its table.
    bool tablesAreSound() {
        std::vector<std::string> faults;
        for (const char* path : {revisionsPath, issuesPath}) {
            std::ranges::move(engine_.open(path).verify(), std::back_inserter(faults));
            // An empty table would agree with its empty indexes, so having no rows counts as a
            // fault of its own.
            if (engine_.open(path).rowCount() == 0)
                faults.push_back(std::string(path) + " has no rows.");
        }
        for (const std::string& fault : faults)
            std::fprintf(stderr, "%s\n", fault.c_str());
        return faults.empty();
    }

private:
    static std::string makeFolder() {
        std::string name = std::filesystem::temp_directory_path() / "korlith-bench-XXXXXX";
        // mkdtemp replaces the six X in place and creates the folder, so it needs the writable
        // buffer of the string, and each run gets a folder of its own.
        if (!mkdtemp(name.data()))
            throw Error("Cannot make " + name);
        return name;
    }

    void fillOurs() {
        makeTable(engine_, revisionsPath, POPIV::structure(), revisionOrders,
                  [&](const Table& table, Row& row) {
                      for (const Revision& revision : revisions_) {
                          setRevision(row, revision);
                          table.append(row);
                      }
                  });
        makeTable(engine_, issuesPath, POPIS::structure(), issueOrders, [&](const Table& table, Row& row) {
            for (int line = 0; line < issueCount; ++line) {
                setIssue(row, issueLine(revisions_, line));
                table.append(row);
            }
        });
    }

    void fillSqlite() {
        const Database& database = *database_;
        database.run(revisionsTable);
        database.run(issuesTable);
        // One transaction spans rows and indexes, or each insert would be committed by itself. The
        // block below finalises both insert statements before the indexes are built.
        database.run("BEGIN");
        {
            Statement insert(database, insertRevision);
            for (const Revision& revision : revisions_) {
                bindRevision(insert, revision);
                insert.runOnce();
            }
            Statement insertLine(database, insertIssue);
            for (int line = 0; line < issueCount; ++line) {
                bindIssue(insertLine, issueLine(revisions_, line));
                insertLine.runOnce();
            }
        }
        // After the rows, as makeTable adds its orders, so that both sides build from full tables.
        database.run(revisionIndexes);
        database.run(issueIndexes);
        database.run("COMMIT");
        // Collects statistics on the indexes, from which SQLite plans the queries prepared later.
        database.run("ANALYZE");
    }

    /// Looks up the latest revision of documents, each look-up on its own unless `inBatch`.
    void seek(const char* name, bool inBatch) {
        const Table revisions = engine_.open(revisionsPath);
        // Look-ups `first` to `first` + 19,999. The batch, when wanted, lives until the lambda
        // returns and so spans all of them, as BEGIN and COMMIT do for SQLite. Otherwise each
        // look-up stands alone.
        const auto ours = [&](int first) {
            std::optional<ReadBatch> batch;
            if (inBatch)
                batch.emplace(engine_);
            for (int number = first; number < first + lookups; ++number) {
                const int document = soughtDocument(number);
                // Our form of latestRevision: the two fields joined into one key, and the last
                // entry found under it.
                const Cursor latest =
                    revisions.findLast(POPIV::POPIV5, madeBy(document) + clientDrg(document));
                seen += readRevision(latest);
            }
        };
        Statement select(*database_, latestRevision);
        const auto sqlite = [&](int first) {
            if (inBatch)
                database_->run("BEGIN");
            for (int number = first; number < first + lookups; ++number) {
                const int document = soughtDocument(number);
                // Named strings and not temporaries, because bind keeps only pointers to them
                // until the select has run. The locals hide the functions of the same name, hence
                // the korlith:: in front.
                const std::string madeBy = korlith::madeBy(document),
                                  clientDrg = korlith::clientDrg(document);
                select.bind(1, madeBy).bind(2, clientDrg);
                while (select.step())
                    seen += select.readRow();
                select.reset();
            }
            if (inBatch)
                database_->run("COMMIT");
        };
        // A first round fills the caches.
        ours(0);
        sqlite(0);
        // The warm-up took look-ups 0 to 19,999; round 0 takes 20,000 to 39,999 and round 2 ends
        // at 79,999. No round repeats the numbers of another.
        reportFastest(
            name, [&](int round) { ours((round + 1) * lookups); },
            [&](int round) { sqlite((round + 1) * lookups); });
    }

    void seekSingle() { seek("seek-single", false); }
    void seekBatch() { seek("seek-batch", true); }

    void scan() {
        const Table issues = engine_.open(issuesPath);
        // Run once on each side, with no warm-up round. Opening the table and preparing the select
        // stay outside the timed parts.
        const double ours = profiledMillisecondsOf([&] {
            for (const Cursor& row : issues.rows(POPIS::POPIS5))
                seen += readIssue(row);
        });
        Statement select(*database_, issuesInOrder);
        const double sqlite = millisecondsOf([&] {
            database_->run("BEGIN");
            while (select.step())
                seen += select.readRow();
            select.reset();
            database_->run("COMMIT");
        });
        report("scan", ours, sqlite);
    }

    void appendBatch() {
        const Table issues = engine_.open(issuesPath);
        Statement insert(*database_, insertIssue);
        const auto lines = [](int round) {
            // Goes on after the filled lines: round 0 appends 1,000,000 to 1,019,999 and round 2
            // ends at 1,059,999. Both sides take the same range, so their tables stay equal.
            const int first = issueCount + round * batchAppends;
            return std::pair(first, first + batchAppends);
        };
        reportFastest(
            "append-batch",
            [&](int round) {
                // One lock for the whole round, released inside the timed part when the lambda
                // ends. BEGIN IMMEDIATE does the same for SQLite: it takes the write lock at once
                // and not at the first insert.
                const WriteLock lock(issues);
                Row row = issues.blankRow();
                for (auto [line, end] = lines(round); line < end; ++line) {
                    setIssue(row, issueLine(revisions_, line));
                    issues.append(row);
                }
            },
            [&](int round) {
                database_->run("BEGIN IMMEDIATE");
                for (auto [line, end] = lines(round); line < end; ++line) {
                    bindIssue(insert, issueLine(revisions_, line));
                    insert.runOnce();
                }
                database_->run("COMMIT");
            });
    }

    void appendSingle() {
        const Table issues = engine_.open(issuesPath);
        Statement insert(*database_, insertIssue);
        const auto lines = [](int round) {
            // Starts at 1,060,000, behind the lines reserved for append-batch, even when that
            // measure is not run. The lines of a round are thus the same in each run.
            const int first = issueCount + rounds * batchAppends + round * singleAppends;
            return std::pair(first, first + singleAppends);
        };
        reportFastest(
            "append-single",
            [&](int round) {
                Row row = issues.blankRow();
                // No lock is held around the loop, so each append has to stand by itself. On the
                // other side no BEGIN is given, and SQLite commits each insert as its own
                // transaction.
                for (auto [line, end] = lines(round); line < end; ++line) {
                    setIssue(row, issueLine(revisions_, line));
                    issues.append(row);
                }
            },
            [&](int round) {
                for (auto [line, end] = lines(round); line < end; ++line) {
                    bindIssue(insert, issueLine(revisions_, line));
                    insert.runOnce();
                }
            });
    }

    void reindex() {
        // Opened exclusively, which is possible because the other measures keep their tables in
        // locals that are gone by now. REINDEX rebuilds all six indexes of issues, as ours does
        // with its orders.
        const Table issues = engine_.open(issuesPath, Sharing::Exclusive);
        const double ours = profiledMillisecondsOf([&] { issues.reindex(); });
        const double sqlite = millisecondsOf([&] { database_->run("REINDEX issues"); });
        report("reindex", ours, sqlite);
    }

    // The order of these members matters: files_ is built from home_ and engine_ from files_, and
    // members are constructed in the order declared.
    std::string home_;
    os::FileSystem files_;
    Engine engine_;
    std::vector<Revision> revisions_;
    std::optional<Database> database_;
};

} // namespace
} // namespace korlith

/// Runs the measures named on the command line, or all of them.
int main(int count, char** arguments) {
    try {
        korlith::Bench bench;
        bench.run({arguments + 1, arguments + count});
        // Checked after the last measure, so it covers what the appends and the reindex left.
        // Figures go to standard output and the verdict to standard error, so the figures can be
        // piped alone. An error ends with 1, as an unsound table does.
        const bool isSound = bench.tablesAreSound();
        std::fprintf(stderr, "%s; %zu read.\n", isSound ? "The indexes agree with the tables" : "Unsound",
                     korlith::seen);
        return isSound ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
