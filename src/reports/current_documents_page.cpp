/*
 * Turns the extracted revisions into an HTML report and writes it to the temp folder.
 * currentDocumentsPage reads the work table in its sorted order and calls the small writers, which
 * append to one shared HtmlPage. A new heading starts whenever the originator or document changes,
 * so the rows must stay grouped by both. A document's table spans several calls: writeDocumentHead
 * opens it, writeRevision and writeComments add rows, and endDocument closes it.
 */
#include "core/html.h"
#include "core/project_settings.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "reports/current_documents.h"

// Stored values are escaped on the page, so that a title holding "<" or "&" reads as typed.

namespace korlith::reports {
namespace {

void writeHead(HtmlPage& page, const Session& session, std::string_view selection) {
    const Database& db = session.db();
    page.begin("Korlith - Current Documents Report");
    page.line("<B><CENTER><H3>" + htmlEscape(getNameByRef(db, ownOrganisation)) + "</H3></CENTER></B><HR>");
    page.line(htmlTable).line("<TR>").line(
        "<TD WIDTH='50%' VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'SIZE='1'>From:<B><br>");
    htmlAddr(page, db, ownOrganisation);
    for (const char* line :
         {"<br></B></FONT></TD>", "<TD WIDTH='50%' VALIGN=TOP><FONT FACE='Arial' COLOR='DarkBlue'><H2><B>",
          "Current<BR>Documents<BR>Report", "<br></B></H2></FONT></TD></TR>", "</TABLE>", "<br>"})
        page.line(line);
    // What the page covers, as every report states it.
    page.line(
        "<FONT FACE='Arial' COLOR='DarkBlue' SIZE='1'>Project: <B>" +
        htmlEscape(shownProjectNumber(session.project.project) + " - " + trim(session.project.projTitle)) +
        "</B><br>Selection: <B>" + htmlEscape(selection) + "</B><br>Date: <B>" +
        session.dateText(session.clock.today()) + "</B></FONT><br>");
    page.line("<HR>");
}

void writeOriginator(HtmlPage& page, const Database& db, const std::string& madeBy) {
    page.line(htmlTable);
    page.line("<TR><TD WIDTH='100%' BGCOLOR='#ccccff'><FONT SIZE='1'>Document Originator : <B>" +
              htmlEscape(madeBy) + " - " + htmlEscape(getNameByRef(db, madeBy)) + "</B></FONT></TD></TR>");
    page.line("</TABLE>");
}

void writeDocumentHead(HtmlPage& page, const Database& db, const table::Record& row) {
    page.line(htmlTable).line("<TR>").line("<TR><TD WIDTH='5%'  BGCOLOR='#ffFFFF'></TD>");
    page.line("<TD WIDTH='30%' BGCOLOR='#ccccff'><FONT SIZE='1'>Document No.: <B>" +
              htmlEscape(row[POPIV::CLIENTDRG]) + "</B></FONT></TD>");
    // The title is looked up through the receipt number of the document's first row in the list.
    page.line("<TD WIDTH='*' BGCOLOR='#ccccff'><FONT SIZE='1'>Title: <B>" +
              htmlEscape(getTitleByDocNo(db, row[POPIV::DRGNO])) + "</B></FONT></TD>");
    for (const char* line :
         {"</TR>", "</TABLE>", htmlTable, "<TR>", "<TR><TD WIDTH='10%'  BGCOLOR='#ffFFFF'></TD>",
          "<TD WIDTH='15%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>Revision</FONT></TD>",
          "<TD WIDTH='25%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>Date Received</FONT></TD>",
          "<TD WIDTH='*' BGCOLOR='#ffFFCC'><FONT SIZE='1'>Issue Reason (To Us)</FONT></TD>",
          "<TD WIDTH='15%' BGCOLOR='#ffFFCC'><FONT SIZE='1'>Status</FONT></TD>", "</TR>"})
        page.line(line);
}

void writeRevision(HtmlPage& page, const Session& session, const table::Record& row) {
    const Database& db = session.db();
    // cell writes its value as it stands, so stored text must be escaped in the call.
    const auto cell = [&page](const char* width, const std::string& value) {
        page.line(std::string("<TD WIDTH='") + width + "' BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>")
            .line(value)
            .line("</B></FONT></TD>");
    };
    page.line("<TR>").line("<TR><TD WIDTH='10%'  BGCOLOR='#ffFFFF' ALIGN='RIGHT'>");
    // The star marks the row whose code equals what getLRevByDrgNo answers for the document. That
    // comes from the database and not from the list, so a document whose extracted rows all lack
    // that code shows no star.
    if (row[POPIV::REVNO] == getLRevByDrgNo(db, DocumentKey(row)))
        page.line("<B>*</B>");
    page.line("</TD>");
    cell("15%", htmlEscape(row[POPIV::REVNO]));
    cell("25%", session.dateText(row[POPIV::DATERECD]));
    cell("*", htmlEscape(row[POPIV::DRGRESE]) + " - " +
                  htmlEscape(getDescByRef(db, {CodeList::Reasons, row[POPIV::DRGRESE]})));
    cell("15%", htmlEscape(row[POPIV::DRGRETE]));
    page.line("</TR>");
}

void writeComments(HtmlPage& page, const std::string& comments) {
    // Two spans of 2 around one cell make 5 columns, the same as a revision row.
    for (const char* line :
         {"<TR>", "<TD COLSPAN=2 BGCOLOR='#ffFFFF' ALIGN='RIGHT'>", "</TD>",
          "<TD BGCOLOR='#ffFFFF' VALIGN='TOP' ALIGN='RIGHT' ><FONT SIZE='1'>Comments:</FONT>", "</TD>",
          "<TD COLSPAN=2 BGCOLOR='#ffFFCC'><FONT SIZE='1'><B>"})
        page.line(line);
    page.line(htmlPrint(comments)).line("</B></TD>").line("</TR>");
}

} // namespace

std::string currentDocumentsPage(const Session& session, bool inclComments, std::string_view selection) {
    registerReportKeys(session.engine);
    const Database& db = session.db();
    HtmlPage page;
    writeHead(page, session, selection);
    // Opened, not made: the rows are those that extractCurrentDocuments left.
    const table::Table revisions = openWorkTable(session, "TMPIV");
    // Both start without a value, so the first row differs from them even when its originator is
    // blank.
    std::optional<std::string> madeBy;
    std::optional<DocumentKey> document;
    int64_t items = 0;
    const auto endDocument = [&] {
        if (!document)
            return;
        const std::string comments = getCommentsByDrgNo(db, *document);
        if (inclComments && !isBlank(comments))
            writeComments(page, comments);
        page.line("</TABLE>");
    };
    for (const table::Cursor& row : revisions.rows(TMPIV_CURRENT::TMPIV)) {
        // With rows for documents X1, X1 and X2 of one originator, this writes one originator
        // heading, two document heads and three revisions.
        if (document != DocumentKey(row)) {
            // The previous document's table must be closed before an originator heading can start;
            // on the first row there is none and nothing is written.
            endDocument();
            if (row[POPIV::MADEBY] != madeBy) {
                madeBy = row[POPIV::MADEBY];
                writeOriginator(page, db, *madeBy);
            }
            document = DocumentKey(row);
            writeDocumentHead(page, db, row);
        }
        writeRevision(page, session, row);
        ++items;
    }
    // The loop closes a document only when the next begins, so the last one is closed here; an
    // empty list adds nothing.
    endDocument();
    for (const char* line : {"<HR>", "<br>", "<br>"})
        page.line(line);
    page.line("<FONT FACE='Arial' COLOR='DarkBlue' SIZE='1'>" + padLeft(items, 10) + " Items</FONT><br>");
    page.line("</BODY>").line("</HTML>");
    return page.text();
}

std::string writeCurrentDocumentsPage(const Session& session, bool inclComments, std::string_view selection) {
    // The name is joined on directly, so tempDir must end in its separator.
    const std::string path = session.installation.tempDir + currentDocumentsPageName;
    // Built in full before the file is written, so a failure while reading leaves an earlier page
    // in place and is not reported as a write problem.
    const std::string text = currentDocumentsPage(session, inclComments, selection);
    try {
        session.files.write(path, text);
    } catch (const Error& failure) {
        throw Refusal("Unable to write the page:\r\n" + path + "\r\n" + failure.what(), "Problem");
    }
    return path;
}

} // namespace korlith::reports
