/*
 * Turns the ticked rows of the pick list into one pending transmittal per recipient and a pending
 * line for each recipient and document that belong together. Recipients are gathered first, from
 * earlier lines of the ticked documents, and written with their reasons; the lines then come from
 * crossing the transmittals with the ticked rows, which the matrix narrows to those who had the
 * document. Lines copy date and reason from their transmittal, so the transmittals have to be
 * complete before the first line is made. The question about documents left without lines comes
 * last, when both tables are already filled.
 */
#include "issue/distribution_builder.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

#include <map>
#include <set>

namespace korlith::issue {

namespace {

/// The recipients of a revision, at the full width of NAMEREF.
std::set<std::string> recipientsOf(const Database& db, const RevisionKey& revision) {
    std::set<std::string> recipients;
    for (const table::Cursor& line : db.popis().rows(POPIS::POPIS5, revision.key()))
        recipients.insert(line[POPIS::NAMEREF]);
    return recipients;
}

/// Everybody for whom hasHadByDrgNo() holds: the revision's own recipients and those of the two latest
/// revisions of the document that went to anybody.
std::set<std::string> recipientsWhoHad(const Database& db, const RevisionKey& revision) {
    std::set<std::string> had = recipientsOf(db, revision);
    table::Cursor earlier = findLatestRevision(db, revision.document());
    // A revision that went to nobody is passed over without being counted: if the latest, C, has
    // recipients, B has none and A has some, then C and A are the two. The walk stops early at the
    // first row of another document or when the rows run out.
    for (int counted = 0; counted < 2 && earlier; earlier.previous()) {
        if (DocumentKey(earlier) != revision.document())
            break;
        const std::set<std::string> recipients = recipientsOf(db, RevisionKey(earlier));
        if (recipients.empty())
            continue;
        had.insert(recipients.begin(), recipients.end());
        ++counted;
    }
    return had;
}

/// A recipient's reason with the reason's texts, as stored.
struct Reason {
    std::string drgRese, comment, notes;
};

Reason reasonWithTexts(const Database& db, std::string_view drgRese) {
    const table::Cursor row = findCode(db, {CodeList::Reasons, paddedCode(drgRese)});
    return {paddedCode(drgRese), row[POPPM::COMMENT], row[POPPM::NOTES]};
}

void writeRecipient(const table::Table& transmittals, std::string_view nameRef, const Reason& reason) {
    table::Cursor row = transmittals.cursor(TMPIS);
    // Seeking first keeps NAMEREF unique: a recipient already listed has its reason and texts
    // replaced, and its other fields, such as ISSUDATE, stay as they were.
    if (!row.seekExact(companyRef(nameRef))) {
        table::Row added = transmittals.blankRow();
        added.set(POPTR::NAMEREF, companyRef(nameRef));
        // Moving to the appended row lets the update below serve new and existing recipients
        // alike.
        row.goTo(transmittals.append(added));
    }
    row.update([&](table::Row& transmittal) {
        transmittal.set(POPTR::DRGRESE, reason.drgRese)
            .set(POPTR::COMMENT, reason.comment)
            .set(POPTR::NOTES, reason.notes);
    });
}

/// Answers the same as setIssueType() for every line of one recipient and one document, asking each table
/// once.
class CopiesRule {
public:
    explicit CopiesRule(const Database& db) : db_(db) {}

    // NAMEREF must already be on the line, since the defaults are looked up by it. Take a document
    // of size A1 whose reduced size is A3: defaults of 2 and 1 give 2 copies of A1 and 1 of A3; 0
    // and 1 give 1 copy of A3; 0 and 0 give 1 copy of A1. SDCOPIES and SHOTDOWN are written in the
    // first case alone.
    void apply(const DocumentKey& document, table::Row& line) {
        const auto [fsCopies, sdCopies] = defaults(line[POPIS::NAMEREF]);
        const auto& [size, reduced] = sizes(document);
        if (fsCopies != 0) {
            line.set(POPIS::FSCOPIES, fsCopies).set(POPIS::FULLSIZE, size);
            if (sdCopies != 0 && !isBlank(reduced))
                line.set(POPIS::SDCOPIES, sdCopies).set(POPIS::SHOTDOWN, reduced);
        } else if (sdCopies != 0) {
            // Reduced copies ordered on their own go into the full-size fields, and a document
            // without a reduced size is sent at its own size instead.
            line.set(POPIS::FSCOPIES, sdCopies).set(POPIS::FULLSIZE, isBlank(reduced) ? size : reduced);
        } else {
            line.set(POPIS::FSCOPIES, 1).set(POPIS::FULLSIZE, size);
        }
    }

private:
    std::pair<int64_t, int64_t> defaults(const std::string& nameRef) {
        auto found = companies_.find(nameRef);
        if (found == companies_.end()) {
            const table::Cursor company = findCompany(db_, nameRef);
            found = companies_.emplace(nameRef, std::pair(company[POPNM::FSCOPIES], company[POPNM::SDCOPIES]))
                        .first;
        }
        return found->second;
    }

