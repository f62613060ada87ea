#include "exchange/store_uploads.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::exchange {
namespace {

std::string counted(int done, int picked, std::string_view what) {
    return std::to_string(done) + "/" + std::to_string(picked) + " " + std::string(what);
}

std::string followUpNotice(FollowUp next) {
    switch (next) {
    case FollowUp::Check: return "Failed - Double Checking...";
    case FollowUp::Size: return "Document Size";
    case FollowUp::Reason: return "Reason For Issue";
    case FollowUp::Originator: return "Originator";
    }
    return {};
}

void tell(const UploadWatch& watch, std::string_view text) {
    if (watch.passing)
        watch.passing(text);
}

/// Shows a failure's text; answers whether Esc closed it.
bool showFailure(const UploadWatch& watch, const StoreReply& reply) {
    return reply.failed && watch.waiting && watch.waiting(reply.text);
}

StoreConnection connectionFor(const Session& session, const UploadWatch& watch) {
    StoreConnection connection = storeConnection(session);
    connection.watch = watch.request;
    return connection;
}

/// Copies of the rows, so that no lock is held on the project's table while the requests go.
std::vector<table::Row> copies(table::Cursor& from) {
    std::vector<table::Row> rows;
    for (bool more = from.first(); more; more = from.next())
        rows.emplace_back(from);
    return rows;
}

bool escaped(const UploadWatch& watch) {
    return watch.escaped && watch.escaped();
}

} // namespace

namespace TMPIS3 {
const table::Structure& structure() {
    static const table::Structure structure = [] {
        std::vector<table::Field> fields = POPIS::structure().fields();
        fields.push_back(COMMENTS);
        return table::Structure(fields, "TMPIS3");
    }();
    return structure;
}
} // namespace TMPIS3

std::string revisionUploadQuestion(int picked) {
    return "Upload " + std::to_string(picked) + " flagged records (and any 'attached' documents) to Tessivo";
}

table::Table uploadRevisions(const Session& session, const table::Table& pickList, int picked,
                             const UploadWatch& watch) {
    const WebStore store(session, connectionFor(session, watch));
    table::Table results = createWorkTable(session, "TMPIS3", TMPIS3::structure());
    int done = 0;
    for (const table::Cursor& row : pickList.rows(TMPIS1)) {
        if (!row[POPIS::FLAG])
            continue;
        ++done;
        table::Row result(TMPIS3::structure());
        result.takeFrom(row);
        table::Cursor revision = findRevision(session.db(), RevisionKey(row));
        if (!revision) {
            result.set(TMPIS3::COMMENTS, "Not sent: the revision is no longer in the project.");
            results.append(result);
            continue;
        }
        const bool withFile =
            store.fileAtHand(revision[POPIV::MADEBY], revision[POPIV::FILENAME]).has_value();
        tell(watch, counted(done, picked,
                            withFile ? "Uploading Details of document (with attachment)"
                                     : "Uploading Details of document (with no attachment)"));
        const RevisionResult sent = store.sendRevision(
            revision, [&](FollowUp next) { tell(watch, counted(done, picked, followUpNotice(next))); });
        result.set(TMPIS3::COMMENTS, sent.text);
        results.append(result);
    }
    return results;
}

void uploadCompanies(const Session& session, const UploadWatch& watch) {
    const WebStore store(session, connectionFor(session, watch));
    table::Cursor register_ = session.db().popnm().cursor(POPNM::POPNM);
    for (const table::Row& company : copies(register_)) {
        if (escaped(watch))
            return;
        tell(watch, "Originator: " + std::string(company[POPNM::NAMEREF]));
        if (showFailure(watch, store.sendCompany(company)))
            return;
    }
}

void uploadSizes(const Session& session, const UploadWatch& watch) {
    const WebStore store(session, connectionFor(session, watch));
    table::Cursor list = session.db().poppm().cursor(POPPM::POPPM);
    list.setScope(std::string(1, static_cast<char>(CodeList::Sizes)));
    for (const table::Row& size : copies(list)) {
        const bool last = escaped(watch);
        tell(watch, "Document Size: " + size.trimmed(POPPM::CODE));
        if (showFailure(watch, store.sendSize(size[POPPM::CODE], size[POPPM::DESCRIP])) || last)
            return;
    }
}

} // namespace korlith::exchange
