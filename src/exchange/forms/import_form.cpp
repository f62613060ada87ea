#include "exchange/forms/import_form.h"

#include "companies/company_import.h"
#include "exchange/assisted_import.h"
#include "exchange/forms/document_import_form.h"
#include "exchange/forms/import_review_form.h"
#include "exchange/forms/mapping_form.h"
#include "exchange/import_report.h"
#include "platform/base/text.h"
#include "platform/report/output.h"

namespace korlith::exchange {
namespace {

constexpr char aboutImport[] = "Korlith can import a transmittal that has been created by another project or "
                               "organisation using a copy of Korlith.";
constexpr char aboutFile[] =
    "The imported transmittal will be need to be located (using the magnifying glass "
    "button above) and be in a simple comma separated format (.CSV).";

/// The chosen path up to and including its last "\" or ":".
std::string folderOf(std::string_view path) {
    const size_t end = path.find_last_of("\\:");
    return end == std::string_view::npos ? "" : std::string(path.substr(0, end + 1));
}

} // namespace

ImportForm::ImportForm(Session& session)
    : Form(session.desktop, "IMPTTRAN", "Import Transmittal From Another Korlith Project"),
      session_(session) {
    forms::TextBox& dataPath = textBox("PathToDATA", 250).readOnly().shown(50);
    forms::Button& find = magnifier("GetPathToExpt", fileName_, "Choose the file", [this] { chooseFile(); });
    forms::Button& import = button("ImptTran", "Import Transmittal", [this] { importTransmittal(); });
    import.emphasised();
    // Shown, not typed: the file comes from the chooser.
    for (forms::Control* box : std::initializer_list<forms::Control*>{&folder_, &fileName_, &dataPath})
        box->setEnabled(false);
    folder_.setText(upper(companies::importStartFolder(session)));
    dataPath.setText(session.project.dataLocation);
    setContent(forms::column({forms::heading("Import Transmittal"), message_,
                              forms::fields({{"Where to Import From:", folder_},
                                             {"File Name", forms::row({fileName_, find, forms::stretch()})},
                                             {"Path To Korlith Data", dataPath}}),
                              forms::paragraph(aboutImport, 80), forms::paragraph(aboutFile, 80),
                              forms::row({import, forms::stretch(), quitButton()})}));
}

void ImportForm::chooseFile() {
    const std::string shown = folder_.text();
    if (!isBlank(shown) && session_.files.folderExists(shown))
        session_.files.setCurrentFolder(shown);
    const std::optional<std::string> path = desktop().chooseFile("Select", session_.files.currentFolder(),
                                                                 "CSV files (*.csv)", "File Name", "Select");
    if (path) {
        const std::string folder = folderOf(*path);
        std::string_view name = std::string_view(*path).substr(folder.size());
        name.remove_suffix(std::min<size_t>(4, name.size()));
        folder_.setText(upper(folder));
        fileName_.setText(name);
    }
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

void ImportForm::importTransmittal() {
    Memories& memories = session_.memories;
    memories.firstOne = true;
    memories.imptPath = upper(trimRight(folder_.text()));
    const std::string path = memories.imptPath + trim(fileName_.text()) + ".CSV";
    message_.setText("Creating Temporary File...");
    ExchangeFileRead read;
    try {
        read = readExchangeFile(session_, path);
    } catch (const Refusal&) {
        message_.clear();
        throw;
    }
    message_.setText(std::to_string(read.located) + " Documents Located");
    if (!read.brokenLines.empty())
        desktop().tell(read.brokenLines, "Problem");
    memories.reRead = true;
    if (desktop().askYesNo(
            "Do you want Korlith to examine the list of documents and try to assist you complete "
            "the import",
            "Let Korlith Help"))
        assistedImport();
    else
        DocumentImportForm(session_).run();
    {
        table::Cursor rows = importTable(session_).cursor(TMPIMPT::TMPIMPT);
        rows.showDeleted(true);
        const table::WriteLock lock(rows.table());
        while (rows.next())
            rows.recall();
    }
    if (desktop().askYesNo("Report on imported transmittal", "Run Report"))
        previewImportReport(session_);
    session_.files.setCurrentFolder(session_.project.dataLocation);
    companies::rememberImportFolder(session_, memories.imptPath);
}

void ImportForm::assistedImport() {
    fillMappings(session_);
    int stage = 1;
    bool going = true;
    while (going && stage >= 1 && stage <= 4) {
        StageAnswer answer;
        if (stage <= 3) {
            MappingForm form(session_, Mapping(stage));
            form.run();
            answer = form.answer();
        } else {
            prepareReview(session_);
            ReviewForm form(session_);
            form.run();
            answer = form.answer();
        }
        going = answer != StageAnswer::Quit;
        stage += answer == StageAnswer::Continue ? 1 : answer == StageAnswer::Back ? -1 : 0;
    }
    if (going && stage == 5) {
        const CommitCount count = commitImport(session_);
        message_.setText(std::to_string(count.added) + " Revisions Added, " + std::to_string(count.reissued) +
                         " Marked for Reissue" +
                         (count.refused ? ", " + std::to_string(count.refused) + " Rejected" : ""));
    } else {
        abandonImport(session_);
    }
    rememberOriginators(session_);
}

void previewImportReport(Session& session) {
    report::preview(session.desktop, importReportJob(session));
}

} // namespace korlith::exchange
