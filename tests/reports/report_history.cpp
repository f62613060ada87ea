/*
 * Fills a new scratch project with companies, documents, revisions and transmittals, and reads
 * back what the program makes of them as PDF, file chooser state or DBF rows. The constructor
 * calls the builders in the order in which they depend on each other. revision() files each
 * receipt number under a text such as "A-100 P1", and transmittal() looks that text up to copy the
 * stored revision into its issue lines. Revisions must therefore exist before a transmittal names
 * them, and a test that adds more history has to keep the same order.
 */
#include "report_history.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "reports/forms/reports_menu_form.h"
#include "support/child_process.h"
#include "support/layout_pdf.h"
#include "support/locations.h"
#include "support/project_rows.h"

#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace korlith::test {

ReportHistory::ReportHistory() {
    // The day is fixed before anything else runs, so that a printed date comes out as 16/03/2026
    // on every run.
    clock.set(Date(2026, 3, 16));
    openNewProject(folder, "P1", "Harbour Offices", tempDir);
    copyLayouts();

    company(ownOrganisation, "Harbour & Lane Architects");
    company("ARCH", "Harbour & Lane Architects");
    // The angle brackets and the ampersand show whether a page escapes its text, as the HTML
    // report has to.
    company("STRUCT", "Struct <Eng> & Partners");
    company("QS", "Quantity Surveyors Ltd");
    company("CLIENT", "Harbour Estates");
    // Only the first entry spells out std::tuple. It fixes the element type of the list, and the
    // bare braces of the others convert to it.
    for (const auto& [list, code, descrip] : {std::tuple{CodeList::Reasons, "FC", "For Construction"},
                                              {CodeList::Reasons, "FI", "For Information"},
                                              {CodeList::Reasons, "PR", "Preliminary"},
                                              {CodeList::Statuses, "A", "Approved"},
                                              {CodeList::Statuses, "B", "Approved with Comments"},
                                              {CodeList::Sizes, "A1", "A1 Drawing"}})
        setDescByRef(db(), {list, code}, descrip);

    document("ARCH", "A-100", "GROUND FLOOR PLAN",
             "Architect's note: check the stair.\r\nLift core & risers");
    document("ARCH", "A-101", "FIRST FLOOR PLAN");
    document("ARCH", "A-102", "ROOF PLAN");
    document("STRUCT", "S-200", "FOUNDATION LAYOUT");
    document("STRUCT", "S-201", "PILE CAPS");
    // Receipt numbers follow the order of these calls, from 1 for A-100 P1 to 9 for S-201 1. A
    // revision inserted in between would shift the numbers after it.
    revision("ARCH", "A-100", "P1", Date(2026, 1, 5), "PR");
    revision("ARCH", "A-100", "A", Date(2026, 2, 2), "FC", "A");
    revision("ARCH", "A-100", "B", Date(2026, 3, 2), "FC");
    revision("ARCH", "A-101", "P1", Date(2026, 1, 5), "PR");
    revision("ARCH", "A-101", "A", Date(2026, 2, 16), "FI", "B");
    revision("ARCH", "A-102", "A", Date(), "FI");
    revision("STRUCT", "S-200", "1", Date(2026, 1, 12), "FC", "A");
    revision("STRUCT", "S-200", "2", Date(2026, 2, 16), "FC");
    revision("STRUCT", "S-201", "1", Date(2026, 2, 16), "FI");

    // The serial runs through all transmittals while the third argument counts per recipient:
    // serial 6 is the fourth to QS, serial 8 the third to CLIENT.
    transmittal(1, "QS", 1, Date(2026, 1, 6), {{"A-100 P1", "PR"}, {"A-101 P1", "PR"}});
    transmittal(2, "CLIENT", 1, Date(2026, 1, 6), {{"A-100 P1", "PR"}});
    transmittal(3, "QS", 2, Date(2026, 1, 13), {{"S-200 1", "FC"}});
    transmittal(4, "QS", 3, Date(2026, 2, 3), {{"A-100 A", "FC"}});
    transmittal(5, "CLIENT", 2, Date(2026, 2, 3), {{"A-100 A", "FI"}});
    transmittal(6, "QS", 4, Date(2026, 2, 17), {{"A-101 A", "FI"}, {"S-200 2", "FC"}, {"S-201 1", "FI"}});
    // QS gets A-100 A a second time, so one revision yields two issue lines for the same
    // recipient.
    transmittal(7, "QS", 5, Date(2026, 2, 20), {{"A-100 A", "FC"}});
    transmittal(8, "CLIENT", 3, Date(), {{"S-201 1", "FI"}});
}

void ReportHistory::company(std::string_view nameRef, std::string_view name) const {
    table::Row row = db().popnm().blankRow();
    row.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name).set(POPNM::FSCOPIES, 1);
    db().popnm().append(row);
}

