#include "reports/report_filters.h"

#include "core/installation.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "platform/table/engine.h"

namespace korlith::reports {
namespace {

constexpr char beyondEveryNumber = '\xFF';
constexpr int64_t highestReceipt = 9999999;

const char* matchWord(Match mode) {
    switch (mode) {
    case Match::Starts: return "starts";
    case Match::Ends: return "ends";
    default: return "contains";
    }
}

std::string describeRange(const std::string& word, Date from, Date to, DateOrder order) {
    if (from.empty() && to.empty())
        return {};
    if (to.empty())
        return word + " from " + from.text(order);
    if (from.empty())
        return word + " to " + to.text(order);
    return word + " " + from.text(order) + " to " + to.text(order);
}

/// A row's stored bytes held in memory, read again as a record. Its table has no memos.
class HeldRow : public table::Record {
public:
    explicit HeldRow(const table::Structure& structure) : Record(structure) {}
    void hold(std::string_view bytes) { bytes_.assign(bytes); }

private:
    std::string memo(const table::Structure::Column& column) const override {
        throw Error(structure_.origin() + " has a memo, " + std::string(column.field.name()) +
                    ", that was not held.");
    }
};

} // namespace

KeyRange keyRange(const ReportFilters& filters) {
    KeyRange range;
    if (!isBlank(filters.madeBy)) {
        range.fromKey = companyRef(upper(trim(filters.madeBy)));
        if (!isBlank(filters.clientDrg))
            range.fromKey += POPIN::CLIENTDRG.padded(upper(trim(filters.clientDrg)));
    }
    if (!isBlank(filters.toMadeBy)) {
        range.toKey = companyRef(upper(trim(filters.toMadeBy)));
        range.toKey += isBlank(filters.toClientDrg)
                           ? std::string(1, beyondEveryNumber)
                           : POPIN::CLIENTDRG.padded(upper(trim(filters.toClientDrg)));
    }
    return range;
}

bool betweenDates(Date date, Date from, Date to) {
    if (date.empty())
        return true;
    return (from.empty() || from <= date) && (to.empty() || to >= date);
}

std::string newestFirstKey(Date date, std::string_view drgNo) {
    // A revision without a date received sorts first in the received order, so it is the oldest here.
    const int days = date.empty() ? btod(lastDate) - Date(1, 1, 1) + 1 : btod(lastDate) - date;
    return padLeft(days, 10) + padLeft(highestReceipt - leadingNumber(drgNo), 10);
}

void registerReportKeys(table::Engine& engine) {
    engine.registerFunction(
        {"NEWESTFIRST", 20, [](const std::string&, const std::vector<std::string>& arguments) {
             return newestFirstKey(Date::fromKey(arguments.at(0)), arguments.at(1));
         }});
}

bool passesReasonOut(const ReportFilters& filters, std::string_view lineReason) {
    return isBlank(filters.drgReseOut) || trimRight(lineReason) == trimRight(filters.drgReseOut);
}

bool passesStatus(const ReportFilters& filters, std::string_view revisionStatus) {
    switch (filters.issuOptn) {
    case StatusOption::Returned:
        return !isBlank(revisionStatus) &&
               (isBlank(filters.drgRete) || trimRight(revisionStatus) == trimRight(filters.drgRete));
    case StatusOption::NotReturned: return isBlank(revisionStatus);
    default: return true;
    }
}

bool hasTextFilters(const ReportFilters& filters) {
    return !isBlank(filters.drgNumber.text) || !isBlank(filters.drgTitle.text) ||
           !isBlank(filters.drgComments.text);
}

bool passesTextFilters(const Database& db, const ReportFilters& filters, const DocumentKey& document) {
    if (!hasTextFilters(filters))
        return true;
    const table::Cursor row = findDocument(db, document);
    const auto passes = [](const TextFilter& filter, std::string_view field) {
        return isBlank(filter.text) || worksOut(filter.mode, trim(filter.text), field);
    };
    // Comments are stored escaped; what the user looks for is the text as typed.
    return passes(filters.drgNumber, trim(row[POPIN::CLIENTDRG])) &&
           passes(filters.drgTitle, row[POPIN::DRGTITLE]) &&
           passes(filters.drgComments, trim(uncodeText(row[POPIN::COMMENTS])));
}

std::string subtitle(const ReportFilters& filters) {
    if (isBlank(filters.drgReseOut))
        return {};
    switch (filters.issuOptn) {
    case StatusOption::Returned: return "Documents which have been returned with a status";
    case StatusOption::NotReturned: return "Documents which have not been returned";
    default: return "Regardless of whether a status has been returned";
    }
}

std::string describeFilters(const ReportFilters& filters, DateOrder order) {
    std::vector<std::string> parts;
    const KeyRange range = keyRange(filters);
    const auto document = [](const std::string& madeBy, const std::string& clientDrg) {
        return isBlank(clientDrg) ? trim(madeBy) : trim(madeBy) + " " + trim(clientDrg);
    };
    if (!range.fromKey.empty() || !range.toKey.empty()) {
        const std::string from =
            range.fromKey.empty() ? "the first" : document(filters.madeBy, filters.clientDrg);
        const std::string to =
            range.toKey.empty() ? "the last" : document(filters.toMadeBy, filters.toClientDrg);
        parts.push_back(from == to ? "Documents of " + from : "Documents from " + from + " to " + to);
    }
    for (std::string text : {describeRange("Received", filters.dateRecd, filters.toDateRecd, order),
                             describeRange("Issued", filters.issuDate, filters.toIssuDate, order)})
        if (!text.empty())
            parts.push_back(std::move(text));
    if (!isBlank(filters.drgRese))
        parts.push_back("Reason (to us) " + trim(filters.drgRese));
    if (!isBlank(filters.drgReseOut))
        parts.push_back("Reason (from us) " + trim(filters.drgReseOut));
    if (filters.issuOptn == StatusOption::Returned && !isBlank(filters.drgRete))
        parts.push_back("Status " + trim(filters.drgRete));
    for (const auto& [word, filter] : {std::pair{"No.", &filters.drgNumber},
                                       {"Title", &filters.drgTitle},
                                       {"Comments", &filters.drgComments}})
        if (!isBlank(filter->text))
            parts.push_back(std::string(word) + " " + matchWord(filter->mode) + " \"" + trim(filter->text) +
                            "\"");
    return parts.empty() ? "All documents" : join(parts, "  \xB7  ");
}

std::string extractedMessage(size_t count) {
    return "Extracted:" + padLeft(static_cast<int64_t>(count), 10) + " Records";
}

bool narrowsTheRange(const ReportFilters& filters) {
    const KeyRange range = keyRange(filters);
    return !range.fromKey.empty() || !range.toKey.empty();
}

bool scanRevisions(const Database& db, const ReportFilters& filters, const Progress& progress,
                   const std::function<void(const table::Record& revision)>& each, const RevisionText& text) {
    const KeyRange range = keyRange(filters);
    const std::string reason = paddedCode(trim(filters.drgRese));
    const auto shown = [&](const table::Record& revision) {
        return progress(text ? text(revision)
                             : std::string(revision.view(POPIV::MADEBY)) + " " +
                                   std::string(revision.view(POPIV::CLIENTDRG)));
    };
    const auto documentKeyOf = [](const table::Record& revision) {
        return std::string(revision.view(POPIV::MADEBY)) + std::string(revision.view(POPIV::CLIENTDRG));
    };
    // Each revision of the range is shown, and may stop the scan, before its own tests.
    const auto handOver = [&](const table::Record& revision) {
        if (!shown(revision))
            return false;
        if ((range.fromKey.empty() ||
             documentKeyOf(revision).substr(0, range.fromKey.size()) >= range.fromKey) &&
            (isBlank(filters.drgRese) || revision.view(POPIV::DRGRESE) == reason) &&
            betweenDates(revision[POPIV::DATERECD], filters.dateRecd, filters.toDateRecd))
            each(revision);
        return true;
    };
    const table::ReadBatch batch(db.engine());
    const table::Table revisions = db.popiv();
    if (narrowsTheRange(filters)) {
        // A range of documents is walked through the order from its first key: its rows are a few blocks,
        // where the whole table would be read in the stored order.
        // A from-key that begins no document key starts the walk at the next key, as the test would.
        table::Cursor revision = revisions.cursor(POPIV::POPIV5);
        for (bool found = range.fromKey.empty() ? revision.first() : revision.seekNear(range.fromKey); found;
             found = revision.next()) {
            if (!range.toKey.empty() && documentKeyOf(revision) > range.toKey)
                break;
            if (!handOver(revision))
                return false;
        }
        return true;
    }

    // Every revision is read in the stored order, in long runs, and put in the order's sequence in memory:
    // walked through the order, a table larger than the cache would be read a block at a time, each read a
    // round trip to a file server. Only their stored bytes are held, one after another. The read may be
    // stopped now and then; each revision is shown once it stands in its place.
    const table::Structure& structure = revisions.structure();
    const size_t rowSize = structure.blankBytes().size();
    std::string held;
    held.reserve(rowSize * revisions.rowCount());
    std::vector<size_t> starts;
    for (const table::Cursor& revision : revisions.rows()) {
        starts.push_back(held.size());
        held += revision.bytes();
        if (starts.size() % 1024 == 0 && !shown(revision))
            return false;
    }
    // The parts of the key of POPIV5, where the rows store them. Equal keys stand in the stored order, as
    // in the order itself.
    std::vector<std::pair<size_t, size_t>> keyParts;
    for (const table::Field& field :
         {table::Field(POPIV::MADEBY), table::Field(POPIV::CLIENTDRG), table::Field(POPIV::DATERECD),
          table::Field(POPIV::DRGNO), table::Field(POPIV::REVNO)}) {
        const table::Structure::Column& column = structure.column(field);
        keyParts.emplace_back(column.offset, column.field.width());
    }
    const std::string_view rows(held);
    std::ranges::stable_sort(starts, [&](size_t one, size_t other) {
        for (const auto& [offset, width] : keyParts)
            if (const int order =
                    rows.substr(one + offset, width).compare(rows.substr(other + offset, width)))
                return order < 0;
        return false;
    });

    HeldRow revision(structure);
    for (const size_t start : starts) {
        revision.hold(rows.substr(start, rowSize));
        if (!handOver(revision))
            return false;
    }
    return true;
}

RevisionKeeper::RevisionKeeper(table::Table work, bool latestOnly)
    : work_(std::move(work)), latestOnly_(latestOnly) {}

void RevisionKeeper::keep(const table::Row& row) {
    if (latestOnly_ && held_ && DocumentKey(*held_) != DocumentKey(row)) {
        work_.append(*held_);
        ++written_;
    }
    if (latestOnly_) {
        held_ = row;
        return;
    }
    work_.append(row);
    ++written_;
}

size_t RevisionKeeper::finish() {
    if (held_) {
        work_.append(*held_);
        ++written_;
        held_.reset();
    }
    return written_;
}

} // namespace korlith::reports
