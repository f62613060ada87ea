#include "transmittals/transmittal_report.h"

#include "core/report_jobs.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_type.h"
#include "platform/base/text.h"

namespace korlith::transmittals {
namespace {

using Arguments = std::span<const table::Value>;

/// The look-ups of the transmittal note, over the session's open project.
std::map<std::string, report::LookUp> noteLookUps(const Session& session) {
    const Database& db = session.db();
    return {
        {"GETTITLEBYDOCNO",
         [&db](Arguments in) -> table::Value { return getTitleByDocNo(db, report::textArgument(in, 0)); }},
        {"GETSTATUSBYDOCNO",
         [&db](Arguments in) -> table::Value { return getStatusByDocNo(db, report::textArgument(in, 0)); }},
        {"GETRESEBYDOCNO",
         [&db](Arguments in) -> table::Value { return getReseByDocNo(db, report::textArgument(in, 0)); }},
        {"ISINCOMINGREASON",
         [&db](Arguments in) -> table::Value { return isIncomingReason(db, report::textArgument(in, 0)); }},
        {"GETDESCBYREF",
         [&db](Arguments in) -> table::Value {
             return getDescByRef(
                 db, {static_cast<CodeList>(report::textArgument(in, 0).at(0)), report::textArgument(in, 1)});
         }},
        {"GETLPOREFBYLPONO",
         [&db](Arguments in) -> table::Value { return getLpoRefByLpoNo(db, report::textArgument(in, 0)); }},
        {"ISSUETYPE",
         [&db](Arguments in) -> table::Value {
             const Copies copies{.fsCopies = report::argument<int64_t>(in, 0),
                                 .fullSize = report::textArgument(in, 1),
                                 .sdCopies = report::argument<int64_t>(in, 2),
                                 .shotDown = report::textArgument(in, 3)};
             return issueType(db, copies, in.size() > 4 ? report::textArgument(in, 4) : std::string());
         }},
        {"GETDISTBYDOCNO",
         [&session](Arguments in) -> table::Value {
             const Date since =
                 session.project.sameDayDist && in.size() > 3 ? report::argument<Date>(in, 3) : Date();
             return getDistByDocNo(session.db(), report::textArgument(in, 0), report::textArgument(in, 1),
                                   in.size() > 2 ? report::textArgument(in, 2) : "", since);
         }},
    };
}

} // namespace

report::Job transmittalReport(const Session& session, std::string_view issuRef, WithoutLines withoutLines) {
    const Database& db = session.db();
    const std::string serial = runningNumber(issuRef);
    const table::Cursor transmittal = db.poptr().find(POPTR::POPTR, serial);
    if (!transmittal)
        throw Refusal("Transmittal Serial No. " + trim(serial) +
                          " is no longer there - it may have been deleted at another workstation.",
                      "Problem");
    // By originator, so that the note can group its lines under each.
    table::Cursor lines = db.popis().cursor(POPIS::POPIS2);
    lines.setScope(serial);
    if (!lines.first() && withoutLines == WithoutLines::Refuse)
        throw Refusal("Sorry - Korlith cannot print A transmittal with No Documents.\r\rReview 'Transmittal "
                      "Details' to verify this.",
                      "Unable to Print");
    bool returned = false;
    for (const table::Cursor& line : db.popis().rows(POPIS::POPIS2, serial))
        returned = returned || line[POPIS::NAMEREF] == line[POPIS::MADEBY];

    report::Job job = reportJob(session, "TRANSMIT", lines, "AltTRANSMIT");
    job.variables["ISSUREF"] = serial;
    job.variables["INCLADDR"] = session.project.inclAddr;
    job.variables["FULLDIST"] = session.project.fullDist;
    job.variables["ALLSTATUS"] = session.project.allStatus;
    job.variables["SAMEDAYDIST"] = session.project.sameDayDist;
    job.variables["SHOWSTATUS"] = session.project.allStatus || returned;
    job.setFields("TR", transmittal);
    job.setFields("TO", findCompany(db, transmittal[POPTR::NAMEREF]));
    job.setFields("FROM", findCompany(db, ownOrganisation));
    for (auto& [name, lookUp] : noteLookUps(session))
        job.lookUps[name] = std::move(lookUp);
    return job;
}

} // namespace korlith::transmittals
