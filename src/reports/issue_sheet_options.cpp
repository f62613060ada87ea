/*
 * Moves the issue sheet's options between the project's settings rows and IssueSheetOptions. Load
 * and save use the same row codes, so a change to one needs the same change in the other. Dates
 * are stored as text in the date order passed in, so both calls must be given the same order.
 */
#include "reports/issue_sheet_options.h"

#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"

namespace korlith::reports {
namespace {

/// A number as the settings rows keep it: right-aligned in 10 characters.
std::string numberText(int number) {
    // 26 becomes eight blanks and "26"; loading trims it before reading the number.
    return padLeft(number, 10);
}

} // namespace

IssueSheetOptions loadIssueSheetOptions(const Database& db, DateOrder order) {
    IssueSheetOptions options;
    const table::ReadBatch batch(db.engine());
    const int noDocuments = static_cast<int>(leadingNumber(trim(getDescByRef(db, "0ND"))));
    // Anything under 5, including the 0 of a missing row, becomes 26. There is no upper limit
    // here: printSheets refuses a number that is too large for the ordinary layout.
    options.noDocuments = noDocuments < 5 ? 26 : noDocuments;
    // Any stored value but 20 counts as 15.
    options.noColumns = leadingNumber(trim(getDescByRef(db, "0NC"))) == 20 ? 20 : 15;
    const std::string excluded = getDescByRef(db, "0IR").substr(0, 2);
    // Blanks are turned into an empty string, because the selection text tests this option with
    // `empty()`.
    options.drgReseOut = isBlank(excluded) ? std::string() : excluded;
    options.issuDate = Date::fromText(trim(getDescByRef(db, "0IS")), order);
    options.sentDate = Date::fromText(trim(getDescByRef(db, "0SD")), order);
    const std::string issuedTo = getDescByRef(db, "0IT").substr(0, 8);
    // A stored company is taken over only if it can still be found; otherwise the option stays
    // empty.
    if (!isBlank(issuedTo) && findCompany(db, issuedTo))
        options.issuedTo = issuedTo;
    options.pageWize = getFlagByRef(db, "0PW");
    options.abbrevCopies = getFlagByRef(db, "0AC");
    options.summarizeCols = getFlagByRef(db, "0SC");
    options.listRecentRecipients = getFlagByRef(db, "0CE");
    options.hidePrevIssues = getFlagByRef(db, "0HP");
    options.recipsAtEnd = getFlagByRef(db, "0RE");
    options.ignoreUndistributed = getFlagByRef(db, "0IU");
    options.ignoreBlanks = getFlagByRef(db, "0IB");
    options.continuationLayout = getFlagByRef(db, "0CL");
    // Minimising waste has no effect without `ignoreBlanks`, so a stored true is read as false
    // then.
    options.minimiseWaste = options.ignoreBlanks && getFlagByRef(db, "0MW");
    return options;
}

void saveIssueSheetOptions(const Database& db, const IssueSheetOptions& options, DateOrder order) {
    // All under one lock, written together.
    const table::WriteLock saving(db.poppm());
    setDescByRef(db, "0ND", numberText(options.noDocuments));
    setDescByRef(db, "0NC", numberText(options.noColumns));
    setDescByRef(db, "0IR", options.drgReseOut);
    setDescByRef(db, "0IS", options.issuDate.text(order));
    setDescByRef(db, "0SD", options.sentDate.text(order));
    setDescByRef(db, "0IT", options.issuedTo);
    setFlagByRef(db, "0PW", options.pageWize);
    setFlagByRef(db, "0AC", options.abbrevCopies);
    setFlagByRef(db, "0SC", options.summarizeCols);
    setFlagByRef(db, "0CE", options.listRecentRecipients);
    setFlagByRef(db, "0HP", options.hidePrevIssues);
    setFlagByRef(db, "0RE", options.recipsAtEnd);
    setFlagByRef(db, "0IU", options.ignoreUndistributed);
    setFlagByRef(db, "0IB", options.ignoreBlanks);
    setFlagByRef(db, "0CL", options.continuationLayout);
    // The same rule as in loading, so the stored flag is never true while that of `ignoreBlanks`
    // is false.
    setFlagByRef(db, "0MW", options.ignoreBlanks && options.minimiseWaste);
}

} // namespace korlith::reports
