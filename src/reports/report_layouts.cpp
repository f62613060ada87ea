/*
 * Builds the print job that the filtered reports share, starting from the job that reportJob makes
 * for the layout and its rows. It then adds the filters as named variables and a set of look-up
 * functions that a layout can call by name. The variables are fixed when the job is made, while
 * each look-up queries the database when it is called. Those functions hold a reference to the
 * database, so it must outlive the returned job.
 */
#include "reports/report_layouts.h"

#include "core/report_jobs.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_type.h"

namespace korlith::reports {
report::Job filteredReportJob(const Session& session, const ReportFilters& filters, std::string_view layout,
                              table::Cursor rows, size_t count) {
    report::Job job = reportJob(session, layout, std::move(rows));
    const KeyRange range = keyRange(filters);
    // SUBTITLE comes from the session's memories and is not worked out from the filters, so it
    // must be set there before this call. TOKEY ends in the byte 0xFF when an upper originator is
    // given without a number, which makes it a bound to compare with, not text to print.
    job.variables.insert({{"FILTERS", describeFilters(filters, session.project.dateOrder)},
                          {"SUBTITLE", session.memories.subTitle},
                          {"FROMKEY", range.fromKey},
                          {"TOKEY", range.toKey},
                          {"DATERECD", filters.dateRecd},
                          {"TODATERECD", filters.toDateRecd},
                          {"ISSUDATE", filters.issuDate},
                          {"TOISSUDATE", filters.toIssuDate},
                          {"DRGRESE", filters.drgRese},
                          {"DRGRESEOUT", filters.drgReseOut},
                          {"DRGRETE", filters.drgRete},
                          {"RECNOS", static_cast<int64_t>(count)}});
    const Database& db = session.db();
    // The look-up function is captured by value because the parameter is gone once byDocument
    // returns.
    const auto byDocument = [&db](std::string (*lookUp)(const Database&, const DocumentKey&)) {
        return [&db, lookUp](std::span<const table::Value> arguments) -> table::Value {
            return lookUp(
                db, DocumentKey(report::textArgument(arguments, 0), report::textArgument(arguments, 1)));
        };
    };
    job.lookUps["GETTITLEBYDRGNO"] = byDocument(getTitleByDrgNo);
    job.lookUps["GETLREVBYDRGNO"] = byDocument(getLRevByDrgNo);
    job.lookUps["GETCOMMENTSBYDRGNO"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return uncodeText(getCommentsByDrgNo(
            db, DocumentKey(report::textArgument(arguments, 0), report::textArgument(arguments, 1))));
    };
    job.lookUps["GETDESCBYREF"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        const std::string list = report::textArgument(arguments, 0);
        // Only the first character of the list argument selects the code list. An empty argument
        // selects the list of the space character instead of a null character.
        return getDescByRef(db, CodeKey(static_cast<CodeList>(list.empty() ? ' ' : list[0]),
                                        report::textArgument(arguments, 1)));
    };
    job.lookUps["GETDATERECDBYDOCNO"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return getDateRecdByDocNo(db, report::textArgument(arguments, 0));
    };
    job.lookUps["GETSTATUSBYDOCNO"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return getStatusByDocNo(db, report::textArgument(arguments, 0));
    };
    job.lookUps["ISSUETYPE"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        // The count is checked first because indexing a span past its end is undefined. Both copy
        // counts must arrive as int64_t values, since std::get throws on another type.
        if (arguments.size() < 5)
            throw std::out_of_range("too few arguments");
        const Copies copies{.fsCopies = std::get<int64_t>(arguments[0]),
                            .fullSize = report::textArgument(arguments, 1),
                            .sdCopies = std::get<int64_t>(arguments[2]),
                            .shotDown = report::textArgument(arguments, 3)};
        return issueType(db, copies, report::textArgument(arguments, 4));
    };
    return job;
}

} // namespace korlith::reports
