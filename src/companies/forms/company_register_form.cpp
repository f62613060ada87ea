/*
 * Runs the register window, in which a read-only grid and the detail boxes under it follow one
 * cursor on the company table. Each row change goes through showDetails(), which also notes the
 * row whose comments are in the edit box, so that saveComments() can write them back to that row.
 * Adding, editing and changing a reference run in dialogs that are told the company through
 * `task.nameRef`, after which the cursor is placed or read again. Leaving is held up while two or
 * more companies are sent originals.
 */
#include "companies/forms/company_register_form.h"

#include "companies/company_register.h"
#include "companies/forms/company_details_form.h"
#include "companies/forms/company_reports_form.h"
#include "companies/forms/reference_change_form.h"
#include "platform/base/text.h"

namespace korlith::companies {

namespace {

// The grid's control name, also passed to the deletion checks so that a refusal can put the focus
// back on the list.
constexpr char list[] = "Grid1";

/// Full-size copies as the details show them.
std::string copiesText(int64_t copies) {
    // A negative count marks a company that is sent originals: -1 shows as "Orig", 2 as "2".
    return copies < 0 ? "Orig" : std::to_string(copies);
}

} // namespace

CompanyRegisterForm::CompanyRegisterForm(Session& session)
    : Form(session.desktop, "COMPANY", "Companies"), session_(session),
      row_(session.db().popnm().cursor(POPNM::POPNM)), grid_(add<forms::Grid>(list, row_)),
      nameRef_(label("NameRef")), name_(label("CompName")), contact_(label("Contact")),
      desc_(textBox("Desc", 50).readOnly()), postCode_(textBox("PostCode", 8).readOnly()),
      tfNo_(textBox("TfNo", 20).readOnly()), faxNo_(textBox("FaxNo", 20).readOnly()),
      fsCopies_(textBox("FsCopies", 4).readOnly()), sdCopies_(textBox("SdCopies", 4).readOnly()),
      comments_(editBox("COMMENTS", 60, 8)), pages_(pages("Pages")),
      add_(button("Add", "&Add", [this] { addCompany(); })),
      edit_(button("Edit", "&Edit", [this] { editCompany(); })),
      delete_(button("Delete", "&Delete", [this] { deleteCompany(); })),
      changeRef_(button("ChangeRef", "&Change Ref. Code", [this] { changeReference(); })),
      findComp_(textBox("FindComp", 8)),
      top_(pictureButton("Top", forms::Icon::Top, "First company", [this] { grid_.goToFirst(); })),
      bottom_(pictureButton("Bottom", forms::Icon::Bottom, "Last company", [this] { grid_.goToLast(); })),
      preview_(pictureButton("Preview", forms::Icon::Preview, "Print companies",
                             [this] { openCompanyPrint(session_, row_); })),
      upload_(button("Upload", "Upload To 'Tessivo'", [this] { session_.open(Screen::CompanyUpload); })) {
    grid_.column(forms::Column("Ref.", POPNM::NAMEREF))
        .column(forms::Column("Name", POPNM::NAME).width(30))
        .column(forms::Column("Description", POPNM::DESC).width(30).stretch())
        .lines(10)
        .rowColour(compColour)
        // Room for the three columns at their full widths.
        .wide(90)
        .setReadOnly(true);
    // The detail boxes have no other source: whatever moves the row relies on this handler to
    // bring them up to date.
    grid_.onRowChange([this] { showDetails(); });
    nameRef_.bold();
    name_.bold();
    contact_.bold();
    // These boxes must be made before the page layout below, which takes all five by index.
    for (int line = 1; line <= 5; ++line)
        address_.push_back(&textBox("Address" + std::to_string(line), 50).readOnly());
    comments_.onLeave([this] { saveComments(); });
    findComp_.upperCase().onChange([this] { find(); });
    add_.bold();
    forms::Button& quit = quitButton([this] { this->quit(); });

    pages_
        .page("General Details",
              forms::column({
                  forms::row({nameRef_, name_, contact_, forms::stretch()}),
                  forms::row({forms::fields({{"Description", desc_},
                                             {"Address", *address_[0]},
                                             {"", *address_[1]},
                                             {"", *address_[2]},
                                             {"", *address_[3]},
                                             {"", *address_[4]},
                                             {"Post Code", postCode_},
                                             {"Telephone", tfNo_},
                                             {"Fax No.", faxNo_}}),
                              forms::stretch()}),
                  forms::row({forms::text("Normally Sent:"), forms::text("Full-Size Copies"), fsCopies_,
                              forms::text("Shot-Down Copies"), sdCopies_, forms::stretch()}),
              }))
        .page("Comments", forms::column({comments_}));
    setContent(forms::column({
        forms::heading("Companies & Individuals List"),
        forms::row(
            {grid_, forms::column({add_, edit_, delete_, changeRef_, forms::fields({{"&Find", findComp_}}),
                                   forms::row({top_, bottom_, preview_, forms::stretch()}), upload_,
                                   forms::stretch(), quit})}),
        pages_,
    }));

    // The project decides whether the upload button is shown at all. It can be pressed only if the
    // session may write and the upload screen is present.
    upload_.setVisible(session.project.wwwLink);
    upload_.setEnabled(!session.viewOnly() && session.screens.has(Screen::CompanyUpload));
    if (session.viewOnly()) {
        for (forms::Button* button : {&add_, &edit_, &delete_, &changeRef_})
            button->setEnabled(false);
        comments_.readOnly();
    }
    row_.first();
}

void CompanyRegisterForm::comeIntoView() {
    grid_.refresh();
    grid_.focus();
}

// Copies the current row into the boxes. With no current row, as in an empty register, the two
// copy counts are left blank instead of showing a number, and the comments box is disabled.
void CompanyRegisterForm::showDetails() {
    const table::Cursor& company = row_;
    nameRef_.setText(company.trimmed(POPNM::NAMEREF));
    name_.setText(company.trimmed(POPNM::NAME));
    contact_.setText(company.trimmed(POPNM::CONTACT));
    desc_.setText(company[POPNM::DESC]);
    constexpr table::TextField lines[] = {POPNM::ADDRESS1, POPNM::ADDRESS2, POPNM::ADDRESS3, POPNM::ADDRESS4,
                                          POPNM::ADDRESS5};
    for (size_t line = 0; line < address_.size(); ++line)
        address_[line]->setText(company[lines[line]]);
    postCode_.setText(company[POPNM::POSTCODE]);
    tfNo_.setText(company[POPNM::TFNO]);
    faxNo_.setText(company[POPNM::FAXNO]);
    fsCopies_.setText(company.onRow() ? copiesText(company[POPNM::FSCOPIES]) : "");
    sdCopies_.setText(company.onRow() ? std::to_string(company[POPNM::SDCOPIES]) : "");
    comments_.setText(commentsOf(company));
    // Recorded together with the text, because the cursor may have moved on by the time the
    // comments are saved. Zero stands for no row.
    commentsRow_ = company.onRow() ? company.rowNumber() : 0;
    comments_.setEnabled(company.onRow());
}

// Writes to the row the text was loaded from, not to the one the cursor is on now; using row_
// could put one company's comments on another. It does nothing when no row was loaded or the
// session is view-only.
void CompanyRegisterForm::saveComments() {
    if (commentsRow_ != 0 && !session_.viewOnly())
        companies::saveComments(db(), commentsRow_, comments_.text());
}

// Runs on each change of the search text, so the list follows the typing. Without a match neither
// the cursor nor the grid is touched.
void CompanyRegisterForm::find() {
    if (!findCompanyStarting(row_, findComp_.text()))
        return;
    grid_.refresh();
    // Keeps the focus in the search box, so that the next letter typed extends the search.
    findComp_.focus();
}

// The current reference is handed over as the starting point for the new entry. There is no check
// for a current row, as a company can also be added to an empty register. The cursor moves only if
// one was added.
void CompanyRegisterForm::addCompany() {
    session_.task.nameRef = row_[POPNM::NAMEREF];
    CompanyDetailsForm form(session_, CompanyDetailsForm::Purpose::Adding);
    form.run();
    if (const std::optional<table::RowNumber> added = form.added())
        row_.goTo(*added);
}

void CompanyRegisterForm::editCompany() {
    if (!row_.onRow())
        return;
    session_.task.nameRef = row_[POPNM::NAMEREF];
    CompanyDetailsForm(session_, CompanyDetailsForm::Purpose::Modifying).run();
    // The dialog saves through the database and not through this cursor, so the row has to be read
    // again to show the changes.
    row_.reread();
}

void CompanyRegisterForm::deleteCompany() {
    if (!row_.onRow())
        return;
    // Checked before the question, so that the user is not asked to confirm a delete that would be
    // refused. A refusal is thrown and ends the method here.
    checkDeletable(db(), row_[POPNM::NAMEREF], list);
    if (desktop().askYesNo("Delete Company", "Delete"))
        companies::deleteCompany(db(), row_, list);
    grid_.refresh();
    grid_.focus();
}

void CompanyRegisterForm::changeReference() {
    if (!row_.onRow())
        return;
    // The own organisation's reference is refused before the dialog opens.
    if (row_.view(POPNM::NAMEREF) == ownOrganisation)
        throw Refusal("The Project code can only be changed from the Utilities Menu", "Error");
    session_.task.nameRef = row_[POPNM::NAMEREF];
    ReferenceChangeForm(session_).run();
    // The dialog gives its result through `task.nameRef`, so the row is sought by what that holds
    // now and not by the reference it had before.
    row_.seekExact(session_.task.nameRef);
}

// Closes the window unless the originals are wrongly set. With no receiver or one it closes; with
// two or more it names them, moves to the first in reference order and stays open, so that the
// user can correct it.
void CompanyRegisterForm::quit() {
    // Esc leaves the comments box without leaving it in the usual way.
    saveComments();
    // A view-only user could not correct the setting, so the check is skipped for them.
    if (session_.viewOnly())
        return close();
    const std::vector<std::string> receivers = originalReceivers(db());
    if (receivers.size() < 2)
        return close();
    desktop().tell(tooManyOriginalsMessage(receivers), "Problem");
    row_.seekExact(receivers.front());
    grid_.refresh();
    grid_.focus();
}

} // namespace korlith::companies
