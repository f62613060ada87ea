#include "exchange/forms/upload_runs.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "exchange/store_uploads.h"
#include "platform/forms/desktop.h"
#include "platform/forms/user_input.h"
#include "platform/report/output.h"

#include <QApplication>
#include <QKeyEvent>

namespace korlith::exchange {
namespace {

constexpr int passingSeconds = 2;
constexpr int waitingSeconds = 20;

/// While a run lasts, keeps the user's input from the screens and notes each Esc; a waiting notice alone
/// takes keys and clicks meanwhile.
class RunInput : public QObject {
public:
    explicit RunInput(forms::Desktop& desktop) : desktop_(desktop) { qApp->installEventFilter(this); }
    ~RunInput() override {
        qApp->removeEventFilter(this);
        desktop_.passingNotice({}, 0);
    }

    UploadWatch watch(bool readsKeys) {
        UploadWatch watch{
            .passing = [this](std::string_view text) { desktop_.passingNotice(text, passingSeconds); },
            .waiting =
                [this](std::string_view text) {
                    // An Esc typed while the request went closes the notice at once.
                    if (std::exchange(escaped_, false))
                        return true;
                    noticeOpen_ = true;
                    try {
                        desktop_.waitingNotice(text, waitingSeconds);
                    } catch (...) {
                        noticeOpen_ = false;
                        throw;
                    }
                    noticeOpen_ = false;
                    return std::exchange(escaped_, false);
                },
            .request = {.onProgress = [](const net::TransferProgress&) {
                QCoreApplication::processEvents();
            }}};
        if (readsKeys)
            watch.escaped = [this] {
                QCoreApplication::processEvents();
                return std::exchange(escaped_, false);
            };
        return watch;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escaped_ = true;
        return forms::isUserInput(*event) && !noticeOpen_;
    }

    forms::Desktop& desktop_;
    bool escaped_ = false;
    bool noticeOpen_ = false;
};

} // namespace

void runRevisionUpload(Session& session) {
    if (!session.desktop.askYesNo(revisionUploadQuestion(session.task.picked), "Upload Now"))
        return;
    {
        RunInput input(session.desktop);
        uploadRevisions(session, openWorkTable(session, "TMPIS1"), session.task.picked, input.watch(false));
    }
    report::preview(session.desktop,
                    reportJob(session, "SENTTOTESSIVO", openWorkTable(session, "TMPIS3").cursor()));
}

void runCompanyUpload(Session& session) {
    if (!session.desktop.askYesNo("Upload Project Directory to Tessivo", "Upload Now"))
        return;
    RunInput input(session.desktop);
    uploadCompanies(session, input.watch(true));
}

void runSizeUpload(Session& session) {
    if (!session.desktop.askYesNo("Upload Document Sizes to Tessivo", "Upload Now"))
        return;
    RunInput input(session.desktop);
    uploadSizes(session, input.watch(true));
}

} // namespace korlith::exchange
