#include "exchange/forms/upload_runs.h"

#include "core/report_jobs.h"
#include "core/work_tables.h"
#include "exchange/store_uploads.h"
#include "platform/forms/held_input.h"
#include "platform/report/output.h"

namespace korlith::exchange {
namespace {

constexpr int passingSeconds = 2;
constexpr int waitingSeconds = 20;

/// While a run lasts, keeps the user's input from the screens and notes each Esc; a waiting notice alone
/// takes keys and clicks meanwhile.
class RunInput {
public:
    explicit RunInput(forms::Desktop& desktop) : desktop_(desktop) {}
    ~RunInput() { desktop_.passingNotice({}, 0); }

    UploadWatch watch(bool readsKeys) {
        UploadWatch watch{
            .passing = [this](std::string_view text) { desktop_.passingNotice(text, passingSeconds); },
            .waiting =
                [this](std::string_view text) {
                    // An Esc typed while the request went closes the notice at once.
                    if (held_.escaped())
                        return true;
                    held_.waitingNotice(desktop_, text, waitingSeconds);
                    return held_.escaped();
                },
            .request = {.onProgress = [this](const net::TransferProgress&) { held_.keepAlive(); }}};
        if (readsKeys)
            watch.escaped = [this] {
                held_.keepAlive();
                return held_.escaped();
            };
        return watch;
    }

private:
    forms::Desktop& desktop_;
    forms::HeldInput held_;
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
