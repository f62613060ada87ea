/*
 * Carries the lines of a transmittal import through review into the document register.
 * fillMappings() lists the sender's distinct originators, reasons and sizes with a suggestion for
 * each, which chooseSavedAs() can replace; prepareReview() then applies them to the lines, and
 * commitImport() writes the accepted ones to POPIN and POPIV. ACTION carries a line's state: "A"
 * for accepted, "R" for refused, blank for left out. FLAG has two meanings: in a mapping row the
 * value is acceptable, in an import line the user has ticked it to be left out.
 */
#include "exchange/assisted_import.h"

#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"

#include <map>

namespace korlith::exchange {
namespace {

// Each mapping table has the structure of the import table and one order, on the code as it was
// sent. The order's name serves as the table's name too.
constexpr table::Order TMPNM{"TMPNM", "MADEBY"};
constexpr table::Order TMPRESE{"TMPRESE", "DRGRESE"};
constexpr table::Order TMPSIZE{"TMPSIZE", "DRGSIZE"};
constexpr Mapping mappings[] = {Mapping::Originators, Mapping::Reasons, Mapping::Sizes};

std::string tableName(Mapping mapping) {
    return std::string(mappingOrder(mapping).name);
}

// Originators have no code list and would come out as Sizes, so callers must deal with them before
// asking.
CodeList codeList(Mapping mapping) {
    return mapping == Mapping::Reasons ? CodeList::Reasons : CodeList::Sizes;
}

/// The company that another installation's code names: the first in reference order that carries it as its
/// AKA, else the one of that reference.
table::Cursor companyOfSender(const Database& db, std::string_view code) {
    // A blank code would match a company that has no AKA, so fillMappings() does not ask about
    // blank ones.
    table::Cursor byAka = db.popnm().find(POPNM::POPNM2, companyRef(code));
    if (byAka.onRow())
        return byAka;
    return findCompany(db, code);
}

/// Whether the project has the value that a mapping row is saved as.
bool known(const Database& db, Mapping mapping, std::string_view value) {
    // Blank is never acceptable, so a line sent without a reason or size waits until a value is
    // chosen for it.
    if (isBlank(value))
        return false;
    if (mapping == Mapping::Originators)
        return findCompany(db, value).onRow();
    return codeExists(db, {codeList(mapping), paddedCode(value)});
}

/// The mapping row of the import row's code, or off the rows.
table::Cursor mappingOf(const Session& session, Mapping mapping, const table::Record& importRow) {
    table::Cursor row = mappingTable(session, mapping).cursor(mappingOrder(mapping));
    row.seekExact(importRow[sentCode(mapping)]);
    return row;
}

} // namespace

const table::TextField& sentCode(Mapping mapping) {
    switch (mapping) {
    case Mapping::Originators: return TMPIMPT::MADEBY;
    case Mapping::Reasons: return TMPIMPT::DRGRESE;
    case Mapping::Sizes: break;
    }
    return TMPIMPT::DRGSIZE;
}

const table::TextField& savedAs(Mapping mapping) {
    switch (mapping) {
    case Mapping::Originators: return TMPIMPT::NEWMADEBY;
    case Mapping::Reasons: return TMPIMPT::NEWRESE;
    case Mapping::Sizes: break;
    }
    return TMPIMPT::NEWSIZE;
}

const table::Order& mappingOrder(Mapping mapping) {
    switch (mapping) {
    case Mapping::Originators: return TMPNM;
    case Mapping::Reasons: return TMPRESE;
    case Mapping::Sizes: break;
    }
    return TMPSIZE;
}

table::Table mappingTable(const Session& session, Mapping mapping) {
    return openWorkTable(session, tableName(mapping));
}

void fillMappings(const Session& session) {
    const Database& db = session.db();
    for (const Mapping mapping : mappings) {
        const table::Table table =
            createWorkTable(session, tableName(mapping), TMPIMPT::structure(), {mappingOrder(mapping)});
        std::map<std::string, bool> seen;
        const table::WriteLock lock(table);
        for (const table::Cursor& line : importTable(session).rows(TMPIMPT::TMPIMPT)) {
            const std::string code = line[sentCode(mapping)];
            // One row for each distinct code, however many lines carry it. The comparison is
            // exact, so "ab" and "AB" get a row each.
            if (!seen.emplace(code, true).second)
                continue;
            table::Row row(TMPIMPT::structure());
            row.set(sentCode(mapping), code);
            // An originator is translated through the companies, while a reason or size is
            // suggested unchanged if the project has that code. Without a match the row holds just
            // the sent code, for the user to complete.
            if (mapping == Mapping::Originators) {
                const std::optional<table::Cursor> company =
                    isBlank(code) ? std::nullopt : std::optional(companyOfSender(db, code));
                if (company && company->onRow())
                    row.set(TMPIMPT::NEWMADEBY, (*company)[POPNM::NAMEREF])
                        .set(TMPIMPT::PREFIX, (*company)[POPNM::PREFIX])
                        .set(TMPIMPT::FLAG, true);
            } else if (known(db, mapping, code)) {
                row.set(savedAs(mapping), code).set(TMPIMPT::FLAG, true);
            }
            table.append(row);
        }
    }
}

// Stores the choice even when the project does not have it, but with FLAG off, so that
// prepareReview() holds back the lines that depend on it. " abc " is stored as "ABC". An
// acceptable originator brings its own company's prefix, replacing the one in the row; an
// unacceptable one leaves that prefix as it was.
void chooseSavedAs(const Session& session, Mapping mapping, table::Cursor& row, std::string_view value) {
    const std::string chosen = upper(trim(value));
    const bool acceptable = known(session.db(), mapping, chosen);
    row.update([&](table::Row& changed) {
        changed.set(savedAs(mapping), chosen).set(TMPIMPT::FLAG, acceptable);
        if (mapping == Mapping::Originators && acceptable)
            changed.set(TMPIMPT::PREFIX, findCompany(session.db(), chosen)[POPNM::PREFIX]);
    });
}

std::string savedAsDescription(const Session& session, Mapping mapping, const table::Record& row) {
    const std::string value = row[savedAs(mapping)];
    if (isBlank(value))
        return {};
    if (mapping == Mapping::Originators)
        return trimRight(findCompany(session.db(), value)[POPNM::NAME]);
    return trimRight(getDescByRef(session.db(), {codeList(mapping), value}));
}

namespace {

/// What goes in front of a number: the prefix trimmed, less one closing "%".
std::string leadOf(std::string_view prefix) {
    std::string lead = trim(prefix);
    // "AB-%" gives "AB-", and "AB%%" gives "AB%". A lone "%" leaves nothing and so means no
    // prefix.
    if (lead.ends_with('%'))
        lead.pop_back();
    return lead;
}

/// Whether the prefix makes the number too long for its field.
bool prefixCuts(std::string_view prefix, std::string_view number) {
    const std::string lead = leadOf(prefix);
    // Blanks after the number do not count: a lead of 4 with a number of 26 just fills the 30
    // characters, and with one of 27 it is cut. The first two conditions mirror those in
    // applyPrefix() and must change together with them.
    return !lead.empty() && !number.starts_with(lead) &&
           lead.size() + trimRight(number).size() > size_t(POPIN::CLIENTDRG.width());
}

} // namespace

std::string applyPrefix(std::string_view prefix, std::string_view number) {
    const std::string lead = leadOf(prefix);
    // A number that already starts with the lead is not given it twice: with "AB-", "100" becomes
    // "AB-100", and "AB-100" stays as it is. Letter case counts here.
    if (lead.empty() || number.starts_with(lead))
        return std::string(number);
    return POPIN::CLIENTDRG.padded(lead + std::string(number));
}

// Works from the fields as they were sent, not from the NEW ones, so running it again after a
// mapping has changed does not add a prefix twice. It does overwrite whatever the NEW fields of an
// acceptable line held.
void prepareReview(const Session& session) {
    const Database& db = session.db();
    const table::Table rows = importTable(session);
    const table::WriteLock lock(rows);
    // The register is looked up for every line.
    const table::ReadBatch batch(db.engine());
    for (table::Cursor& line : rows.rows(TMPIMPT::TMPIMPT)) {
        const table::Cursor originator = mappingOf(session, Mapping::Originators, line);
        const table::Cursor reason = mappingOf(session, Mapping::Reasons, line);
        const table::Cursor size = mappingOf(session, Mapping::Sizes, line);
        // One unacceptable mapping is enough to hold the line back. Its ACTION is blanked, as it
        // may still be "A" from an earlier run.
        const bool acceptable = originator[TMPIMPT::FLAG] && reason[TMPIMPT::FLAG] && size[TMPIMPT::FLAG];
        line.update([&](table::Row& row) {
            if (!acceptable) {
                row.set(TMPIMPT::ACTION, "");
                return;
            }
            const std::string madeBy = originator[TMPIMPT::NEWMADEBY];
            const std::string number = applyPrefix(originator[TMPIMPT::PREFIX], line[TMPIMPT::CLIENTDRG]);
            // A document already in the register keeps its title there; the sent title serves for
            // a new document or one whose title is blank.
            const std::string known = getTitleByDrgNo(db, DocumentKey(madeBy, number));
            row.set(TMPIMPT::NEWMADEBY, madeBy)
                .set(TMPIMPT::NEWRESE, reason[TMPIMPT::NEWRESE])
                .set(TMPIMPT::NEWSIZE, size[TMPIMPT::NEWSIZE])
                .set(TMPIMPT::ACTION, "A")
                .set(TMPIMPT::NEWDRG, number)
                .set(TMPIMPT::NEWTITLE, isBlank(known) ? line[TMPIMPT::DRGTITLE] : known)
                .set(TMPIMPT::NEWREVNO, line[TMPIMPT::REVNO])
                .set(TMPIMPT::NEWTRANS, line[TMPIMPT::TRANSNO])
                .set(TMPIMPT::NEWRECD, line[TMPIMPT::DATERECD]);
        });
    }
}

// Looks for two different sent documents that the cutting of a prefixed number would turn into
// one, and returns the message for the first such pair, or the empty text. With the lead "AB-",
// two numbers of 30 characters that differ only in their last three both keep their first 27 and
// so become the same. Run it after prepareReview(), whose results it compares.
std::string numbersMadeOne(const Session& session) {
    struct Sent {
        std::string madeBy, clientDrg;
        bool cut;
    };
    std::map<std::string, Sent> firstOf;
    for (const table::Cursor& line : importTable(session).rows(TMPIMPT::TMPIMPT)) {
        if (line[TMPIMPT::ACTION] != "A")
            continue;
        const std::string prefix = mappingOf(session, Mapping::Originators, line)[TMPIMPT::PREFIX];
        const bool cut = prefixCuts(prefix, line[TMPIMPT::CLIENTDRG]);
        const Sent sent{line[TMPIMPT::MADEBY], line[TMPIMPT::CLIENTDRG], cut};
        // In capitals, as commitLine() stores them, so that numbers differing in letter case alone
        // are seen to meet.
        const std::string key = upper(line[TMPIMPT::NEWMADEBY]) + upper(line[TMPIMPT::NEWDRG]);
        const auto [place, added] = firstOf.emplace(key, sent);
        const Sent& other = place->second;
        // Several revisions of one document share a key and are no clash, hence the comparison of
        // what was sent. Different numbers that meet without either being cut are let through.
        if (!added && (cut || other.cut) &&
            (other.madeBy != sent.madeBy || other.clientDrg != sent.clientDrg))
            return "The document numbers " + trimRight(other.clientDrg) + " and " +
                   trimRight(sent.clientDrg) + " would both be stored as " +
                   trimRight(line[TMPIMPT::NEWDRG]) +
                   ", as a document number holds 30 characters. Shorten the prefix or correct the number.";
    }
    return {};
}

namespace {

enum class Outcome { Added, Reissued, Refused };

/// Writes one prepared line, the look-ups and their writes under one lock.
Outcome commitLine(const Database& db, const table::Record& line) {
    const std::string madeBy = companyRef(upper(trim(line[TMPIMPT::NEWMADEBY])));
    const std::string number = upper(line[TMPIMPT::NEWDRG]);
    const DocumentKey document(madeBy, number);
    const RevisionKey revisionKey(document, upper(line[TMPIMPT::NEWREVNO]));
    const table::WriteLock lock({db.popin(), db.popiv()});
    // Tested before anything is written, so a refused line leaves the register untouched. The
    // company is looked up again because it may have gone since the mapping was made.
    if (isBlank(number) || isBlank(madeBy) || !findCompany(db, madeBy).onRow())
        return Outcome::Refused;
    table::Cursor revision = findRevision(db, revisionKey);
    // A revision that is already there is just put back among those awaiting issue. The line's
    // title, size, date and file are not taken over.
    if (revision.onRow()) {
        changeRevision(db, revision, [](table::Row& row) { row.set(POPIV::ISSUED, false); });
        return Outcome::Reissued;
    }
    // The document first, so that a failure leaves no revision without its document.
    const auto describe = [&](table::Row& row) {
        row.set(POPIN::DRGTITLE, upper(line[TMPIMPT::NEWTITLE])).set(POPIN::DRGSIZE, line[TMPIMPT::NEWSIZE]);
    };
    if (table::Cursor existing = findDocument(db, document); existing.onRow()) {
        // A document that exists takes the line's title and size, in place of those it had.
        existing.update(describe);
    } else {
        table::Row added = db.popin().blankRow();
        document.writeTo(added);
        describe(added);
        db.popin().append(added);
    }
    table::Row added = db.popiv().blankRow();
    revisionKey.writeTo(added);
    added.set(POPIV::DRGRESE, line[TMPIMPT::NEWRESE])
        .set(POPIV::TRANSNO, line[TMPIMPT::NEWTRANS])
        .set(POPIV::DATERECD, line[TMPIMPT::NEWRECD])
        .set(POPIV::FILENAME, storedFileName(line[TMPIMPT::FILENAME]));
    // Goes through revisions.h rather than a plain append, because the order POPIN3 of the
    // document depends on its latest revision.
    addRevision(db, added);
    return Outcome::Added;
}

} // namespace

// Takes the lines marked "A" and counts what became of them. commitLine() takes the same two locks
// again within these. A line that was written keeps its "A", so a second call would find its
// revision and count it as reissued.
CommitCount commitImport(const Session& session) {
    CommitCount count;
    // The lines reach the files together, in few writes, rather than one lock and write after another.
    const table::WriteLock lock({session.db().popin(), session.db().popiv()});
    for (table::Cursor& line : importTable(session).rows(TMPIMPT::TMPIMPT)) {
        if (line[TMPIMPT::ACTION] != "A")
            continue;
        // A row ticked on the review is left out.
        if (line[TMPIMPT::FLAG]) {
            line.set(TMPIMPT::ACTION, "");
            continue;
        }
        // Two lines for the same revision count as one added and one reissued, as the second finds
        // what the first wrote.
        switch (commitLine(session.db(), line)) {
        case Outcome::Added: ++count.added; break;
        case Outcome::Reissued: ++count.reissued; break;
        case Outcome::Refused:
            line.set(TMPIMPT::ACTION, "R");
            ++count.refused;
            break;
        }
    }
    return count;
}

// Blanks the accepted lines so that commitImport() passes over them. Refused lines keep their "R",
// and nothing already in the register is undone.
void abandonImport(const Session& session) {
    const table::Table rows = importTable(session);
    const table::WriteLock lock(rows);
    for (table::Cursor& line : rows.rows(TMPIMPT::TMPIMPT))
        if (line[TMPIMPT::ACTION] == "A")
            line.set(TMPIMPT::ACTION, "");
}

// Stores the sender's code and the prefix with each chosen company, so that companyOfSender() and
// fillMappings() can suggest them at the next import. Where several codes were mapped to one
// company, the last in code order wins: "X1" and "X2" both saved as "ABC" leave it with the AKA
// "X2".
void rememberOriginators(const Session& session) {
    const Database& db = session.db();
    for (const table::Cursor& mapping : mappingTable(session, Mapping::Originators).rows(TMPNM)) {
        const std::string nameRef = mapping[TMPIMPT::NEWMADEBY];
        if (isBlank(nameRef))
            continue;
        const table::WriteLock lock(db.popnm());
        table::Cursor company = findCompany(db, nameRef);
        if (!company.onRow())
            continue;
        company.update([&](table::Row& row) {
            // A line without an originator names no sender, and must not wipe the one remembered.
            const std::string sender = mapping[TMPIMPT::MADEBY];
            // A code equal to the company's own reference needs no AKA, since companyOfSender()
            // falls back on the reference. The prefix is stored in either case, even a blank one.
            if (!isBlank(sender) && sender != row[POPNM::NAMEREF])
                row.set(POPNM::AKA, sender);
            row.set(POPNM::PREFIX, mapping[TMPIMPT::PREFIX]);
        });
    }
}

} // namespace korlith::exchange
