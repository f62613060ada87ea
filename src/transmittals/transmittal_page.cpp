/*
 * Builds the HTML note of a stored transmittal as one string and writes it to a file.
 * transmittalPage sets the order: recipient and sender, comment, column headings, lines grouped by
 * originator, notes and a closing count. The helpers append to one shared HtmlPage, so a table
 * opened in one may be closed in another, and the widths and spans of headings and lines must
 * agree. The functions that write files look the transmittal up afresh, build the whole text and
 * only then call writePage.
 */
#include "transmittals/transmittal_page.h"

#include "core/html.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_type.h"
#include "platform/base/text.h"
#include "platform/net/url_encoding.h"
#include "platform/os/process.h"

namespace korlith::transmittals {
namespace {

constexpr char headerFont[] = "<B><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>";
// Fills the fifth column where a line has no value for it, so that the row keeps its full number
// of cells.
constexpr char blankCell[] = "<TD WIDTH='20%' BGCOLOR='#ffFFCC'> </TD>";

/// Which of the project's extra column is shown: the return status, the reason received with, or both.
struct FifthColumn {
    bool status = false;
    bool incomingReason = false;

    bool shown() const { return status || incomingReason; }

    // Call it only when shown() is true: with neither flag set it would still answer the last
    // heading. The case of both flags is tested first, since a later test would match it too.
    std::string heading() const {
        if (status && incomingReason)
            return "<TD WIDTH='20%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Document Status / <br>Issue Reason (To "
                   "Us)</B></FONT></TD>";
        if (status)
            return "<TD WIDTH='20%' BGCOLOR='#ffFFCC' ALIGN=RIGHT><FONT SIZE='1'><B>Document Status</B></FONT></TD>";
        return "<TD WIDTH='20%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Issue Reason (To Us)</B></FONT></TD>";
    }
};

// The code and its description are escaped together, so callers put the result into a cell without
// escaping it again.
std::string reasonText(const Database& db, std::string_view drgRese) {
    return htmlEscape(std::string(drgRese) + " - " + getDescByRef(db, {CodeList::Reasons, drgRese}));
}

/// The issue type with its size codes escaped and its own " & " kept.
std::string escapedIssueType(const Database& db, const table::Record& line) {
    // The sizes are escaped in a local copy and the stored line is left alone. The result is ready
    // for the page and must not be escaped a second time.
    Copies copies = Copies::of(line);
    copies.fullSize = htmlEscape(copies.fullSize);
    copies.shotDown = htmlEscape(copies.shotDown);
    return issueType(db, copies, line[POPIS::DRGRESE]);
}

void writeHeader(HtmlPage& page, const Database& db, const table::Record& transmittal,
                 const PageSettings& settings) {
    const std::string recipient = transmittal[POPTR::NAMEREF];
    page.line(htmlTable)
        .line("<TR>")
        .line("<TD WIDTH='50%' VALIGN=TOP BGCOLOR='#ccccff'>" + std::string(headerFont) + "To:<B><br>")
        .line(htmlEscape(recipient + " - " + getNameByRef(db, recipient)) + "</B></TD>")
        .line("<TD WIDTH='25%' VALIGN=TOP BGCOLOR='#ccccff'>" + std::string(headerFont) +
              "Transmittal No.:<B><br>")
        .line(htmlEscape(transmittal[POPTR::MCINO]) + "</B></TD>")
        .line("<TD WIDTH='25%' VALIGN=TOP  BGCOLOR='#ccccff'>" + std::string(headerFont) +
              "Issue Date:<B><br>")
        .line(transmittal[POPTR::ISSUDATE].text(settings.dateOrder) + "</B></TD>")
        .line("</TR>");
    // This row appears only for a transmittal with an LPONO. Two empty cells of 50% and 25% come
    // first, so that the reference stands under the issue date.
    if (!isBlank(transmittal[POPTR::LPONO]))
        page.line("<TR>")
            .line("<TD WIDTH='50%' ></TD>")
            .line("<TD WIDTH='25%' ><B></TD>")
            .line("<TD WIDTH='25%' VALIGN=TOP  BGCOLOR='#ccccff'>" + std::string(headerFont) +
                  "Print Shop Request Reference No.:<B><br>")
            .line(htmlEscape(getLpoRefByLpoNo(db, transmittal[POPTR::LPONO])) + "</FONT></B></TR>")
            .line("</TR>");
    page.line("</TABLE>");
}

// htmlAddr writes straight to the page, so its two calls must stay between the lines that open and
// close their cells.
void writeAddresses(HtmlPage& page, const Database& db, const table::Record& transmittal) {
    page.line(htmlTable).line("<TR>").line("<TD WIDTH='50%' VALIGN=TOP>" + std::string(headerFont) + "<B>");
    htmlAddr(page, db, transmittal[POPTR::NAMEREF]);
    page.line("</FONT></B>")
        .line("</TD><TD WIDTH='50%' VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>From:<B><br>");
    htmlAddr(page, db, ownOrganisation);
    page.line("<br></B></FONT></TD></TR>").line("</TABLE>");
}

// `cell` must open both a TD and a FONT, because the lines below close them. The memo is turned
// into HTML by htmlPrint.
void writeText(HtmlPage& page, std::string_view cell, std::string_view memo) {
    page.line(htmlTable)
        .line("<TR>")
        .line(cell)
        .line(htmlPrint(memo))
        .line("</FONT></TD>")
        .line("</TR>")
        .line("</TABLE>")
        .line("<br>")
        .line("<br>");
}

// The headings are a table of their own, closed here. They line up with the lines below only
// through equal widths, 5%, 20%, 10% and 20%, so a width changed here must be changed in writeLine
// too.
void writeHeadings(HtmlPage& page, const FifthColumn& fifth) {
    page.line(htmlTable)
        .line("<TR><TD WIDTH='*'  BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Document No.</B></FONT></TD>")
        .line("<TD WIDTH='5%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Rev.</B></FONT></TD>")
        .line(
            "<TD WIDTH='20%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Reason for Issue<br>(From Us)</B></FONT></TD>")
        .line("<TD WIDTH='10%' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>Issue Type</B></FONT></TD>");
    if (fifth.shown())
        page.line(fifth.heading());
    page.line("</TR>").line("</TABLE>").line("<HR>");
}

// Leaves its second table open for the rows that writeLine adds; writeLines closes it when the
// originator changes or the lines end.
void writeOriginatorBar(HtmlPage& page, const Database& db, const std::string& madeBy) {
    page.line(htmlTable)
        .line("<TR><TD WIDTH='100%' BGCOLOR='#ccccff'><FONT SIZE='1'>Document Originator : <B>" +
              htmlEscape(madeBy + " - " + getNameByRef(db, madeBy)) + "</B></FONT></TD></TR>")
        .line("</TABLE>")
        .line(htmlTable);
}

// A line takes two rows, and a third for its link. The spans must add up alike: the first row has
// 2 + 1 + 1 + 1 = 5 columns and the second 1 + 4 = 5. The fifth heading's cell makes both 6, which
// is also the link row's 1 + 1 + 4.
void writeLine(HtmlPage& page, const Database& db, const table::Record& line, const FifthColumn& fifth,
               const PageSettings& settings) {
    const std::string drgNo = line[POPIS::DRGNO];
    page.line("<TR>")
        .line("<TD COLSPAN = 2 BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>" + htmlEscape(line[POPIS::CLIENTDRG]) +
              "</B></FONT></TD>")
        .line("<TD WIDTH='5%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" + htmlEscape(line[POPIS::REVNO]) +
              "</FONT></TD>")
        .line("<TD WIDTH='20%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" + reasonText(db, line[POPIS::DRGRESE]) +
              "</FONT></TD>")
        .line("<TD WIDTH='10%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" + escapedIssueType(db, line) +
              "</FONT></TD>");
    // The status goes in the first row and the incoming reason in the second, so with both flags
    // set they stand one above the other, as the joint heading names them.
    if (fifth.shown()) {
        // A returned document carries its return status; one passed on to another company does not.
        if (fifth.status && line[POPIS::NAMEREF] == line[POPIS::MADEBY])
            page.line("<TD WIDTH='20%' BGCOLOR='#ffFFCC' ALIGN=RIGHT><FONT SIZE='2'><B>" +
                      htmlEscape(getStatusByDocNo(db, drgNo)) + "</B></FONT></TD>");
        else
            page.line(blankCell);
    }
    page.line("</TR>")
        .line("<TR>")
        .line("<TD WIDTH = '5%'></TD>")
        .line("<TD WIDTH='*' COLSPAN=4 BGCOLOR='#ffFFCC'><FONT SIZE='1'>" +
              htmlEscape(getTitleByDocNo(db, drgNo)) + "</FONT></TD>");
    // When only the status is shown, the second row gets a blank cell to keep its six columns.
    if (fifth.incomingReason)
        page.line("<TD WIDTH='20%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>" +
                  reasonText(db, getReseByDocNo(db, drgNo)) + "</FONT></TD>");
    else if (fifth.shown())
        page.line(blankCell);
    page.line("</TR>");
    if (!settings.wwwLink)
        return;
    // A file name without "/" gives no link, and then no row is written. The link is finished HTML
    // and goes in as it is.
    if (const auto link = webStoreLink(settings, getFileNameByDrgNo(db, RevisionKey(line))))
        page.line("<TR>")
            .line("<TD><FONT SIZE='1'><B></B></FONT></TD>")
            .line("<TD><FONT SIZE='1'><B></B></FONT></TD>")
            .line("<TD COLSPAN = 4 BGCOLOR='#ffFFCC'><FONT SIZE='1'>Link : " + *link + "</FONT></TD>")
            .line("</TR>");
}

/// Writes the lines by originator and answers how many there were.
int64_t writeLines(HtmlPage& page, const Database& db, std::string_view issuRef, const FifthColumn& fifth,
                   const PageSettings& settings) {
    int64_t count = 0;
    // Empty means that no line has been read yet, which keeps that state apart from a line whose
    // originator is blank.
    std::optional<std::string> madeBy;
    // A new bar is written whenever the originator differs from the line before, so the grouping
    // rests on the order of POPIS2. Lines of originators A, A, B give two bars, two closed tables
    // and a count of 3.
    for (const table::Cursor& line : db.popis().rows(POPIS::POPIS2, issuRef)) {
        if (madeBy && *madeBy != line[POPIS::MADEBY])
            page.line("</TABLE>");
        if (!madeBy || *madeBy != line[POPIS::MADEBY]) {
            madeBy = line[POPIS::MADEBY];
            writeOriginatorBar(page, db, *madeBy);
        }
        writeLine(page, db, line, fifth, settings);
        ++count;
    }
    // Closes the last originator's table; a transmittal without lines has opened none.
    if (madeBy)
        page.line("</TABLE>");
    return count;
}

} // namespace

PageSettings PageSettings::of(const Session& session) {
    return {.dateOrder = session.project.dateOrder,
            .wwwLink = session.project.wwwLink,
            .wwwBasePath = session.project.wwwBasePath};
}

std::optional<std::string> webStoreLink(const PageSettings& settings, std::string_view fileName) {
    const std::string name = trim(fileName);
    // This test comes before the one for a web address, which passes it by the slashes after its
    // scheme.
    if (name.find('/') == std::string::npos)
        return std::nullopt;
    // A web address is linked as it stands; only a name in the web store lies under the project's address.
    std::string address = name;
    if (!os::isWebAddress(name)) {
        // The parts are encoded one by one so that "/" stays a separator: "A/B C.PDF" becomes
        // "A/B%20C.PDF" after the base path. The base path is joined without a slash, so it must
        // bring its own.
        std::vector<std::string> parts = split(name, '/');
        for (std::string& part : parts)
            part = net::percentEncode(part);
        address = settings.wwwBasePath + join(parts, "/");
    }
    // The address is escaped for the attribute after its encoding, while the text shown is the
    // name as stored.
    return "<A HREF='" + htmlEscape(address) + "'>" + htmlEscape(name) + "</A>";
}

std::string transmittalPage(const Database& db, const table::Record& transmittal, std::string_view issuRef,
                            const PageSettings& settings, bool appended) {
    HtmlPage page;
    page.begin("Korlith Transmittal Serial No.:" + std::string(issuRef));
    // The paragraph opened here carries the page break and is closed after the serial line at the
    // end.
    if (appended)
        page.line("<P STYLE='page-break-before: always'>");
    page.line("<B><CENTER><H3>" + htmlEscape(getNameByRef(db, ownOrganisation)) +
              "<br>TRANSMITTAL NOTE</H2></CENTER></B><HR>");
    writeHeader(page, db, transmittal, settings);
    writeAddresses(page, db, transmittal);
    writeText(page, "<TD VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>",
              transmittal[POPTR::COMMENT]);
    // Read at each page, so that a change of the project's settings shows on the next one.
    const FifthColumn fifth{.status = getFlagByRef(db, "0ST"), .incomingReason = getFlagByRef(db, "0RI")};
    writeHeadings(page, fifth);
    // The lines are selected by the key form of the serial, while the title and the closing line
    // print issuRef as given. The count is known only after the lines are written, which is why it
    // stands at the foot.
    const int64_t count = writeLines(page, db, runningNumber(issuRef), fifth, settings);
    page.line("<HR>");
    writeText(page, "<TD COLSPAN = 2 VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>",
              transmittal[POPTR::NOTES]);
    page.line("<FONT FACE='Arial' COLOR='DarkBlue' SIZE='1'>Serial No.:" + std::string(issuRef) + " - " +
              padLeft(count, 10) + " Items</FONT><br>");
    if (appended)
        page.line("</p>");
    page.line("</BODY>").line("</HTML>");
    return page.text();
}

std::string transmittalPagePath(const Session& session, std::string_view issuRef) {
    return session.installation.tempDir + trim(issuRef) + ".HTM";
}

namespace {

// Looks the row up by the key form of the serial, and throws rather than answer a cursor off the
// rows, so callers can use the result unchecked.
table::Cursor storedTransmittal(const Session& session, std::string_view issuRef) {
    table::Cursor transmittal = session.db().poptr().find(POPTR::POPTR, runningNumber(issuRef));
    if (!transmittal)
        throw Refusal("Transmittal Serial No. " + trim(issuRef) +
                          " is no longer there - it may have been deleted at another workstation.",
                      "Problem");
    return transmittal;
}

} // namespace

std::string writeTransmittalPage(const Session& session, std::string_view issuRef) {
    // Comes before any file is touched, so a refusal writes and erases nothing.
    const table::Cursor transmittal = storedTransmittal(session, issuRef);
    const std::string path = transmittalPagePath(session, issuRef);
    writePage(session, path, transmittalPage(session.db(), transmittal, issuRef, PageSettings::of(session)));
    return path;
}

void appendTransmittalPage(const Session& session, std::string_view issuRef, std::string_view file) {
    appendTransmittalPages(session, {std::string(issuRef)}, file);
}

void appendTransmittalPages(const Session& session, const std::vector<std::string>& issuRefs,
                            std::string_view file) {
    std::string pages;
    // All the pages are built in memory before `file` is read or written. A refusal at the third
    // of three serials therefore leaves the file without the first two as well.
    for (const std::string& issuRef : issuRefs)
        pages += transmittalPage(session.db(), storedTransmittal(session, issuRef), issuRef,
                                 PageSettings::of(session), true);
    // writePage replaces the whole file, so the earlier content is read here and written back in
    // front of the new pages. A missing file counts as empty.
    const std::string before = session.files.fileExists(file) ? session.files.read(file) : std::string();
    writePage(session, file, before + pages);
}

void writePage(const Session& session, std::string_view path, std::string_view text) {
    try {
        // The old page goes before the new one is written, so that a failed write cannot leave it
        // to be taken for the new one.
        session.files.erase(path);
        session.files.write(path, text);
    } catch (const Error& failure) {
        // Removes what a failed write may have left. The error thrown next carries the text and
        // number of the first failure, not of this erase.
        attempt([&] { session.files.erase(path); });
        throw Error("Unable to write the page " + std::string(path) + ":\n" + failure.what(),
                    failure.number());
    }
}

} // namespace korlith::transmittals
