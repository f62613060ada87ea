/*
 * Builds the print-shop request as one HTML string and writes it to the temp folder. printShopPage
 * fills a single HtmlPage from top to bottom, so the order of its calls is the order on the page:
 * heading, addresses, upper text, copies, lower text, covered serials. The totals must arrive in
 * TMPIS3 order, because HTML tables are opened and closed as the originator and the revision
 * change from row to row. The print shop's e-mail address falls out of writing the address block
 * and is handed back beside the page.
 */
#include "transmittals/print_shop_page.h"

#include "core/html.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"

namespace korlith::transmittals {
namespace {

constexpr char headerFont[] = "<B><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>";
// Opens a cell and its font; the code that uses it closes both with "</FONT></TD>".
constexpr char textCell[] = "<TD VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>";

// The text is decoded before it is split. Blank lines go from the end alone: "A", "", "B", ""
// becomes "A", "", "B", and a text of nothing but blank lines gives an empty list.
std::vector<std::string> trimmedLines(std::string_view text) {
    std::vector<std::string> lines = memoLines(uncodeText(text));
    // The emptiness test has to come first, as back() on an empty vector is undefined.
    while (!lines.empty() && isBlank(lines.back()))
        lines.pop_back();
    return lines;
}

/// The lines of a text, escaped, with "<br>" between them.
std::string pageText(std::string_view text) {
    std::vector<std::string> lines = trimmedLines(text);
    // Escaping is done line by line before the join; done afterwards it would turn the "<br>"
    // separators into visible text.
    for (std::string& line : lines)
        line = htmlEscape(line);
    return join(lines, "<br>");
}

std::string countCell(int64_t copies) {
    return "<TD WIDTH='10%' BGCOLOR='#ffFFCC' ALIGN = RIGHT><FONT SIZE='1'>" + padLeft(copies, 4) +
           " x </FONT></TD>";
}

std::string sizeCell(std::string_view size) {
    return "<TD WIDTH='10%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" + htmlEscape(size) + "</FONT></TD>";
}

// The reference is held padded to a fixed width, so its trailing blanks are cut for the heading.
// The issue date follows the date order of the page settings.
void writeHead(HtmlPage& page, const Database& db, const PrintShopRequest& request,
               const PageSettings& settings) {
    page.begin("Korlith Print Shop Request")
        .line("<B><CENTER><H3>" + htmlEscape(getNameByRef(db, ownOrganisation)) +
              "<br>PRINT SHOP REQUEST REFERENCE: " + htmlEscape(trimRight(request.lpoRef)) +
              "</H2></CENTER></B><HR>")
        .line(htmlTable)
        .line("<TR>")
        .line("<TD WIDTH='50%' VALIGN=TOP BGCOLOR='#ccccff'>" + std::string(headerFont) + "To:<B><br>")
        .line(htmlEscape(getNameByRef(db, printShop)) + "</B></TD>")
        .line("<TD WIDTH='25%' VALIGN=TOP BGCOLOR='#ccccff'>" + std::string(headerFont) + "From:<B><br>")
        .line(htmlEscape(getNameByRef(db, ownOrganisation)) + "</B></TD>")
        .line("<TD WIDTH='25%' VALIGN=TOP  BGCOLOR='#ccccff'>" + std::string(headerFont) +
              "Issue Date:<B><br>")
        .line(request.issuDate.text(settings.dateOrder) + "</B></TD>")
        .line("</TR>")
        .line("</TABLE>");
}

// Writes the two address blocks side by side. What htmlAddr answers for the print shop is kept as
// the address to mail to; the answer for the own organisation is dropped.
std::string writeAddresses(HtmlPage& page, const Database& db) {
    page.line(htmlTable).line("<TR>").line("<TD WIDTH='50%' VALIGN=TOP>" + std::string(headerFont) + "<B>");
    std::string email = htmlAddr(page, db, printShop, true);
    page.line("</FONT></B>")
        .line("</TD><TD WIDTH='50%' VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'><B>");
    htmlAddr(page, db, ownOrganisation);
    page.line("<br></B></FONT></TD></TR>").line("</TABLE>");
    return email;
}

// The heads are a table of their own, closed before the copies start. They line up with the rows
// below because writeCopies gives its cells the same widths (20%, 5%, the rest, 10%, 10%), so a
// change of width has to be made in both places.
void writeColumnHeads(HtmlPage& page) {
    page.line(htmlTable)
        .line("<TR><TD WIDTH='20%'  BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Document No.</B></FONT></TD>")
        .line("<TD WIDTH='5%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Rev.</B></FONT></TD>")
        .line("<TD WIDTH='*'  BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Title</B></FONT></TD>")
        .line("<TD WIDTH='10%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>No. Of Copies</B></FONT></TD>")
        .line("<TD WIDTH='10%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Size</B></FONT></TD>")
        .line("</TR>")
        .line("</TABLE>")
        .line("<HR>");
}

// Adds a table row, so it has to be called while the revision's table is still open. Nothing is
// written when links are switched off or webStoreLink has no link for the revision's file.
void writeLink(HtmlPage& page, const Database& db, const RevisionKey& revision,
               const PageSettings& settings) {
    if (!settings.wwwLink)
        return;
    if (const auto link = webStoreLink(settings, getFileNameByDrgNo(db, revision)))
        page.line("<TR>")
            .line("<TD COLSPAN=2></TD>")
            .line("<TD COLSPAN=4 BGCOLOR='#ffFFCC'><FONT SIZE='1'>Link : " + *link + "</FONT></TD>")
            .line("</TR>");
}

/// The revision rows by originator, then the summary of the total rows.
void writeCopies(HtmlPage& page, const Database& db, const table::Table& totals,
                 const PageSettings& settings) {
    // Three pieces of state steer the markup: madeBy is set while an originator's table is open,
    // revision while a revision still waits for its link row, and summary once the summary table
    // has been opened.
    std::optional<std::string> madeBy;
    std::optional<RevisionKey> revision;
    bool summary = false;
    // The link row belongs below the last size of a revision, which is known only when another
    // revision or a total row turns up or the rows run out. The reset keeps the link from being
    // written twice.
    const auto endRevision = [&] {
        if (revision)
            writeLink(page, db, *revision, settings);
        revision.reset();
    };
    for (const table::Cursor& row : totals.rows(TMPIS3)) {
        // Total rows carry bytes of 255 in their key and so sort behind the originators; the first
        // one ends the list of documents.
        if (row[POPIS::MADEBY] == totalRow) {
            endRevision();
            // The exchange closes the last originator's table once and leaves madeBy empty, so
            // that further total rows do not close it again.
            if (std::exchange(madeBy, std::nullopt))
                page.line("</TABLE>");
            // The first total row alone opens the summary table, which then stays open until the
            // loop is over.
            if (!std::exchange(summary, true))
                page.line(htmlTable)
                    .line("<TR>")
                    .line(
                        "<TD BGCOLOR='#ccccff'><FONT SIZE='1'><B>Summary of Copy Requirements:</B></FONT></TD>")
                    .line("<TD BGCOLOR='#ccccff'><FONT SIZE='1'><B>No. Copies</B></FONT></TD>")
                    .line("<TD BGCOLOR='#ccccff'><FONT SIZE='1'><B>Size</B></FONT></TD>")
                    .line("<TD BGCOLOR='#ccccff'><FONT SIZE='1'><B>Description</B></FONT></TD>")
                    .line("</TR>");
            page.line("<TR>")
                .line("<TD WIDTH='25%' ></TD>")
                .line(countCell(row[POPIS::FSCOPIES]))
                .line(sizeCell(row[POPIS::FULLSIZE]))
                .line("<TD WIDTH='*' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" +
                      htmlEscape(getDescByRef(db, {CodeList::Sizes, row[POPIS::FULLSIZE]})) + "</FONT></TD>")
                .line("</TR>");
            continue;
        }
        const RevisionKey key(row);
        // A further size of the same revision gets just a count and a size. A revision wanted as 2
        // of A1 and 1 of A3 gives one full row and one short row below it.
        if (revision && *revision == key) {
            page.line("<TR>")
                .line("<TD COLSPAN=3 ></TD>")
                .line(countCell(row[POPIS::FSCOPIES]))
                .line(sizeCell(row[POPIS::FULLSIZE]))
                .line("</TR>");
            continue;
        }
        // Has to run before the originator's table is closed, or the link of the previous revision
        // would land outside it.
        endRevision();
        // On the first row madeBy is empty, which compares unequal to any value, so the first
        // originator gets its heading without a special case.
        if (madeBy != row[POPIS::MADEBY]) {
            if (madeBy)
                page.line("</TABLE>");
            madeBy = row[POPIS::MADEBY];
            // The originator's heading is a complete table by itself; the second table stays open
            // for the revision rows.
            page.line(htmlTable)
                .line("<TR><TD WIDTH='100%' BGCOLOR='#ccccff'><FONT SIZE='1'>Document Originator : <B>" +
                      htmlEscape(*madeBy + " - " + getNameByRef(db, *madeBy)) + "</B></FONT></TD></TR>")
                .line("</TABLE>")
                .line(htmlTable);
        }
        revision = key;
        page.line("<TR>")
            .line("<TD WIDTH='20%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>" + htmlEscape(row[POPIS::CLIENTDRG]) +
                  "</B></FONT></TD>")
            .line("<TD WIDTH='5%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" + htmlEscape(row[POPIS::REVNO]) +
                  "</FONT></TD>")
            .line("<TD WIDTH='*' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" +
                  htmlEscape(getTitleByDrgNo(db, key.document())) + "</FONT></TD>")
            .line(countCell(row[POPIS::FSCOPIES]))
            .line(sizeCell(row[POPIS::FULLSIZE]))
            .line("</TR>");
    }
    endRevision();
    // Closes whichever table is still open, the originator's or the summary. With no rows at all
    // neither was opened, and nothing is closed.
    if (madeBy || summary)
        page.line("</TABLE>");
}

} // namespace

// A text that is empty or holds blank lines alone comes back as an empty string, not as a lone CR
// LF. The lines are not escaped here, unlike those of pageText.
std::string memoTrim(std::string_view text) {
    std::string trimmed;
    for (const std::string& line : trimmedLines(text))
        trimmed += line + CRLF;
    return trimmed;
}

std::string printShopPage(const Database& db, const table::Table& totals, const PrintShopRequest& request,
                          const PageSettings& settings, std::string* printShopEmail) {
    HtmlPage page;
    writeHead(page, db, request, settings);
    const std::string email = writeAddresses(page, db);
    // Callers that have no use for the address pass null, the default.
    if (printShopEmail)
        *printShopEmail = email;
    page.line("<br>").line("<br>");
    page.line(htmlTable)
        .line("<TR>")
        .line(textCell)
        .line(pageText(getCommentByRef(db, printShopTextsRow)))
        .line("</FONT></TD>")
        .line("</TR>")
        .line("</TABLE>");
    page.line("<br>").line("<br>");
    writeColumnHeads(page);
    writeCopies(page, db, totals, settings);
    page.line("<HR>").line("<br>").line("<br>");
    // The lower text and the serials are two rows of one table. The list of serials goes through
    // pageText too, so a very long one is broken at a blank like any other text.
    page.line(htmlTable)
        .line("<TR>")
        .line(textCell)
        .line(pageText(getNotesByRef(db, printShopTextsRow)))
        .line("</FONT></TD>")
        .line("</TR>")
        .line("<TR>")
        .line(textCell)
        .line("This Request applies to Our Serial Nos.:<br>" + pageText(request.transList))
        .line("</FONT></TD>")
        .line("</TR>")
        .line("</TABLE>");
    page.line("</BODY>").line("</HTML>");
    return page.text();
}

// The reference and the serials come from the task; the stored row supplies only the issue date.
// The task must therefore already hold the same request as the row.
WrittenPage writePrintShopPage(const Session& session, const table::Table& totals,
                               const table::Record& request) {
    WrittenPage written{.path = session.installation.tempDir + "COPYSHOP.HTM"};
    const PrintShopRequest in{.lpoRef = session.task.lpoRef,
                              .transList = session.task.copyShopTransList,
                              .issuDate = request[POPLO::ISSUDATE]};
    // The page is an argument, so it is built, and the e-mail address filled in, before writePage
    // starts.
    writePage(session, written.path,
              printShopPage(session.db(), totals, in, PageSettings::of(session), &written.printShopEmail));
    return written;
}

// Takes apart the list that transList puts together: "12, 13" is split at the comma, and the blank
// before 13 is trimmed before the serial is brought to its key form. Blank pieces, as from an
// empty list, are skipped.
void appendCoveredTransmittals(const Session& session, std::string_view page) {
    std::vector<std::string> serials;
    for (const std::string& serial : split(session.task.copyShopTransList, ','))
        if (!isBlank(serial))
            serials.push_back(runningNumber(trim(serial)));
    appendTransmittalPages(session, serials, page);
}

} // namespace korlith::transmittals
