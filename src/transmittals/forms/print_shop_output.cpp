/*
 * Puts the print-shop request in hand out as a preview, on a printer, in the browser or by mail.
 * Preview and printer share the job from printShopJob(); browser and mail share the page from
 * writeRequestPage(). The request is held in session.task, so it has to be made or taken up before
 * outputRequest() is called. printShopButton() runs those two steps in that order.
 */
#include "transmittals/forms/print_shop_output.h"

#include "core/file_helpers.h"
#include "core/printers.h"
#include "core/work_tables.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/report/output.h"
#include "transmittals/forms/request_reference_form.h"
#include "transmittals/forms/transmittal_output.h"
#include "transmittals/print_shop_page.h"
#include "transmittals/print_shop_report.h"
#include "transmittals/print_shop_requests.h"
#include "transmittals/transmittal_mail.h"

namespace korlith::transmittals {

void previewRequest(Session& session) {
    report::preview(session.desktop, printShopJob(session));
    // Choosing a file to print to may have moved the current folder.
    session.files.setCurrentFolder(session.project.dataLocation);
}

void printRequest(Session& session) {
    tmpPrinter(session.desktop);
    report::print(session.desktop, printShopJob(session));
    session.files.setCurrentFolder(session.project.dataLocation);
}

std::string writeRequestPage(Session& session) {
    const Task& task = session.task;
    try {
        // The work table supplies the copies, and the stored request is found by the number in the
        // task.
        const std::string page = writePrintShopRequest(session, openWorkTable(session, "TMPIS3"),
                                                       session.db().poplo().find(POPLO::POPLO1, task.lpoNo));
        // The question comes once the request's own page exists: Yes appends the transmittals to
        // that page, No leaves it with the request alone.
        if (session.desktop.askYesNo("Include Copies of the Following Transmittals [" +
                                         task.copyShopTransList + "]",
                                     "Add Transmittals"))
            appendCoveredTransmittals(session, page);
        return page;
    } catch (const Refusal&) {
        // A Refusal already carries its own text and title for the user, so it passes on unchanged
        // instead of being wrapped in the message below.
        throw;
    } catch (const Error& failure) {
        throw Refusal(std::string("The print shop request page could not be written:\r\n") + failure.what(),
                      "Problem");
    }
}

void outputRequest(Session& session, RequestOutput output) {
    switch (output) {
    case RequestOutput::Preview: return previewRequest(session);
    case RequestOutput::Print: return printRequest(session);
    case RequestOutput::Browser: return browser(session.files, writeRequestPage(session));
    case RequestOutput::Mail:
        // Both callers that can choose mail run checkPrintShopEmail() beforehand, so a blank
        // address is refused before the page is written.
        sendPage(session, writeRequestPage(session), trimRight(getEmailByRef(session.db(), printShop)),
                 copyShopMarker);
        return;
    }
}

void checkPrintShopEmail(const Session& session) {
    if (isBlank(getEmailByRef(session.db(), printShop)))
        throw Refusal("Sorry - No E-Mail Address defined for COPYSHOP\r\nSet one up, then retry", "Problem");
}

std::vector<std::string> prepareButtonRequest(Session& session, RequestOutput output,
                                              const std::vector<std::string>& picked,
                                              std::string_view current) {
    // The check comes before anything is made, so a missing address uses up neither a new
    // reference nor the ticks.
    if (output == RequestOutput::Mail)
        checkPrintShopEmail(session);
    return prepareRegisterRequest(session, picked, current,
                                  [&session] { return askRequestReference(session); });
}

std::vector<std::string> printShopButton(Session& session, RequestOutput output,
                                         const std::vector<std::string>& picked, std::string_view current) {
    std::vector<std::string> used = prepareButtonRequest(session, output, picked, current);
    // Aborting the reference dialog leaves the task's reference empty, and then nothing is put
    // out.
    if (!isBlank(session.task.lpoRef))
        outputRequest(session, output);
    return used;
}

} // namespace korlith::transmittals
