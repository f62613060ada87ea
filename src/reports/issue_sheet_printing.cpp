/*
 * Takes the issue sheet from the chosen options to its printed or previewed copies. printSheets
 * checks and saves the options, builds the sheet and drops pages, then asks which copies are
 * wanted. For each one, copyFor picks the rows and issueSheetJob fills the page table and hands
 * the layout its variables and work tables. After dropPages the sheet is only read, and all copies
 * share it; what differs between them is the addressee, the rows and the highlights.
 */
#include "reports/issue_sheet_printing.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/report/output.h"
#include "reports/issue_sheet_copies.h"

namespace korlith::reports {
namespace {

/// The reasons of the sheet's columns, each with what it stands for.
std::string reasonKey(const Database& db, const Sheet& sheet) {
    // The set leaves each reason once, in code order, however many columns share it.
    std::set<std::string> codes;
    for (const IssueEvent& event : sheet.columns)
        if (!isBlank(event.drgRese))
            codes.insert(event.drgRese);
    std::vector<std::string> parts;
    for (const std::string& code : codes)
        parts.push_back(trim(code) + " \x96 " + trim(getDescByRef(db, {CodeList::Reasons, code})));
    return join(parts, "     ");
}

/// What the sheet was limited to, in words; empty when it covers every issue of every document.
std::string selection(const Session& session, const Sheet& sheet) {
    const IssueSheetOptions& options = sheet.options;
    std::vector<std::string> parts;
    // Leaving out undistributed documents matters only when no issued-since date is set, so at
    // most one of these two phrases appears.
    if (!options.issuDate.empty())
        parts.push_back("Documents issued since " + session.dateText(options.issuDate));
    else if (options.ignoreUndistributed)
        parts.push_back("Documents never issued left out");
    if (!options.drgReseOut.empty())
        parts.push_back("Issues for " + trim(options.drgReseOut) + " left out");
    if (options.listRecentRecipients)
        parts.push_back("Only recipients sent documents since the first column");
    if (!options.sentDate.empty())
        parts.push_back("Highlighted: sent since " + session.dateText(options.sentDate));
    // The same three conditions under which dropPages looks for pages without marks; a change
    // there must be made here too, or the printed words no longer match the pages.
    if (options.ignoreBlanks && !options.sentDate.empty() && !options.recipsAtEnd)
        parts.push_back("Sheets without issues since " + session.dateText(options.sentDate) + " left out");
    // Bounds of 2 and 5 give "Sheets 2 to 5 only"; a lone bound gets its own wording, and no bound
    // adds nothing.
    if (options.printFrom && options.printTo)
        parts.push_back("Sheets " + std::to_string(*options.printFrom) + " to " +
                        std::to_string(*options.printTo) + " only");
    else if (options.printFrom)
        parts.push_back("Sheets from " + std::to_string(*options.printFrom) + " on");
    else if (options.printTo)
        parts.push_back("Sheets up to " + std::to_string(*options.printTo));
    return join(parts, "  \xB7  ");
}

/// The build's tables as the layout reads them by number: the documents TMPIN, the recipient rows TMPIS, the
/// columns' events TMPID and the copies TMPID2, each with the fields that the sheet fills.
void setWorkTables(report::Job& job, const Sheet& sheet, const std::vector<std::string>& printed) {
    std::vector<table::Row> documents;
    for (const SheetDocument& document : sheet.documents) {
        // The reference is good only until the next `emplace_back`, which may move the rows. The
        // rows keep the order of the sheet's documents, so the DOCROW of a page row, counted from
        // 1, is the number of its record here.
        table::Row& row = documents.emplace_back(POPIN::structure());
        row.set(POPIN::MADEBY, document.madeBy)
            .set(POPIN::CLIENTDRG, document.clientDrg)
            .set(POPIN::DRGTITLE, document.drgTitle)
            .set(POPIN::COMMENTS, document.comments)
            .set(POPIN::ISSUED, document.issued)
            .set(POPIN::DRGSIZE, document.drgSize)
            .set(POPIN::FLAG, document.flag);
    }
    job.setRows("TMPIN", POPIN::structure(), std::move(documents));

    // In the order of the sheet's recipient rows, which RECROW counts in the same way.
    std::vector<table::Row> recipients;
    for (const RecipientRow& recipient : sheet.recipients)
        recipients.emplace_back(POPIS::structure())
            .set(POPIS::NAMEREF, recipient.nameRef)
            .set(POPIS::BATCH, recipient.batch)
            .set(POPIS::FSCOPIES, recipient.copies.fsCopies)
            .set(POPIS::FULLSIZE, recipient.copies.fullSize)
            .set(POPIS::SDCOPIES, recipient.copies.sdCopies)
            .set(POPIS::SHOTDOWN, recipient.copies.shotDown);
    job.setRows("TMPIS", POPIS::structure(), std::move(recipients));

    // One record for each column in column order, so record 1 describes COL01.
    std::vector<table::Row> events;
    for (const IssueEvent& event : sheet.columns)
        events.emplace_back(POPIS::structure())
            .set(POPIS::ISSUDATE, event.issuDate)
            .set(POPIS::REVNO, event.revNo)
            .set(POPIS::DRGRESE, event.drgRese)
            .set(POPIS::BATCH, event.batch);
    job.setRows("TMPID", POPIS::structure(), std::move(events));

    // Every copy on offer is listed, with FLAG telling whether it was chosen. Names are compared
    // exactly, so `chooseCopies` must hand back the offered strings unchanged, padding included.
    std::vector<table::Row> copies;
    for (const std::string& addressee : copiesOnOffer(sheet))
        copies.emplace_back(POPIS::structure())
            .set(POPIS::NAMEREF, addressee)
            .set(POPIS::FLAG, std::ranges::find(printed, addressee) != printed.end());
    job.setRows("TMPID2", POPIS::structure(), std::move(copies));
}

} // namespace

report::Job issueSheetJob(const Session& session, const Sheet& sheet, std::string_view addressee,
                          const SheetCopy& copy, const std::vector<std::string>& printed) {
    const table::Table pages =
        createWorkTable(session, "TMPPAGES", pageRowStructure(), {byRecipient, byPage});
    // The rows are written before the job takes its cursor on the table.
    writePageRows(pages, sheet, copy);
    const Database& db = session.db();
    // Any number but 20 selects the 15-column layouts; the same suffix serves the standard and the
    // project's own layout.
    const std::string columns = sheet.options.noColumns == 20 ? "20" : "15";
    report::Job job = reportJob(session, "DOCUMATRIX" + columns, pages.cursor(), "AltDocuMatrix" + columns);
    const IssueSheetOptions& options = sheet.options;
    job.variables["MADEBY"] = options.madeBy;
    job.variables["ORIGINATOR"] = getNameByRef(db, options.madeBy);
    job.variables["ISSUEDTO"] = std::string(addressee);
    // A copy without addressee gets an empty name, with no look-up made.
    job.variables["ADDRESSEE"] = isBlank(addressee) ? std::string() : getNameByRef(db, companyRef(addressee));
    job.variables["NO_COLUMNS"] = int64_t{options.noColumns};
    job.variables["MAX_LINES"] = int64_t{maxLines};
    // The counts come from the built sheet, not the options. dropPages does not adjust them, so
    // NO_PAGES stays the build's number when pages have been dropped.
    job.variables["NO_DOCUMENTS"] = int64_t{sheet.noDocuments};
    job.variables["NO_RECIPIENTS"] = int64_t{sheet.noRecipients};
    job.variables["NO_DOCPAGES"] = int64_t{sheet.noDocPages};
    job.variables["NO_RECPAGES"] = int64_t{sheet.noRecPages};
    job.variables["NO_PAGES"] = int64_t{sheet.noPages};
    // The number of the last page left in the sheet, not a count and not the last page of this
    // copy: if page 5 of 5 was dropped, it is 4. It is 0 when no page is left.
    job.variables["CURRPAGE"] = int64_t{sheet.pages.empty() ? 0 : sheet.pages.back().pageNo};
    job.variables["FIRSTDATE"] = sheet.firstDate;
    job.variables["LASTDATE"] = sheet.lastDate;
    job.variables["ISSUDATE"] = options.issuDate;
    job.variables["SENTDATE"] = options.sentDate;
    job.variables["DRGRESEOUT"] = options.drgReseOut;
    job.variables["OVERCOLUMNS"] = sheet.overColumns;
    job.variables["PAGEWIZE"] = options.pageWize;
    job.variables["SUMMARIZECOLS"] = options.summarizeCols;
    job.variables["LISTRECENTRECIPIENTS"] = options.listRecentRecipients;
    job.variables["RECIPSATEND"] = options.recipsAtEnd;
    job.variables["IGNOREUNDISTRIBUTED"] = options.ignoreUndistributed;
    job.variables["IGNOREBLANKS"] = options.ignoreBlanks;
    job.variables["MINIMISEWASTE"] = options.minimiseWaste;
    job.variables["CONTINUATIONLAYOUT"] = options.continuationLayout;
    // Taken from the sheet, which knows the continuation sheet that was built; the option may be
    // unset, meaning the latest.
    job.variables["CONTINUATION_NO"] = int64_t{sheet.continuationNo};
    job.variables["HIDEPREVISSUES"] = options.hidePrevIssues;
    job.variables["ABBREV_COPIES"] = options.abbrevCopies;
    job.variables["REASONKEY"] = reasonKey(db, sheet);
    job.variables["SELECTION"] = selection(session, sheet);
    setWorkTables(job, sheet, printed);
    // The layout must pass four values in this order: number of full-size copies, their text,
    // number of shot-down copies, their text. The function captures nothing, so it does not depend
    // on the sheet or session staying alive.
    job.lookUps["ISSUETYPE"] = [](std::span<const table::Value> in) -> table::Value {
        return issueType(Copies{.fsCopies = report::argument<int64_t>(in, 0),
                                .fullSize = report::argument<std::string>(in, 1),
                                .sdCopies = report::argument<int64_t>(in, 2),
                                .shotDown = report::argument<std::string>(in, 3)});
    };
    return job;
}

std::optional<int> printSheets(Session& session, const IssueSheetOptions& options, SheetOutput output,
                               const PrintQuestions& questions) {
    if (isBlank(options.madeBy))
        throw Refusal("You must select a document originator", "Problem", "MADEBY");
    // A number stored outside the spinner's range is shown as it is; the ordinary layout cannot be built
    // with it, as its recipients would have no rows left. Listed at the end, they have pages of their own.
    if (!options.recipsAtEnd && (options.noDocuments < leastDocuments || options.noDocuments > mostDocuments))
        throw Refusal("The number of documents on each page must be from " + std::to_string(leastDocuments) +
                          " to " + std::to_string(mostDocuments),
                      "Problem", "NO_DOCUMENTS");
    const Database& db = session.db();
    // Saved ahead of the build, so the choices are kept even if the build gives no sheet or no
    // copy is chosen.
    saveIssueSheetOptions(db, options, session.project.dateOrder);
    // No sheet ends the run here with nothing printed and no continuation sheet to follow.
    std::optional<Sheet> sheet = buildSheet(db, options, session.clock.today(), questions.build);
    if (!sheet)
        return std::nullopt;
    // Must come before copyFor, whose places would be wrong after an erasure. The answer is not
    // needed: if every page goes, each copy comes out without rows and is skipped below.
    dropPages(*sheet);
    const std::vector<std::string> printed = questions.chooseCopies(copiesOnOffer(*sheet));
    for (const std::string& addressee : printed) {
        const SheetCopy copy = copyFor(*sheet, addressee);
        if (copy.rows.empty())
            continue;
        // Each copy gets a job and page table of its own, while `printed` goes along whole so that
        // the layout can list all chosen copies.
        const report::Job job = issueSheetJob(session, *sheet, addressee, copy, printed);
        if (output == SheetOutput::Preview) {
            report::preview(session.desktop, job);
        } else {
            // A printer that cannot be reached is told, and the next copy is tried.
            try {
                report::print(session.desktop, job);
            } catch (const report::PrinterError& failure) {
                // With no handler to tell, the error leaves the function and the remaining copies
                // are not tried. Only printer errors are caught; any other ends the run.
                if (!session.desktop.errorHandler)
                    throw;
                session.desktop.errorHandler(failure);
            }
        }
        // Puts the current folder back on the project's data after each run, so that the next copy
        // and the caller start from there.
        session.files.setCurrentFolder(session.project.dataLocation);
    }
    // The question is put only when the build gave the warning. On sheet 2 it asks about sheet 1,
    // and a yes answers 1; the caller then has to build and print that sheet itself.
    if (sheet->continuationWarning && questions.reprintPrevious(sheet->continuationNo - 1))
        return sheet->continuationNo - 1;
    return std::nullopt;
}

} // namespace korlith::reports