    /// The document's size and its reduced size.
    const std::pair<std::string, std::string>& sizes(const DocumentKey& document) {
        auto found = documents_.find(document);
        if (found == documents_.end()) {
            const std::string size = findDocument(db_, document)[POPIN::DRGSIZE];
            const std::string reduced = findCode(db_, {CodeList::Sizes, size})[POPPM::MAPPEDTO];
            found = documents_.emplace(document, std::pair(size, reduced)).first;
        }
        // A std::map leaves its elements in place when others are added, so this reference stays
        // good while further documents are looked up.
        return found->second;
    }

    const Database& db_;
    std::map<std::string, std::pair<int64_t, int64_t>> companies_;
    std::map<DocumentKey, std::pair<std::string, std::string>> documents_;
};

/// The ticked rows of the pick list, in list order, as copies that stay put.
std::vector<table::Row> tickedRows(const table::Table& pickList) {
    std::vector<table::Row> rows;
    for (const table::Cursor& row : pickList.rows(TMPIS1))
        if (row[POPIS::FLAG])
            rows.emplace_back(row);
    return rows;
}

std::string counted(const table::Record& pick, int count) {
    return pick.trimmed(POPIS::MADEBY) + " " + pick.trimmed(POPIS::CLIENTDRG) + " " + padLeft(count, 6);
}

/// Step by step, who had the ticked documents before gets their latest revision: the reason of each.
std::map<std::string, Reason> collectRecipients(const Database& db, const std::vector<table::Row>& picks,
                                                const DistributionRequest& request,
                                                const Progress& progress) {
    std::map<std::string, Reason> recipients;
    std::map<std::string, bool> finished;
    std::map<std::string, Reason> reasons;
    // The cache spares a lookup of the texts for every line, as many lines share a few codes. The
    // return type is spelled out because a lambda would otherwise answer a copy.
    const auto reasonOf = [&](const std::string& code) -> const Reason& {
        auto found = reasons.find(code);
        if (found == reasons.end())
            found = reasons.emplace(code, reasonWithTexts(db, code)).first;
        return found->second;
    };
    const auto isFinished = [&](const std::string& nameRef) {
        auto found = finished.find(nameRef);
        if (found == finished.end())
            found = finished.emplace(nameRef, getFinishedByRef(db, nameRef)).first;
        return found->second;
    };

    int count = 0;
    for (const table::Row& pick : picks) {
        progress(counted(pick, ++count));
        const DocumentKey document(pick);
        table::Cursor latest = findLatestRevision(db, document);
        std::set<std::string> wanted;
        if (latest) {
            // With revisions A, B and C, the lines of C and B are wanted, or those of C alone for
            // a re-issue. Unlike in recipientsWhoHad(), the revision before the latest is taken
            // whether or not it went to anybody. The step back may land on another document, hence
            // the comparison.
            wanted.insert(latest[POPIV::REVNO]);
            if (!request.reIssue && latest.previous() && DocumentKey(latest) == document)
                wanted.insert(latest[POPIV::REVNO]);
        }
        for (const table::Cursor& line : db.popis().rows(POPIS::POPIS5, document.key())) {
            // The rows are found by the document's key alone, without a revision, so lines of
            // older revisions turn up here and have to be dropped.
            if (!wanted.contains(line[POPIS::REVNO]))
                continue;
            const std::string nameRef = line[POPIS::NAMEREF];
            if (isFinished(nameRef))
                continue;
            // Assigning, not inserting, makes the last line read win: a recipient with reason 01
            // on the first document and 02 on the second ends up with 02 for the whole issue. A
            // requested reason overrides both.
            recipients[nameRef] = reasonOf(isBlank(request.drgRese) ? line[POPIS::DRGRESE] : request.drgRese);
        }
    }
    return recipients;
}

// Answers how many rows stay ticked. It only ever takes ticks away, and sets just the FLAG of the
// row, not the ISSUED mark of the revision.
int untick(const table::Table& pickList, const std::function<bool(const table::Record&)>& unwanted) {
    int picked = 0;
    for (table::Cursor& row : pickList.rows(TMPIS1)) {
        if (!row[POPIS::FLAG])
            continue;
        if (unwanted(row))
            row.set(POPIS::FLAG, false);
        else
            ++picked;
    }
    return picked;
}

} // namespace

IssueTables openIssueTables(const Session& session) {
    IssueTables tables;
    tables.pickList = openWorkTable(session, "TMPIS1");
    tables.lines = openWorkTable(session, "TMPIS2");
    tables.transmittals = createWorkTable(session, "TMPIS", POPTR::structure(), {TMPIS});
    return tables;
}

DistributionOutcome buildDistribution(const Database& db, const IssueTables& tables,
                                      const DistributionRequest& request, const MatrixQuestion& ask,
                                      const Progress& progress) {
    progress("Creating Temporary Table");
    tables.transmittals.clear();
    // writeRecipient() seeks in this order and the passes below walk by it, so it has to exist
    // before the first recipient is written.
    if (!tables.transmittals.hasOrder(TMPIS))
        tables.transmittals.addOrder(TMPIS);

    progress("Scanning Previous Revisions");
    // Every later step works from these copies, and so sees the same documents in the same order.
    const std::vector<table::Row> picks = tickedRows(tables.pickList);
    {
        const table::ReadBatch batch(db.engine());
        for (const auto& [nameRef, reason] : collectRecipients(db, picks, request, progress))
            writeRecipient(tables.transmittals, nameRef, reason);
    }

    progress("Scanning Recipients");
    // writeRecipient() leaves the date alone, so it is filled in here, before the lines copy it.
    for (table::Cursor& transmittal : tables.transmittals.rows(TMPIS))
        transmittal.set(POPTR::ISSUDATE, request.issuDate);

    progress("Creating Lists of documents...");
    tables.lines.clear();
    std::map<std::string, std::set<std::string>> hadBy;
    // Worked out once per document, ahead of the loop over recipients, which would otherwise
    // repeat the walk through the revisions for each of them.
    if (request.matrix)
        for (const table::Row& pick : picks)
            hadBy.emplace(pick[POPIS::DRGNO], recipientsWhoHad(db, RevisionKey(pick)));
    CopiesRule copies(db);
    std::set<std::string> recipientsWithLines, documentsWithLines;
    {
        const table::ReadBatch batch(db.engine());
        // Without the matrix, 3 recipients and 4 ticked documents make 12 lines; with it, a pair
        // is skipped when the recipient has not had that document.
        for (const table::Cursor& transmittal : tables.transmittals.rows(TMPIS)) {
            const std::string nameRef = transmittal[POPTR::NAMEREF];
            progress(nameRef);
            for (const table::Row& pick : picks) {
                if (request.matrix && !hadBy[pick[POPIS::DRGNO]].contains(nameRef))
                    continue;
                table::Row line = tables.lines.blankRow();
                line.set(POPIS::ISSUDATE, transmittal[POPTR::ISSUDATE])
                    .set(POPIS::NAMEREF, nameRef)
                    .set(POPIS::DRGRESE, transmittal[POPTR::DRGRESE]);
                RevisionKey(pick).writeTo(line);
                line.set(POPIS::DRGNO, pick[POPIS::DRGNO]);
                copies.apply(DocumentKey(pick), line);
                tables.lines.append(line);
                recipientsWithLines.insert(nameRef);
                documentsWithLines.insert(pick[POPIS::DRGNO]);
            }
        }
    }

    DistributionOutcome outcome;
    outcome.picked = static_cast<int>(picks.size());
    if (request.matrix) {
        // This happens before the question, so transmittals without lines are gone whatever the
        // answer is.
        for (table::Cursor& transmittal : tables.transmittals.rows(TMPIS))
            if (!recipientsWithLines.contains(transmittal[POPTR::NAMEREF]))
                transmittal.remove();
        int without = 0;
        for (const table::Row& pick : picks)
            if (!documentsWithLines.contains(pick[POPIS::DRGNO]))
                ++without;
        if (without != 0) {
            const auto hasLines = [&](const table::Record& row) {
                return documentsWithLines.contains(row[POPIS::DRGNO]);
            };
            // If 2 of 5 ticked documents have no lines, the question is put as Some; if all 5 have
            // none, as All.
            outcome.answer = ask(without == outcome.picked ? WithoutHistory::All : WithoutHistory::Some);
            switch (*outcome.answer) {
            case MatrixAnswer::Cancel: return outcome;
            case MatrixAnswer::TickThoseWithout:
                // The rows that did get lines lose their tick: of 5 with 2 lacking lines, those 2
                // stay ticked. Returning here leaves `review` false.
                outcome.picked = untick(tables.pickList, hasLines);
                return outcome;
            case MatrixAnswer::CarryOn:
                // The opposite choice: in the same example the 3 documents with lines stay ticked,
                // and the build goes on to the review.
                outcome.picked =
                    untick(tables.pickList, [&](const table::Record& row) { return !hasLines(row); });
                break;
            }
        }
    }
    outcome.review = true;
    return outcome;
}

void checkIssu(const Database& db, const table::Table& transmittals, std::string_view nameRef,
               std::string_view drgRese) {
    // A finished company is passed over without telling the caller, and a row it already has is
    // not touched.
    if (!getFinishedByRef(db, companyRef(nameRef)))
        writeRecipient(transmittals, nameRef, reasonWithTexts(db, drgRese));
}

void setIssueType(const Database& db, const DocumentKey& document, table::Row& line) {
    // The rule object lives for this one call, so the defaults and sizes are read afresh each
    // time; a loop over many lines does better to keep one CopiesRule.
    CopiesRule(db).apply(document, line);
}

bool hasHadByDrgNo(const Database& db, const RevisionKey& revision, std::string_view nameRef) {
    // The set holds references at full width, so the name is brought to that width before the
    // comparison.
    return recipientsWhoHad(db, revision).contains(companyRef(nameRef));
}

} // namespace korlith::issue