void ReportHistory::document(std::string_view madeBy, std::string_view clientDrg, std::string_view title,
                             std::string_view comments) const {
    table::Row row = db().popin().blankRow();
    DocumentKey(madeBy, clientDrg).writeTo(row);
    row.set(POPIN::DRGTITLE, title).set(POPIN::DRGSIZE, "A1").set(POPIN::COMMENTS, encodeText(comments));
    db().popin().append(row);
}

// Keeps the receipt number under drawing and revision only, "A-100 P1" for example. The originator
// is not part of that key, so a second originator with the same drawing and revision would replace
// the first one's number.
void ReportHistory::revision(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                             Date received, std::string_view drgRese, std::string_view drgRete) {
    table::Row row = revisionRow(db(), RevisionKey(DocumentKey(madeBy, clientDrg), revNo), received, drgRese);
    row.set(POPIV::DRGRETE, drgRete).set(POPIV::ISSUED, true);
    drgNos_[std::string(clientDrg) + " " + std::string(revNo)] = addRevision(db(), row);
}

// Writes one POPTR row and one POPIS row per revision, tied together by the serial. The list must
// not be empty, because the POPTR row takes its reason from the first line: transmittal 6 gets FI
// from A-101 A although S-200 2 goes out as FC. A revision that was never added makes drgNo()
// throw, by which time the POPTR row is already appended.
void ReportHistory::transmittal(int serial, std::string_view nameRef, int mciNo, Date issued,
                                const std::vector<std::pair<std::string, std::string>>& lines) const {
    table::Row note = db().poptr().blankRow();
    note.set(POPTR::ISSUREF, runningNumber(serial)).set(POPTR::NAMEREF, nameRef);
    note.set(POPTR::MCINO, recipientNumber(mciNo)).set(POPTR::ISSUDATE, issued);
    note.set(POPTR::DRGRESE, lines.front().second).set(POPTR::BATCH, "1");
    db().poptr().append(note);
    for (const auto& [revision, drgRese] : lines) {
        const table::Cursor received = db().popiv().find(POPIV::POPIV2, drgNo(revision));
        table::Row line = db().popis().blankRow();
        // The copy comes before the sets, so that the transmittal's own values stand over those of
        // the revision. A-100 A was received as FC but goes to CLIENT as FI.
        line.takeFrom(received);
        line.set(POPIS::ISSUREF, runningNumber(serial)).set(POPIS::NAMEREF, nameRef);
        line.set(POPIS::ISSUDATE, issued)
            .set(POPIS::DRGRESE, drgRese)
            .set(POPIS::MCINO, recipientNumber(mciNo));
        line.set(POPIS::FSCOPIES, 1).set(POPIS::FULLSIZE, "A1").set(POPIS::BATCH, "1");
        db().popis().append(line);
    }
}

std::string ReportHistory::pdf(const report::Job& job, std::string_view name) const {
    const std::string path = "C:\\" + std::string(name) + ".PDF";
    test::writePdf(files, job, path);
    return files.hostPath(path);
}

// Answers a sentence instead of failing when another window is in front, so the comparison in the
// test shows what went wrong.
std::string ReportHistory::chooserLabels() const {
    const auto* chooser = qobject_cast<const QFileDialog*>(&driver.frontWindow());
    if (!chooser)
        return "no file chooser in front";
    return (chooser->labelText(QFileDialog::FileName) + " / " + chooser->labelText(QFileDialog::Accept))
        .toStdString();
}

std::string ReportHistory::chooserStart() const {
    const auto* chooser = qobject_cast<const QFileDialog*>(&driver.frontWindow());
    if (!chooser)
        return "no file chooser in front";
    // This is the object name that Qt's own dialog gives its name box. If no such box is found,
    // the part after the bar stays empty.
    const auto* name = chooser->findChild<const QLineEdit*>("fileNameEdit");
    std::string folder = files.fromHostPath(chooser->directory().absolutePath().toStdString());
    // The closing backslash makes the result comparable with constants such as tempDir, and a root
    // folder that already has one does not get a second.
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder + "|" + (name ? name->text().toStdString() : "");
}

void ReportHistory::openReportsMenu() {
    driver.start([this] { reports::ReportsMenuForm(session).run(); });
    driver.expectForm("REPT01");
}

std::vector<std::string> ReportHistory::readByPeer(std::string_view table,
                                                   const std::vector<std::string>& fields) const {
    // Reading with an independent library keeps the program's own table code from confirming its
    // own mistakes. Strict decoding stops at a byte that code page 1252 does not define instead of
    // replacing it. Trailing blanks are cut from each field, and an empty date prints as the word
    // None.
    const std::string script = R"(
import sys
from dbfread import DBF
fields = sys.argv[2].split(",")
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    print("|".join(str(row[field]).rstrip() for field in fields))
)";
    return splitLines(runPython(script, {files.hostPath(tablePath(tempDir, table)), join(fields, ",")}));
}

} // namespace korlith::test
