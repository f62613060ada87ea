#include "transmittals/forms/transmittal_register_form.h"

#include "core/configuration.h"
#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "transmittals/forms/print_shop_output.h"
#include "transmittals/forms/transmittal_details_form.h"
#include "transmittals/forms/transmittal_notes_form.h"
#include "transmittals/forms/transmittal_output.h"
#include "transmittals/transmittal_details.h"
#include "transmittals/transmittal_page.h"
#include "transmittals/transmittal_register.h"

namespace korlith::transmittals {

namespace {

constexpr char list[] = "Grid1";

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TransmittalRegisterForm::TransmittalRegisterForm(Session& session, table::Table picks)
    : Form(session.desktop, "TRANSMIT", "Transmittal Notes"), session_(session), picks_(std::move(picks)),
      row_(session.db().poptr().cursor(indexOrder(static_cast<ListOrder>(session.memories.tranOrder)))),
      orderBy_(optionGroup("OrderBy", {"By Serial No.", "By Recipient"})), findText_(textBox("FindText", 8)),
      forL_(optionGroup("ForL", {"First", "Last"})), grid_(add<forms::Grid>(list, row_)),
      nameRef_(textBox("NameRef", 8)), issuRef_(textBox("IssuRef", 8)), issuDate_(dateBox("IssuDate")),
      mciNo_(textBox("MCINO", 8)), drgRese_(comboBox("DrgRese", 2)), lpoRef_(textBox("LpoRef", 30)),
      noPicked_(textBox("NoPicked", 4)),
      details_(button("Details", "Transmittal &Details", [this] { openDetails(); })),
      delete_(button("Delete", "De&lete Transmittal", [this] { deleteTransmittal(); })),
      editNotes_(button("EditNotes", "Edit &Notes", [this] { editNotes(); })),
      export_(button("Export", "E&xport Transmittal", [this] { exportTransmittal(); })),
      message_(messageLine()), development_(isDevelopmentWorkstation(session)) {
    grid_.column(forms::Column("Recipient", POPTR::NAMEREF))
        .column(forms::Column("Serial No.", POPTR::ISSUREF).width(9))
        .column(forms::Column("Issue Date", POPTR::ISSUDATE))
        .column(forms::Column("Trans No.", POPTR::MCINO).width(9))
        .column(forms::Column("Issue Reason (from us)", 30,
                              [this](const table::Record& row) {
                                  return getDescByRef(db(), {CodeList::Reasons, row[POPTR::DRGRESE]});
                              })
                    .stretch())
        .column(forms::Column::ticks(
                    "Pick",
                    [this](const table::Record& row) { return isPicked(picks_, row[POPTR::ISSUREF]); },
                    [this](bool ticked) { pick(ticked); })
                    .orPicture([](const table::Record& row) -> std::optional<forms::Icon> {
                        if (isBlank(row[POPTR::LPONO]))
                            return std::nullopt;
                        return forms::Icon::PrintShop;
                    }))
        .column(forms::Column("Batch", POPTR::BATCH)
                    .upperCase()
                    .writtenAsTyped()
                    .onWrite([this](const table::Value& value) { writeBatch(value); }))
        .lines(12)
        .wholeWidth();
    grid_.onRowChange([this] { showCurrent(); }).onActivate([this] { openDetails(); });

    findText_.upperCase();
    forms::Button& findButton = button("Find", "&Find", [this] { find(); });
    forms::Button& top = pictureButton("Top", forms::Icon::Top, "Go to First", [this] { grid_.goToFirst(); });
    forms::Button& bottom =
        pictureButton("Bottom", forms::Icon::Bottom, "Go to Last", [this] { grid_.goToLast(); });
    orderBy_.setValue(session.memories.tranOrder);
    orderBy_.onChange([this] { orderBy(); });
    forL_.setValue(session.memories.tranForL);
    forL_.onChange([this] {
        session_.memories.tranForL = forL_.value();
        findText_.focus();
    });

    for (forms::Control* box :
         std::initializer_list<forms::Control*>{&nameRef_, &issuRef_, &issuDate_, &lpoRef_, &noPicked_})
        box->setEnabled(false);
    mciNo_.upperCase().onLeave([this] { changeMciNo(); });
    mciNo_.setEnabled(development_);
    drgRese_.setChoices(codeChoices(db(), CodeList::Reasons));
    drgRese_.onLeave([this] { changeReason(); });
    noPicked_.setText("0");
    for (forms::Button* button : {&details_, &delete_, &editNotes_, &export_})
        button->wide(20);
    export_.setEnabled(session.screens.has(Screen::EXPTTRAN));

    forms::Button& preview =
        pictureButton("PrintPrv", forms::Icon::Preview, "Preview Transmittal", [this] { this->preview(); });
    forms::Button& print =
        pictureButton("PrintBtn", forms::Icon::Print, "Print Transmittal", [this] { this->print(); });
    forms::Button& browser = pictureButton("Browser", forms::Icon::WebPage, "View Transmittal in Browser ",
                                           [this] { showPage(); });
    forms::Button& mail =
        pictureButton("EMail", forms::Icon::Mail, "Email Transmittal", [this] { this->mail(); });
    noteButtons_ = {&preview, &print, &browser, &mail};
    mail.setVisible(session.installation.canMail());
    forms::Button& shopPreview =
        pictureButton("PrtShopPrv", forms::Icon::Preview, "Preview Print Shop Request",
                      [this] { printShop(RequestOutput::Preview); });
    forms::Button& shopPrint = pictureButton("PrtShopBtn", forms::Icon::Print, "Print Print Shop Request",
                                             [this] { printShop(RequestOutput::Print); });
    forms::Button& shopBrowser =
        pictureButton("PrtShopBrowser", forms::Icon::WebPage, "View Transmittal in Browser ",
                      [this] { printShop(RequestOutput::Browser); });
    forms::Button& shopMail = pictureButton("EMailCopyShop", forms::Icon::Mail, "Email Transmittal",
                                            [this] { printShop(RequestOutput::Mail); });
    shopMail.setVisible(session.installation.canMail());
    forms::Button& quit = quitButton([this] { this->quit(); });

    setContent(forms::column({
        forms::row({forms::framed("Order By:", orderBy_),
                    forms::framed("", forms::row({findText_, findButton, forL_})), top, bottom,
                    forms::stretch()}),
        forms::above("&Grid", grid_),
        forms::row({forms::fields({{"Recipient", nameRef_},
                                   {"Serial No.", issuRef_},
                                   {"Issue Date", issuDate_},
                                   {"Trans No.", mciNo_}}),
                    forms::fields({{"Issue &Reason (from us)", drgRese_},
                                   {"Print Shop Request Reference No.:", lpoRef_},
                                   {"No. Picked", noPicked_}}),
                    forms::stretch()}),
        forms::row(
            {forms::aligned({{details_, editNotes_}, {delete_, export_}}),
             forms::framed("Transmittal Note", forms::row({preview, print, browser, mail})),
             forms::framed("Print Shop Request", forms::row({shopPreview, shopPrint, shopBrowser, shopMail})),
             forms::stretch(), quit}),
        message_,
    }));
    growWithScreen(80, 80);

    if (session.memories.tranOrder == static_cast<int>(ListOrder::BySerial))
        row_.last();
    else
        row_.first();
    findText_.setText({});
    enableByPicks();
}

void TransmittalRegisterForm::comeIntoView() {
    grid_.refresh();
    showCurrent();
    grid_.focus();
}

void TransmittalRegisterForm::showCurrent() {
    nameRef_.setText(row_.trimmed(POPTR::NAMEREF));
    issuRef_.setText(trim(row_[POPTR::ISSUREF]));
    issuDate_.setDate(row_[POPTR::ISSUDATE]);
    mciNo_.setText(row_.trimmed(POPTR::MCINO));
    drgRese_.setText(row_.trimmed(POPTR::DRGRESE));
    const std::string lpoNo = row_[POPTR::LPONO];
    lpoRef_.setText(isBlank(lpoNo) ? "" : trimRight(getLpoRefByLpoNo(db(), lpoNo)));
}

void TransmittalRegisterForm::enableByPicks() {
    const bool none = picked_ == 0;
    details_.setEnabled(none);
    delete_.setEnabled(none);
    editNotes_.setEnabled(none);
    drgRese_.setEnabled(none);
    export_.setEnabled(none && session_.screens.has(Screen::EXPTTRAN));
    const bool available[] = {session_.screens.has(Screen::TransmittalPreview), true, true, true};
    for (size_t place = 0; place < noteButtons_.size(); ++place)
        noteButtons_[place]->setEnabled(none && available[place]);
    noPicked_.setText(std::to_string(picked_));
}

void TransmittalRegisterForm::pick(bool) {
    picked_ += togglePick(picks_, serial()) ? 1 : -1;
    enableByPicks();
    // Clicking down the list makes a column of ticks.
    if (!row_.next())
        row_.last();
}

void TransmittalRegisterForm::writeBatch(const table::Value& value) {
    setBatch(db(), row_, std::get<std::string>(value));
}

void TransmittalRegisterForm::orderBy() {
    const ListOrder order = static_cast<ListOrder>(orderBy_.value());
    row_.setOrder(indexOrder(order));
    row_.first();
    session_.memories.tranOrder = orderBy_.value();
    findText_.setText({});
    grid_.refresh();
    findText_.focus();
}

void TransmittalRegisterForm::find() {
    const std::string typed = findText_.text();
    if (typed.empty())
        return findText_.focus();
    const ListOrder order = static_cast<ListOrder>(session_.memories.tranOrder);
    const bool found = (order == ListOrder::ByRecipient || allDigits(typed)) &&
                       findTransmittal(row_, order, static_cast<FindFrom>(forL_.value()), typed);
    if (!found) {
        message_.setText("Not Found");
        return findText_.focus();
    }
    message_.clear();
    findText_.setText({});
    grid_.refresh();
    grid_.focus();
}

void TransmittalRegisterForm::changeReason() {
    const std::string code = paddedCode(upper(drgRese_.text()));
    if (!row_.onRow() || code == row_[POPTR::DRGRESE])
        return;
    switch (
        desktop().askYesNoCancel(cascadeQuestion(row_[POPTR::DRGRESE], code), "Cascade Reason for Issue")) {
    case forms::Answer::Yes: transmittals::changeReason(db(), row_, code, true); break;
    case forms::Answer::No: transmittals::changeReason(db(), row_, code, false); break;
    case forms::Answer::Cancel: break;
    }
    grid_.refresh();
}

void TransmittalRegisterForm::changeMciNo() {
    if (!row_.onRow() || POPTR::MCINO.padded(upper(mciNo_.text())) == row_[POPTR::MCINO])
        return;
    if (desktop().askYesNo("Change MCI No. for all Transmittal Details", "Change MCI No."))
        whileThere([this] { transmittals::changeMciNo(db(), row_, mciNo_.text()); });
    grid_.refresh();
}

void TransmittalRegisterForm::whileThere(const std::function<void()>& change) {
    try {
        change();
    } catch (const Refusal&) {
        // A transmittal deleted meanwhile at another workstation leaves the list as it is told.
        message_.clear();
        if (!row_.reread() && !row_.next())
            row_.last();
        grid_.refresh();
        throw;
    }
}

void TransmittalRegisterForm::openDetails() {
    if (!row_.onRow())
        return;
    session_.task.issuRef = serial();
    message_.setText("Preparing Details...");
    {
        std::optional<DetailsTables> tables;
        whileThere([&] { tables = prepareDetails(session_, row_, progress()); });
        message_.clear();
        TransmittalDetailsForm(session_, *tables).run();
    }
    row_.reread();
}

void TransmittalRegisterForm::deleteTransmittal() {
    if (!row_.onRow() || !desktop().askYesNo(deleteQuestion(row_), "Are You Sure"))
        return;
    message_.setText("Deleting Transmittal");
    whileThere([this] { transmittals::deleteTransmittal(db(), row_); });
    grid_.refresh();
    message_.clear();
    grid_.focus();
}

void TransmittalRegisterForm::editNotes() {
    if (!row_.onRow())
        return;
    session_.task.issuRef = serial();
    TransmittalNotesForm(session_, row_).run();
}

void TransmittalRegisterForm::exportTransmittal() {
    if (!row_.onRow())
        return;
    session_.task.issuRef = serial();
    session_.task.nameRef = row_[POPTR::NAMEREF];
    session_.open(Screen::EXPTTRAN);
}

bool TransmittalRegisterForm::readyToPrint(bool withAdvice) {
    if (!row_.onRow())
        return false;
    session_.task.issuRef = serial();
    message_.setText("Preparing Details...");
    if (!hasLines(db(), serial())) {
        message_.clear();
        checkHasLines(db(), serial(), withAdvice);
    }
    return true;
}

void TransmittalRegisterForm::preview() {
    if (readyToPrint())
        session_.open(Screen::TransmittalPreview);
    message_.clear();
}

void TransmittalRegisterForm::print() {
    if (readyToPrint())
        printTransmittal(session_, serial());
    message_.clear();
}

void TransmittalRegisterForm::showPage() {
    if (readyToPrint())
        showTransmittalPage(session_, serial());
    message_.clear();
}

void TransmittalRegisterForm::mail() {
    if (!row_.onRow())
        return;
    const std::string email = checkEmailAddress(db(), row_[POPTR::NAMEREF]);
    if (!readyToPrint())
        return message_.clear();
    message_.setText("Preparing Trans...");
    const std::string page = writeTransmittalPage(session_, serial());
    message_.setText("Emailing Trans...");
    sendPage(session_, page, email, row_[POPTR::MCINO]);
    message_.clear();
}

void TransmittalRegisterForm::printShop(RequestOutput output) {
    message_.setText("Preparing Print Shop Request Details...");
    std::vector<std::string> used;
    whileThere([&] { used = prepareButtonRequest(session_, output, pickedSerials(picks_), serial()); });
    // The ticks that a stored request used up go before it is put out, which may fail.
    picked_ -= unpick(picks_, used);
    enableByPicks();
    row_.reread();
    grid_.refresh();
    message_.clear();
    if (!isBlank(session_.task.lpoRef))
        outputRequest(session_, output);
}

void TransmittalRegisterForm::quit() {
    attempt([this] { updateIniFile(session_); });
    close();
}

} // namespace korlith::transmittals
