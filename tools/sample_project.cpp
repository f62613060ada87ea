/*
 * Fills a new database with an invented project of a chosen number of documents, with companies,
 * revisions and transmittals in proportion. The plan functions build vectors in memory, linked by
 * index, and the write functions turn these into rows. Companies come first because planning draws
 * on them, and issues are planned before revisions are written because planning marks which ones
 * were issued. One random generator serves all the steps, so an added draw alters whatever is
 * drawn after it.
 */
#include "sample_project.h"

#include "database/make_tables.h"
#include "database/revisions.h"
#include "database/running_numbers.h"
#include "database/text_helpers.h"
#include "platform/base/text.h"

#include <chrono>
#include <random>
#include <set>

namespace korlith {
namespace {

// Rows written under one lock before it is released and taken again.
constexpr int batchRows = 200'000;
const Date projectStart(2021, 1, 4);
// 1,825 days. First receipts fall in the first two thirds, while the runs of issues are spread
// over the whole length.
constexpr int projectDays = 5 * 365;

// One row of the code table. For a sheet size, mappedTo is the size it is reduced to.
struct Code {
    const char* code;
    const char* description;
    const char* mappedTo = "";
    bool flag = false;
};
// IN is treated apart in writeTransmittals: a run with this reason gives each line the reason of
// its own revision.
const Code reasons[] = {{"FC", "For Construction"},     {"FI", "For Information"},
                        {"AP", "For Approval"},         {"TN", "For Tender"},
                        {"CO", "For Comment"},          {"IN", "Issue for Incoming Reason", "IN"},
                        {"RC", "Record Copy", "", true}};
const Code statuses[] = {{"A", "Approved"}, {"B", "Approved with Comments"}, {"C", "Rejected - Resubmit"}};
// reducedSize looks up the third text: A1 gives A3, A4 stays A4 and EL gives an empty text.
const Code sizes[] = {{"A0", "A0 Sheet", "A2"}, {"A1", "A1 Sheet", "A3"},
                      {"A2", "A2 Sheet", "A3"}, {"A3", "A3 Sheet", "A4"},
                      {"A4", "A4 Sheet", "A4"}, {"EL", "Electronic only", "", true}};

const char* const firstWords[] = {"Northgate",  "Harbour",   "Keystone", "Meridian", "Ashford",   "Blackwell",
                                  "Crown",      "Dunmore",   "Elmfield", "Fairway",  "Granite",   "Highfield",
                                  "Ironbridge", "Juniper",   "Kingsway", "Lakeside", "Millbrook", "Oakridge",
                                  "Pennine",    "Queensway", "Redstone", "Sterling", "Thornbury", "Westgate"};
// The first two letters go into a company's reference. Structural Engineers and Steelwork both
// give ST, so a reference does not always tell the trade.
const char* const trades[] = {"Architects",
                              "Structural Engineers",
                              "Building Services",
                              "Quantity Surveyors",
                              "Civil Engineers",
                              "Landscape Design",
                              "Fire Engineering",
                              "Acoustics",
                              "Facade Consultants",
                              "Steelwork",
                              "Mechanical Contractors",
                              "Electrical Contractors",
                              "Groundworks",
                              "Lift Engineers",
                              "Planning Consultants",
                              "Client"};
const char* const towns[] = {"Leeds",   "Manchester", "Bristol", "Birmingham",
                             "Glasgow", "Cardiff",    "Norwich", "York"};
const char* const streets[] = {"High Street",   "Station Road", "Mill Lane",
                               "Church Street", "Park Road",    "Victoria Way"};
const char* const people[] = {"J Smith", "A Patel",  "R Jones", "S Murphy", "K Williams",
                              "M Brown", "L Taylor", "D Evans", "P Walker", "H Wright"};
const char* const levels[] = {"Basement", "Ground Floor", "First Floor", "Second Floor", "Third Floor",
                              "Roof",     "Level 4",      "Level 5",     "Mezzanine",    "Plant Room"};
const char* const subjects[] = {
    "General Arrangement Plan", "Reflected Ceiling Plan", "Setting Out Plan",   "Drainage Layout",
    "Structural Layout",        "Lighting Layout",        "Small Power Layout", "Ventilation Layout",
    "Fire Strategy Plan",       "Finishes Plan",          "Door Schedule",      "Section A-A",
    "Elevation North",          "Elevation South",        "Details Sheet 1",    "Wall Types",
    "Materials Schedule",       "Calculation Package",    "Setting Out Details"};
const char* const disciplines[] = {"A", "S", "M", "E", "C", "L", "F"};

// Holds the plan and the counters for one project. make() is for one call per object, since it
// adds to the vectors and does not empty them first.
class Sample {
public:
    // 20,000 documents give 300 companies; up to 866 documents the minimum of 12 applies. The seed
    // includes the count, so projects of different sizes differ in their draws. The progress
    // function is kept by reference and must outlive this object.
    Sample(table::Engine& engine, std::string_view folder, int documents, const SampleProgress& progress)
        : engine_(engine), folder_(folder), documents_(documents), progress_(progress),
          companies_(std::max(12, documents * 300 / 20'000)), random_(20'260'101u + documents) {}

    void make() {
        createCurrentDatabase(engine_, folder_);
        db_.emplace(engine_, folder_);
        writeCodes();
        writeCompanies();
        planRevisions();
        // Picks revisions by their place in the sorted list, so it cannot come before
        // planRevisions.
        planIssues();
        writeDocuments();
        writeRevisions();
        writeTransmittals();
        report("done");
    }

private:
    struct Company {
        std::string nameRef;
        // Full size and reduced copies per line. -1 full size copies stands for the original.
        int fsCopies = 1, sdCopies = 0;
    };
    struct Document {
        DocumentKey key;
        std::string title, size;
    };
    struct Revision {
        // Index into documentRows_.
        int document = 0;
        std::string revNo, drgRese, transNo;
        Date received;
        bool issued = false;
    };
    // One issue on one day: the same revisions go to each recipient, with a transmittal apiece.
    // The two vectors hold indexes into companyRows_ and revisionRows_, so those must not be
    // reordered once runs exist.
    struct Run {
        Date date;
        std::string drgRese;
        std::vector<int> recipients;
        std::vector<int> revisions;
        char batch = ' ';
        bool printShop = false;
    };

    // Draws from 0 to limit - 1, so limit must be at least 1. A test such as below(10) == 0 comes
    // true about once in ten.
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    template <typename Item, size_t size>
    const Item& any(const Item (&items)[size]) {
        return items[below(size)];
    }

    // Gives the seconds since this object was built, not since the step before. An empty progress
    // function is skipped.
    void report(const char* step) const {
        if (progress_)
            progress_(step,
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
    }

    /// Appends rows in batches, each under one lock.
    template <typename Fill>
    void appendAll(const table::Table& table, size_t count, Fill&& fill) {
        table::Row row = table.blankRow();
        // 450,000 rows go in as 200,000, 200,000 and 50,000. The lock ends with each pass of this
        // loop, so it is free between batches.
        for (size_t start = 0; start < count; start += batchRows) {
            const table::WriteLock lock(table);
            for (size_t index = start; index < std::min(count, start + batchRows); ++index) {
                // A blank row each time, because fill sets some fields, such as comments, only now
                // and then; they would otherwise keep the value from an earlier row.
                row = table.blankRow();
                fill(row, index);
                table.append(row);
            }
        }
    }

    void writeCodes() {
        const table::Table poppm = db_->poppm();
        // The designator keeps the groups apart in one table: S for reasons, T for statuses, Z for
        // sizes and 0 for settings.
        std::vector<std::tuple<char, Code>> rows;
        for (const Code& code : reasons)
            rows.emplace_back('S', code);
        for (const Code& code : statuses)
            rows.emplace_back('T', code);
        for (const Code& code : sizes)
            rows.emplace_back('Z', code);
        for (const Code& setting : {Code{"TR", "Trans No."}, Code{"DT", "UK"}, Code{"BK", "", "", true},
                                    Code{"OA", "", "", true}, Code{"-2", "SUN,SAT,"}})
            rows.emplace_back('0', setting);
        appendAll(poppm, rows.size(), [&](table::Row& row, size_t index) {
            const auto& [designator, code] = rows[index];
            row.set(POPPM::DESIGNATOR, std::string(1, designator)).set(POPPM::CODE, code.code);
            row.set(POPPM::DESCRIP, code.description)
                .set(POPPM::MAPPEDTO, code.mappedTo)
                .set(POPPM::FLAG, code.flag);
        });
        rows.clear();
        table::Row header = db_->poppj().blankRow();
        // The remainder keeps the phase between 1 and 9: 20,000 documents give Phase 3.
        header.set(POPPJ::PROJECTNO, "SAMPLE")
            .set(POPPJ::PROJTITLE, "Riverside Quarter - Phase " + std::to_string(documents_ % 9 + 1));
        db_->poppj().append(header);
    }

    void writeCompanies() {
        // Later steps know the own organisation as index 0 and the print shop as index 1, so
        // nothing may be put before them.
        companyRows_.push_back({ownOrganisation, 1, 0});
        companyRows_.push_back({printShop, 0, 0});
        std::set<std::string> taken = {ownOrganisation, printShop};
        while (std::ssize(companyRows_) < companies_) {
            const std::string first = any(firstWords);
            const std::string trade = any(trades);
            // Three letters, two letters and three digits: Northgate, Architects and 42 give
            // NORAR042.
            std::string nameRef =
                upper(first.substr(0, 3) + trade.substr(0, 2)) + padLeft(below(1000), 3, '0');
            // A reference already in use is dropped and the whole company drawn again, which keeps
            // references unique without leaving the list short.
            if (!taken.insert(nameRef).second)
                continue;
            companyRows_.push_back({nameRef, below(10) == 0 ? -1 : 1 + below(3), below(3)});
            names_[nameRef] = first + " " + trade;
        }
        // The print shop and the own organisation's original copies come first; one company at most gets the
        // original, so the rest lose that.
        bool originalGiven = false;
        for (Company& company : companyRows_) {
            // exchange hands back the old flag and sets it, and && runs it only for a company with
            // -1. The first such company finds false and keeps the original; later ones find true
            // and get one copy.
            if (company.fsCopies < 0 && std::exchange(originalGiven, true))
                company.fsCopies = 1;
        }
        appendAll(db_->popnm(), companyRows_.size(), [&](table::Row& row, size_t index) {
            const Company& company = companyRows_[index];
            // names_ has no entry for the first two companies, so they are named here.
            const std::string name = index == 0   ? "Riverside Project Team"
                                     : index == 1 ? "City Print Shop"
                                                  : names_[company.nameRef];
            const std::string town = any(towns);
            row.set(POPNM::NAMEREF, company.nameRef).set(POPNM::NAME, name).set(POPNM::DESC, name + " Ltd");
            row.set(POPNM::ADDRESS1, std::to_string(1 + below(200)) + " " + any(streets))
                .set(POPNM::ADDRESS2, town);
            row.set(POPNM::POSTCODE, upper(town.substr(0, 2)) + std::to_string(1 + below(20)) + " " +
                                         std::to_string(below(10)) + "AB");
            row.set(POPNM::CONTACT, any(people)).set(POPNM::CONTPOS, "Project Manager");
            // Padding keeps the length at eleven digits when the draw is small: 42 gives
            // 01000000042.
            row.set(POPNM::TFNO, "01" + padLeft(below(1'000'000'000), 9, '0'));
            row.set(POPNM::EMAIL, lower(company.nameRef) + "@example.com");
            row.set(POPNM::FSCOPIES, company.fsCopies).set(POPNM::SDCOPIES, company.sdCopies);
            row.set(POPNM::INCLDIST, below(4) == 0)
                .set(POPNM::AKA, below(8) == 0 ? company.nameRef.substr(0, 4) : "");
            row.set(POPNM::FINISHED, index > 1 && below(30) == 0);
            if (below(10) == 0)
                row.set(POPNM::COMMENTS, "Send copies to site office%/N%Ref. " + company.nameRef);
        });
        report("companies");
    }

    void planRevisions() {
        // About one company in six originates documents; the own organisation makes some too.
        std::vector<std::string> originators = {ownOrganisation};
        // Starts after the two fixed companies. With 12 companies it takes indexes 2 and 8, making
        // three originators with the own organisation.
        for (size_t index = 2; index < companyRows_.size(); index += 6)
            originators.push_back(companyRows_[index].nameRef);
        std::map<std::string, int> numbers;
        for (int index = 0; index < documents_; ++index) {
            const std::string& madeBy = originators[below(originators.size())];
            const std::string prefix = madeBy == ownOrganisation ? "RQ" : madeBy.substr(0, 3);
            // Counted per originator across all disciplines, so none uses a number twice. Two
            // originators with the same first three letters can share a number; the key also holds
            // the originator, which tells them apart.
            const std::string number =
                prefix + "-" + any(disciplines) + "-" + padLeft(++numbers[madeBy], 4, '0');
            documentRows_.push_back({DocumentKey(madeBy, number),
                                     upper(std::string(any(levels)) + " " + any(subjects)), any(sizes).code});

            // Revisions P1, P2, ... then C1, C2, ...; on average five.
            const int count = 1 + below(9);
            // The first receipt is at most 1,215 days after the start. Eight more steps of up to
            // 66 days end at day 1,743, still within the 1,825.
            Date received = projectStart + below(projectDays * 2 / 3);
            for (int step = 0; step < count; ++step) {
                // With 5 revisions, count / 2 is 2: steps 0 to 2 become P1 to P3, and steps 3 and
                // 4 become C1 and C2. A single revision is P1.
                const bool construction = step >= count / 2 + 1;
                const int order = construction ? step - count / 2 : step + 1;
                // An undated revision still moves received on, so the spacing of those after it is
                // kept.
                const bool undated = below(500) == 0;
                revisionRows_.push_back({index, (construction ? "C" : "P") + std::to_string(order),
                                         any(reasons).code, "T" + padLeft(below(100'000), 5, '0'),
                                         undated ? Date() : received});
                received = received + 7 + below(60);
            }
        }
        // Receipt numbers follow the dates received.
        std::stable_sort(
            revisionRows_.begin(), revisionRows_.end(),
            [](const Revision& one, const Revision& other) { return one.received < other.received; });
        report("planned");
    }

    void planIssues() {
        // 20,000 documents mean 30,000 transmittals, 1,000,000 lines and 7,500 runs, or about 4
        // recipients and 33 revisions a run.
        const int transmittals = documents_ * 3 / 2;
        const int lines = documents_ * 50;
        const int runs = std::max(1, transmittals / 4);
        std::vector<int> recipients;
        for (size_t index = 0; index < companyRows_.size(); ++index) {
            // Leaves out the print shop, which gets requests instead of transmittals.
            if (index != 1)
                recipients.push_back(index);
        }
        int transmittalsLeft = transmittals;
        int linesLeft = lines;
        size_t received = 0;
        for (int index = 0; index < runs; ++index) {
            Run run;
            // Multiplied in 64 bits, because projectDays * index passes the range of a 32-bit int
            // after more than a million runs.
            run.date = projectStart + 14 + static_cast<int>(int64_t(projectDays) * index / runs);
            // Run dates do not go back and the revisions are sorted, so received only moves
            // forward. It is the number of revisions that this run can choose from.
            while (received < revisionRows_.size() && revisionRows_[received].received <= run.date)
                ++received;
            // Nothing can be sent yet. The totals left are not reduced, so the share of this run
            // passes to later ones.
            if (received == 0)
                continue;
            const int runsLeft = runs - index;
            // The average still due per run, give or take one: 30,000 / 7,500 is 4, so 3 to 5. The
            // upper limit also lets the loop below end, as it needs that many different
            // recipients.
            const int recipientCount = std::clamp(transmittalsLeft / runsLeft + (below(3) - 1), 1,
                                                  static_cast<int>(recipients.size()));
            std::set<int> chosen;
            while (std::ssize(chosen) < recipientCount)
                chosen.insert(recipients[below(recipients.size())]);
            run.recipients.assign(chosen.begin(), chosen.end());
            transmittalsLeft -= recipientCount;

            // Mostly the revisions received lately, now and then an older one again.
            const int wanted = std::max(1, linesLeft / std::max(1, transmittalsLeft + recipientCount));
            const int window = static_cast<int>(std::min<size_t>(received, 3000));
            std::set<int> picked;
            // Repeated picks do not make the set grow, so the tries are limited: with 10 revisions
            // received and 33 wanted, it gives up after 132. The first try always adds one, so no
            // run is left without revisions.
            for (int tries = 0; std::ssize(picked) < wanted && tries < wanted * 4; ++tries)
                picked.insert(below(5) == 0 ? below(received)
                                            : static_cast<int>(received) - 1 - below(window));
            run.revisions.assign(picked.begin(), picked.end());
            linesLeft -= static_cast<int>(picked.size() * run.recipients.size());
            for (const int revision : picked)
                revisionRows_[revision].issued = true;

            run.drgRese = any(reasons).code;
            run.batch = below(6) == 0 ? static_cast<char>('A' + below(3)) : ' ';
            run.printShop = below(5) == 0;
            runs_.push_back(std::move(run));
        }
        report("issues");
    }

    void writeDocuments() {
        appendAll(db_->popin(), documentRows_.size(), [&](table::Row& row, size_t index) {
            const Document& document = documentRows_[index];
            document.key.writeTo(row);
            row.set(POPIN::DRGTITLE, document.title).set(POPIN::DRGSIZE, document.size);
            // %/C%%/N% is the stored form of a line break.
            if (below(20) == 0)
                row.set(POPIN::COMMENTS, "Supersedes the tender issue.%/C%%/N%See also the schedule.");
        });
        report("documents");
    }

    void writeRevisions() {
        const table::Table popiv = db_->popiv();
        for (size_t start = 0; start < revisionRows_.size(); start += batchRows) {
            // Batches are made here and not by appendAll, because the rows go in through
            // addRevision and both tables are locked together.
            const table::WriteLock lock({db_->popin(), popiv});
            for (size_t index = start; index < std::min(revisionRows_.size(), start + batchRows); ++index) {
                const Revision& planned = revisionRows_[index];
                table::Row row = popiv.blankRow();
                // The key is written first, because the file name below is made from the CLIENTDRG
                // it puts in the row.
                RevisionKey(documentRows_[planned.document].key, planned.revNo).writeTo(row);
                row.set(POPIV::DATERECD, planned.received).set(POPIV::TRANSNO, planned.transNo);
                row.set(POPIV::DRGRESE, planned.drgRese).set(POPIV::ISSUED, planned.issued);
                if (below(4) == 0)
                    row.set(POPIV::DRGRETE, any(statuses).code);
                if (below(3) == 0)
                    row.set(POPIV::FILENAME, trim(dosFile(row[POPIV::CLIENTDRG])) + ".pdf");
                // Rows are added in sorted order to a new table; the DRGNO given to lines in
                // writeTransmittals depends on this order.
                addRevision(*db_, row);
            }
        }
        report("revisions");
    }

    void writeTransmittals() {
        const table::Table poptr = db_->poptr();
        const table::Table popis = db_->popis();
        const table::Table poplo = db_->poplo();
        // MCINO counts separately for each recipient, while issuRef and lpoNo each run through the
        // whole project.
        std::map<int, int> lastNumber;
        int issuRef = 0, lpoNo = 0;
        size_t written = 0;
        std::optional<table::WriteLock> lock;
        for (const Run& run : runs_) {
            // Looked at only between runs, so the rows of a run go in under one lock, and a batch
            // can pass 200,000 by part of a run. Only lines are counted, not transmittals or
            // requests.
            if (!lock || written >= batchRows) {
                // Lets the old lock go before the new one is asked for.
                lock.reset();
                lock.emplace(std::initializer_list<table::Table>{popis, poptr, poplo});
                written = 0;
            }
            // Stays empty for a run without the print shop; otherwise all transmittals of the run
            // carry the same request.
            std::string request;
            if (run.printShop) {
                request = runningNumber(++lpoNo);
                table::Row row = poplo.blankRow();
                row.set(POPLO::LPONO, request).set(POPLO::LPOREF, "PRINT-" + padLeft(lpoNo, 5, '0'));
                poplo.append(row.set(POPLO::ISSUDATE, run.date));
            }
            for (const int recipient : run.recipients) {
                const std::string serial = runningNumber(++issuRef);
                const std::string mcino = recipientNumber(++lastNumber[recipient]);
                const Company& company = companyRows_[recipient];
                table::Row transmittal = poptr.blankRow();
                transmittal.set(POPTR::ISSUREF, serial).set(POPTR::NAMEREF, company.nameRef);
                transmittal.set(POPTR::ISSUDATE, run.date).set(POPTR::DRGRESE, run.drgRese);
                transmittal.set(POPTR::MCINO, mcino).set(POPTR::LPONO, request);
                transmittal.set(POPTR::BATCH, std::string(1, run.batch));
                if (below(8) == 0)
                    transmittal.set(POPTR::COMMENT,
                                    "Please distribute to site.%/C%%/N%Return comments within 10 days.");
                poptr.append(transmittal);

                for (const int index : run.revisions) {
                    const Revision& revision = revisionRows_[index];
                    const Document& document = documentRows_[revision.document];
                    table::Row line = popis.blankRow();
                    RevisionKey(document.key, revision.revNo).writeTo(line);
                    // Indexes start at 0 and these numbers at 1, so the earliest revision in the
                    // sorted list is number 1.
                    line.set(POPIS::DRGNO, runningNumber(index + 1)).set(POPIS::ISSUREF, serial);
                    line.set(POPIS::NAMEREF, company.nameRef)
                        .set(POPIS::ISSUDATE, run.date)
                        .set(POPIS::MCINO, mcino);
                    // The transmittal itself keeps IN; only its lines take over the reason of
                    // their revision.
                    line.set(POPIS::DRGRESE,
                             run.drgRese == std::string("IN") ? revision.drgRese : run.drgRese);
                    line.set(POPIS::FSCOPIES, company.fsCopies).set(POPIS::FULLSIZE, document.size);
                    line.set(POPIS::SDCOPIES, company.sdCopies);
                    // A company that takes no reduced copies gets no reduced size either.
                    line.set(POPIS::SHOTDOWN, company.sdCopies ? reducedSize(document.size) : "");
                    line.set(POPIS::BATCH, std::string(1, run.batch));
                    popis.append(line);
                    ++written;
                }
            }
        }
        // Released before the report, so that the progress function does not run while the tables
        // are locked.
        lock.reset();
        report("transmittals");
    }

    static std::string reducedSize(std::string_view size) {
        for (const Code& code : sizes) {
            if (size == code.code)
                return code.mappedTo;
        }
        return "";
    }

    table::Engine& engine_;
    std::string folder_;
    int documents_;
    const SampleProgress& progress_;
    int companies_;
    std::mt19937 random_;
    // Empty until make() has created the tables that it opens.
    std::optional<Database> db_;
    std::vector<Company> companyRows_;
    std::map<std::string, std::string> names_;
    std::vector<Document> documentRows_;
    std::vector<Revision> revisionRows_;
    std::vector<Run> runs_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace

// With 0 documents it still writes the codes, the header and 12 companies; the single run planned
// then finds no revisions and is dropped.
void makeSampleProject(table::Engine& engine, std::string_view folder, int documents,
                       const SampleProgress& progress) {
    Sample(engine, folder, documents, progress).make();
}

} // namespace korlith
