/*
 * Shows one dialog in two shapes, for entering a new company or changing an existing one, and
 * hands the result to the company functions. The constructor picks the layout and the starting
 * values from the purpose; show() and typed() then carry a CompanyDetails to and from the boxes.
 * Nothing is stored until save() runs. A full-size count below zero means that the company is sent
 * originals, and the tick box only sets that count.
 */
#include "companies/forms/company_details_form.h"

#include "database/company_lookups.h"

namespace korlith::companies {

namespace {

constexpr char note[] =
    "Where you want a recipient to receive documents in a shot-down size wherever possible, but get the "
    "full-size when it is the only option - simply enter '0' in the 'Full-Size' box and the number required in "
    "the 'Shot-Down' box.";

struct Wording {
    const char* name;
    const char* caption;
    const char* heading;
};
// The order must follow Purpose, whose values serve as the index: Adding is 0 and finds ADDCOMP,
// Modifying is 1 and finds EDITCOMP.
constexpr Wording wordings[] = {{"ADDCOMP", "Adding Company Details", "Adding New Company Details"},
                                {"EDITCOMP", "Modifying Company Details", "Modifying Company Details"}};

const Wording& wordingOf(CompanyDetailsForm::Purpose purpose) {
    return wordings[static_cast<int>(purpose)];
}

} // namespace

CompanyDetailsForm::CompanyDetailsForm(Session& session, Purpose purpose)
    : Form(session.desktop, wordingOf(purpose).name, wordingOf(purpose).caption), session_(session),
      purpose_(purpose), nameRef_(textBox("NameRef", 8)), name_(textBox("CompName", 50)),
      desc_(textBox("Desc", 50)), postCode_(textBox("PostCode", 8)), tfNo_(textBox("TfNo", 20)),
      faxNo_(textBox("FaxNo", 20)), contact_(textBox("Contact", 30)), contPos_(textBox("ContPos", 30)),
      email_(textBox("EMAIL", 50)), fsCopies_(numberBox("FsCopies", -9, 99).plain()),
      sdCopies_(numberBox("SdCopies", -9, 99).plain()),
      original_(checkBox("Original", "Send this recipient the original where possible")),
      inclDist_(checkBox("InclDist", "Incl. Distribution on Transmittals to this Recipient")),
      finished_(checkBox("Finished", "This company no longer requires documents")),
      self_(button("Self", "Self...", [this] { self(); })),
      copyShop_(button("CopyShop", "Copy Shop...", [this] { copyShop(); })),
      save_(button("Save", "&Save", [this] { save(); })),
      clearAll_(button("ClearAll", "&Clear All", [this] { clearAll(); })) {
    // The five address boxes have to exist before the layout lists further down, which take
    // address_[0] to address_[4] without a check.
    const bool adding = purpose == Purpose::Adding;
    for (int line = 1; line <= 5; ++line)
        address_.push_back(&textBox("Address" + std::to_string(line), 50));
    nameRef_.upperCase();
    original_.onChange([this] { originalTicked(); });
    save_.bold();
    forms::Button& quit = quitButton();

    // Only the adding layout places the Self and Copy Shop buttons beside the reference; when
    // modifying, the box stands alone.
    const forms::Item reference = adding ? forms::column({forms::row({nameRef_, self_, forms::stretch()}),
                                                          forms::row({copyShop_, forms::stretch()})})
                                         : forms::Item(nameRef_);
    const std::vector<forms::LabelledItem> top = {
        {.label = "Company Ref.", .item = reference, .bold = true}, {"Name", name_}, {"Description", desc_}};
    const std::vector<forms::LabelledItem> address = {
        {"Address", *address_[0]}, {"", *address_[1]},  {"", *address_[2]},
        {"", *address_[3]},        {"", *address_[4]},  {"", postCode_},
        {"Telephone", tfNo_},      {"Fax No.", faxNo_}, {"Contact", forms::row({contact_, contPos_})},
        {"E-Mail Address", email_}};
    const forms::Item copies = forms::column({
        forms::row({forms::text("Normally Sent:"),
                    forms::aligned({{forms::text("Full-Size Copies"), fsCopies_, original_},
                                    {forms::text("Shot-Down Copies"), sdCopies_}}),
                    forms::stretch()}),
        inclDist_,
        finished_,
    });
    const forms::Item buttons = adding ? forms::row({save_, clearAll_, forms::stretch(), quit})
                                       : forms::row({save_, forms::stretch(), quit});
    if (adding) {
        // Every box on one page, with the captions in one column.
        std::vector<forms::LabelledItem> allFields = top;
        allFields.insert(allFields.end(), address.begin(), address.end());
        setContent(forms::column({forms::heading(wordingOf(purpose).heading), forms::fields(allFields),
                                  copies, forms::paragraph(note, 90), buttons}));
    } else {
        // When modifying, the address and the copy counts go on a page of their own, and the
        // reference, name and description stay above it.
        forms::Pages& page =
            pages("Pages").page("Address && Contacts", forms::column({forms::fields(address), copies}));
        setContent(forms::column({forms::heading(wordingOf(purpose).heading),
                                  forms::row({forms::fields(top), forms::stretch()}), page,
                                  forms::paragraph(note, 90), buttons}));
    }

    if (adding) {
        const Database& db = session.db();
        show(startOfAdding(db, session.task.nameRef));
        // The offer is a single value compared with two different ones, so at most one of the two
        // shortcut buttons is visible.
        const Offer offer = offerOf(db);
        self_.setVisible(offer == Offer::Self);
        copyShop_.setVisible(offer == Offer::CopyShop);
        nameRef_.focus();
    } else {
        CompanyDetails details = detailsOf(findCompany(session.db(), session.task.nameRef));
        // Any negative count is folded to -1, the value the tick box itself sets. A row holding -3
        // thus opens as -1 with the box ticked.
        const bool original = details.fsCopies < 0;
        if (original)
            details.fsCopies = -1;
        show(details);
        // This has to follow show(), which unticks the box as its last step.
        original_.setChecked(original);
        // The reference tells which company is being changed, so it is locked here. typed() still
        // reads it from the box.
        nameRef_.setEnabled(false);
        // These buttons are created for both purposes but placed only in the adding layout, so
        // they are hidden here.
        for (forms::Button* unused : {&self_, &copyShop_, &clearAll_})
            unused->setVisible(false);
        name_.focus();
    }
}

// Fills every box from `details`, which must have at least as many address lines as there are
// address boxes. The tick for originals is not worked out from the count: it is cleared, and a
// caller that wants it sets it afterwards.
void CompanyDetailsForm::show(const CompanyDetails& details) {
    nameRef_.setText(details.nameRef);
    name_.setText(details.name);
    desc_.setText(details.desc);
    for (size_t line = 0; line < address_.size(); ++line)
        address_[line]->setText(details.address[line]);
    postCode_.setText(details.postCode);
    tfNo_.setText(details.tfNo);
    faxNo_.setText(details.faxNo);
    contact_.setText(details.contact);
    contPos_.setText(details.contPos);
    email_.setText(details.email);
    fsCopies_.setValue(details.fsCopies);
    sdCopies_.setValue(details.sdCopies);
    inclDist_.setChecked(details.inclDist);
    finished_.setChecked(details.finished);
    original_.setChecked(false);
}

// Collects the boxes as they stand, with no trimming or checking here. The tick for originals is
// not read, because it travels as the -1 in the full-size count.
CompanyDetails CompanyDetailsForm::typed() const {
    CompanyDetails details;
    details.nameRef = nameRef_.text();
    details.name = name_.text();
    details.desc = desc_.text();
    for (size_t line = 0; line < address_.size(); ++line)
        details.address[line] = address_[line]->text();
    details.postCode = postCode_.text();
    details.tfNo = tfNo_.text();
    details.faxNo = faxNo_.text();
    details.contact = contact_.text();
    details.contPos = contPos_.text();
    details.email = email_.text();
    details.fsCopies = fsCopies_.value();
    details.sdCopies = sdCopies_.value();
    details.inclDist = inclDist_.checked();
    details.finished = finished_.checked();
    return details;
}

// Fills in only the reference; whatever was typed in the other boxes stays.
void CompanyDetailsForm::self() {
    nameRef_.setText(ownOrganisation);
    name_.focus();
}

// Replaces the contents of all the boxes, including anything already typed, with the print shop's
// details.
void CompanyDetailsForm::copyShop() {
    show(printShopDetails());
    name_.focus();
}

// Goes back to the values of a default CompanyDetails, not to those the dialog opened with. The
// shortcut buttons are hidden and nothing in this form shows them again.
void CompanyDetailsForm::clearAll() {
    show({});
    self_.setVisible(false);
    copyShop_.setVisible(false);
    nameRef_.focus();
}

// Overwrites the count in both directions without remembering it: with 5 in the box, ticking gives
// -1 and unticking then gives 1.
void CompanyDetailsForm::originalTicked() {
    fsCopies_.setValue(original_.checked() ? -1 : 1);
}

// If the add or the change throws, close() is not reached, so the dialog keeps what was typed, and
// added_ is still empty. After a successful add it holds the new row, which the register uses to
// move there.
void CompanyDetailsForm::save() {
    if (purpose_ == Purpose::Adding)
        added_ = addCompany(session_.db(), typed()).rowNumber();
    else
        changeCompany(session_.db(), typed());
    close();
}

} // namespace korlith::companies
