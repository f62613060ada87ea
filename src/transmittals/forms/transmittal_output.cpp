#include "transmittals/forms/transmittal_output.h"

#include "core/file_helpers.h"
#include "core/printers.h"
#include "platform/forms/desktop.h"
#include "platform/report/output.h"
#include "transmittals/print_shop_page.h"
#include "transmittals/transmittal_mail.h"
#include "transmittals/transmittal_page.h"
#include "transmittals/transmittal_report.h"

namespace korlith::transmittals {
namespace {

/// How long a notice of work in progress stays at most.
constexpr int noticeSeconds = 10;
/// A failure stays until the user has read it.
constexpr int failureSeconds = 24 * 60 * 60;

/// Puts the project folder back as the current one after a report.
struct BackToProject {
    Session& session;
    ~BackToProject() {
        attempt([&] { session.files.setCurrentFolder(session.project.dataLocation); });
    }
};

} // namespace

void previewTransmittal(Session& session, std::string_view issuRef) {
    const report::Job job = transmittalReport(session, issuRef);
    BackToProject back{session};
    report::preview(session.desktop, job);
}

void printTransmittal(Session& session, std::string_view issuRef) {
    const report::Job job = transmittalReport(session, issuRef);
    BackToProject back{session};
    tmpPrinter(session.desktop);
    report::print(session.desktop, job);
}

void showTransmittalPage(Session& session, std::string_view issuRef) {
    browser(session.files, writeTransmittalPage(session, issuRef));
}

std::string writePrintShopRequest(Session& session, const table::Table& totals,
                                  const table::Record& request) {
    const WrittenPage page = writePrintShopPage(session, totals, request);
    if (!page.printShopEmail.empty())
        session.desktop.setClipboard(page.printShopEmail);
    return page.path;
}

bool sendPage(Session& session, std::string_view page, std::string_view email, std::string_view mciNo) {
    forms::Desktop& desktop = session.desktop;
    desktop.passingNotice("Preparing Transmittal... Please Wait", noticeSeconds);
    try {
        desktop.passingNotice("Sending Transmittal... Please Wait", noticeSeconds);
        mailPage(session, page, email, mciNo);
        desktop.passingNotice({}, 0);
        return true;
    } catch (const Error& failure) {
        desktop.passingNotice({}, 0);
        desktop.waitingNotice(failure.what(), failureSeconds);
        return false;
    }
}

bool mailTransmittal(Session& session, std::string_view issuRef, std::string_view email,
                     std::string_view mciNo) {
    return sendPage(session, writeTransmittalPage(session, issuRef), email, mciNo);
}

} // namespace korlith::transmittals
