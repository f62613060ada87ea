/*
 * Sets up the printed request as a report job whose rows are the totals in TMPIS3 order. Headings,
 * texts and the three stored records are read at once, while titles and size descriptions are
 * fetched through look-ups when the layout asks for them. TMPIS3 must have been built for the
 * request in hand beforehand.
 */
#include "transmittals/print_shop_report.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/text_helpers.h"
#include "platform/base/text.h"
#include "transmittals/print_shop_totals.h"

namespace korlith::transmittals {

namespace {

/// The settings row of the texts above and below the copies.
constexpr CodeKey printShopTexts = "0CP";

} // namespace

report::Job printShopJob(const Session& session) {
    const Database& db = session.db();
    const Task& task = session.task;
    report::Job job = reportJob(session, "COPYSHOP", openWorkTable(session, "TMPIS3").cursor(TMPIS3));
    job.variables["LPOREF"] = trimRight(task.lpoRef);
    job.variables["LPONO"] = task.lpoNo;
    job.variables["COPYSHOP_TRANSLIST"] = task.copyShopTransList;
    // Gives the layout the MADEBY value that marks a total row, to compare its rows with.
    job.variables["TOTALROW"] = totalRow;
    job.variables["TOPTEXT"] = uncodeText(getCommentByRef(db, printShopTexts));
    job.variables["BOTTOMTEXT"] = uncodeText(getNotesByRef(db, printShopTexts));
    job.setFields("REQUEST", db.poplo().find(POPLO::POPLO1, runningNumber(task.lpoNo)));
    job.setFields("SHOP", findCompany(db, printShop));
    job.setFields("OWN", findCompany(db, ownOrganisation));
    // Both look-ups hold a reference to the database, which therefore has to outlive the job.
    job.lookUps["GETTITLEBYDRGNO"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        return getTitleByDrgNo(
            db, DocumentKey(report::textArgument(arguments, 0), report::textArgument(arguments, 1)));
    };
    job.lookUps["SIZEDESC"] = [&db](std::span<const table::Value> arguments) -> table::Value {
        // The argument is padded to the width of a code before it becomes part of the key.
        return getDescByRef(db, CodeKey(CodeList::Sizes, paddedCode(report::textArgument(arguments, 0))));
    };
    return job;
}

} // namespace korlith::transmittals
