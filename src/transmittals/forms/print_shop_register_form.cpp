/*
 * Lists the stored print-shop requests and puts the current one out or removes it. The grid and
 * the buttons work on the same cursor, so the row selected is the row acted on. The four picture
 * buttons lead to put(), which rereads the row, rebuilds the request into the session's task and
 * passes it to outputRequest().
 */
#include "transmittals/forms/print_shop_register_form.h"

#include "transmittals/print_shop_requests.h"

namespace korlith::transmittals {

PrintShopRegisterForm::PrintShopRegisterForm(Session& session)
    : Form(session.desktop, "PRNTSHOP", "Print Shop Requests"), session_(session),
      requests_(session.db().poplo().cursor(POPLO::POPLO1)), grid_(add<forms::Grid>("Grid1", requests_)),
      message_(messageLine()) {
    grid_.column(forms::Column("Reference Number", POPLO::LPOREF).stretch())
        .column(forms::Column("Date", POPLO::ISSUDATE).editable())
        .lines(12);
    struct Way {
        const char* name;
        forms::Icon icon;
        const char* tip;
        RequestOutput output;
    };
    const Way ways[] = {
        {"PrtShopPrv", forms::Icon::Preview, "Preview Print Shop Request", RequestOutput::Preview},
        {"PrtShopBtn", forms::Icon::Print, "Print Print Shop Request", RequestOutput::Print},
        {"PrtShopBrowser", forms::Icon::WebPage, "View Transmittal in Browser ", RequestOutput::Browser},
        {"EMailCopyShop", forms::Icon::Mail, "Email Transmittal", RequestOutput::Mail}};
    std::vector<forms::Item> buttons;
    for (const Way& way : ways) {
        // The output is captured by value because way refers to a local array that is gone by the
        // time the button is pressed.
        forms::Button& button =
            pictureButton(way.name, way.icon, way.tip, [this, output = way.output] { put(output); });
        if (way.output == RequestOutput::Mail)
            button.setVisible(session.installation.canMail());
        buttons.push_back(button);
    }
    buttons.push_back(forms::stretch());
    forms::Button& zap = button("Zap", "&Zap Print Shop Request", [this] { this->zap(); });
    forms::Button& quit = quitButton();
    setContent(forms::column({
        forms::heading("Print Shop Requests "),
        forms::row({grid_, forms::column({forms::row(buttons), zap, forms::stretch(), quit})}),
        message_,
    }));
    // The form opens on the last request in the order of POPLO1.
    requests_.last();
}

void PrintShopRegisterForm::comeIntoView() {
    grid_.refresh();
    grid_.focus();
}

void PrintShopRegisterForm::rebuild() {
    // Reference and list are emptied first, so a failure while the request is taken up leaves
    // nothing of an earlier request in the task.
    session_.task.lpoRef.clear();
    session_.task.copyShopTransList.clear();
    message_.setText("Preparing Print Shop Request Details...");
    takeUpRequest(session_, requests_[POPLO::LPONO]);
    message_.clear();
}

void PrintShopRegisterForm::put(RequestOutput output) {
    // The row may have been removed since the grid was drawn; then the list is only refreshed and
    // nothing is put out.
    if (!requests_.reread())
        return comeIntoView();
    // Refusing a mail without an address here saves rebuilding a request that could not be sent.
    if (output == RequestOutput::Mail)
        checkPrintShopEmail(session_);
    rebuild();
    outputRequest(session_, output);
    comeIntoView();
}

void PrintShopRegisterForm::zap() {
    if (!requests_.reread())
        return comeIntoView();
    if (!desktop().askYesNo("Completely Remove Print Shop Request No.: " + requests_[POPLO::LPOREF],
                            "Are You Sure"))
        return;
    message_.setText("Zapping Print Shop Request Details...");
    // The request is removed by its number, while the question above names it by the reference the
    // user knows.
    removeRequest(session_.db(), requests_[POPLO::LPONO]);
    // The cursor moves to a neighbour of the removed row: after the third request it stands on the
    // second, and after the first, with none before it, on the new first.
    if (!requests_.previous())
        requests_.first();
    comeIntoView();
    desktop().tell("Zapped Print Shop Request", "Done");
    message_.clear();
}

} // namespace korlith::transmittals
