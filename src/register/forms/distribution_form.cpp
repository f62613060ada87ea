/*
 * Shows the issue lines of one revision and lets the user delete lines, change the issued mark and
 * the title, and preview two reports. reviewDistribution() finds the revision by its receipt
 * number, puts its key in the session's task and hands the form a list made by
 * createDistributionList(). The grid is built on the form's own cursor into that list, so the row
 * the user stands on is the one that showLine(), deleteLine() and previewTransmittal() act on. A
 * deletion has to be made twice, in the project's tables and in the list.
 */
#include "register/forms/distribution_form.h"

#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_type.h"
#include "platform/base/text.h"
#include "platform/report/output.h"
#include "register/revision_distribution.h"

namespace korlith::documents {
namespace {

// Fills a box with right-trimmed text, locks it and hands it back, so the constructor can create
// and fill a display box in one expression.
forms::TextBox& shown(forms::TextBox& box, std::string_view text) {
    box.setText(trimRight(text));
    box.setEnabled(false);
    return box;
}

} // namespace

// The initialisers rely on the order of the members in the class: `list` must be in list_ before
// line_ takes its cursor from it, title_ is looked up with document_, and the grid is built on
// line_. Moving a member can make one of these read another that is not yet constructed.
DistributionForm::DistributionForm(Session& session, const table::Record& revision, table::Table list)
    : Form(session.desktop, "REVNDIST", "Distribution Details"), session_(session),
      revision_(POPIV::structure()), document_(revision), list_(std::move(list)),
      line_(list_.cursor(byIssueDate)), title_(trimRight(getTitleByDrgNo(session.db(), document_))),
      message_(messageLine()), drgTitle_(textBox("DrgTitle", POPIN::DRGTITLE.width())),
      issued_(checkBox("Issued", "Issued")), mciNo_(textBox("McINo", POPIS::MCINO.width())),
      grid_(add<forms::Grid>("Grid1", line_)) {
    // The form's own copy of the row, which setIssued() and previewDistribution() use once the
    // constructor has returned.
    revision_.takeFrom(revision);
    const Database& db = session.db();
    forms::TextBox& madeBy = shown(textBox("MadeBy", POPIV::MADEBY.width()), revision[POPIV::MADEBY]);
    forms::TextBox& clientDrg =
        shown(textBox("ClientDrg", POPIV::CLIENTDRG.width()), revision[POPIV::CLIENTDRG]);
    forms::TextBox& revNo = shown(textBox("RevNo", POPIV::REVNO.width()), revision[POPIV::REVNO]);
    forms::TextBox& dateRecd = shown(textBox("DateRecd", 10), session.dateText(revision[POPIV::DATERECD]));
    forms::TextBox& drgNo = shown(textBox("DrgNo", POPIV::DRGNO.width()), trim(revision[POPIV::DRGNO]));
    shown(mciNo_, {});
    drgTitle_.upperCase().shown(72).onLeave([this] { storeTitle(); });
    drgTitle_.setText(title_);
    // The box gets its stored value before the handler is attached, so filling the form does not
    // run setIssued().
    issued_.setChecked(revision[POPIV::ISSUED]);
    issued_.onChange([this] { setIssued(); });

    grid_.column("Recip", POPIS::NAMEREF)
        .column("Issued", POPIS::ISSUDATE)
        .column("Serial No.", POPIS::ISSUREF)
        .column(
            forms::Column("Issue Reason (from us)", 30,
                          [&db](const table::Record& line) {
                              // The line holds only the code of the reason; its text is looked up
                              // in the Reasons code list.
                              return trimRight(getDescByRef(db, {CodeList::Reasons, line[POPIS::DRGRESE]}));
                          })
                .stretch())
        .column("Issue Type", 14, [](const table::Record& line) { return issueType(Copies::of(line)); })
        .column("Trans No.", POPIS::MCINO)
        .lines(10)
        .setReadOnly(true);
    grid_.onRowChange([this] { showLine(); }).onActivate([this] { previewTransmittal(); });

    forms::Button& remove = button("Delete", "&Delete", [this] { deleteLine(); });
    forms::Button& printDist = pictureButton("PreviewDist", forms::Icon::Preview, "Preview the distribution",
                                             [this] { previewDistribution(); });
    forms::Button& previewTrans = pictureButton("PreviewTrans", forms::Icon::Preview,
                                                "Preview the transmittal", [this] { previewTransmittal(); });
    previewTrans.setEnabled(session.screens.has(Screen::TransmittalPreview));
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::heading("Document Distribution Details"),
        forms::aligned({
            {forms::text("Originator"), madeBy, forms::text("Rev"), revNo},
            {forms::text("Document Number"), clientDrg, forms::text("Date Rec'd"), dateRecd},
            {forms::text("Title"), drgTitle_, forms::text("Doc No"), drgNo},
            {forms::Item(), issued_, forms::text("Trans. No"), mciNo_},
        }),
        message_,
        forms::row({forms::above("&Grid", grid_),
                    forms::column({remove, forms::text("Distribution"), printDist, forms::text("Transmittal"),
                                   previewTrans, forms::stretch(), quit})}),
    }));
    line_.first();
}

void DistributionForm::comeIntoView() {
    grid_.refresh();
    grid_.focus();
}

void DistributionForm::showLine() {
    mciNo_.setText(trimRight(line_[POPIS::MCINO]));
}

void DistributionForm::deleteLine() {
    if (!line_.onRow())
        return;
    if (desktop().askYesNo("Are You Sure", "Delete Distribution")) {
        // The project's tables come first, while line_ still stands on the row that tells which
        // issue line is meant; remove() then takes that row out of the list.
        deleteIssueLine(session_.db(), line_);
        line_.remove();
    }
    grid_.refresh();
    grid_.focus();
}

void DistributionForm::setIssued() {
    const bool issued = issued_.checked();
    try {
        setRevisionIssued(session_.db(), revision_[POPIV::DRGNO], issued);
    } catch (const Refusal&) {
        // A refused change puts the box back: if the user has just ticked it, `issued` is true and
        // the box is cleared again. The exception then goes on to the caller.
        issued_.setChecked(!issued);
        throw;
    }
}

void DistributionForm::storeTitle() {
    const std::string title = drgTitle_.text();
    // Leaving the box without a change writes nothing. title_ is updated only after the store has
    // succeeded, so a title that failed to store still counts as changed and is tried again when
    // the box is next left.
    if (title == title_)
        return;
    setDocumentTitle(session_.db(), document_, title);
    title_ = title;
}

void DistributionForm::previewDistribution() {
    report::preview(desktop(), distributionReport(session_, list_, revision_));
    grid_.refresh();
    grid_.focus();
}

void DistributionForm::previewTransmittal() {
    // Activating a grid row leads here without passing the button, so the screen's presence is
    // tested again. The call also ends here when the cursor is on no row.
    if (!line_.onRow() || !session_.screens.has(Screen::TransmittalPreview))
        return;
    // open() is given only the screen, so the issue reference is left in the task before the call.
    session_.task.issuRef = line_[POPIS::ISSUREF];
    message_.setText("Preparing Details...");
    session_.open(Screen::TransmittalPreview);
    message_.clear();
}

void reviewDistribution(Session& session, std::string_view drgNo) {
    // A blank number is passed over silently, while one that matches no receipt is refused below.
    if (isBlank(drgNo))
        return;
    const table::Cursor revision = findReceipt(session.db(), runningNumber(drgNo));
    if (!revision)
        throw Refusal("Sorry, Cannot Locate Revision (PopIV)", "Error");
    session.task.madeBy = revision[POPIV::MADEBY];
    session.task.clientDrg = revision[POPIV::CLIENTDRG];
    session.task.revNo = revision[POPIV::REVNO];
    DistributionForm(session, revision, createDistributionList(session, drgNo)).run();
}

} // namespace korlith::documents
