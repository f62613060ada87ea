#include "tasks.h"
#include "app/wiring/program_screens.h"
#include "companies/reference_change.h"
#include "core/forms/main_menu_form.h"
#include "core/pick_lists.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "exchange/assisted_import.h"
#include "issue/issue_run.h"
#include "maintenance/back_up.h"
#include "maintenance/restore.h"
#include "platform/base/text.h"
#include "platform/report/pages/printout.h"
#include "platform/report/qt/page_view.h"
#include "platform/report/qt/preview_dialog.h"
#include "register/document_register.h"
#include "register/forms/find_document_form.h"
#include "register/revision_changes.h"
#include "reports/issue_sheet_printing.h"
#include "sample_project.h"
#include "support/driver.h"
#include "support/grid_driver.h"
#include "support/locations.h"
#include "transmittals/transmittal_page.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

// Whole tasks on the large project, for bench_tasks and bench_share. The large project is made once in the
// build folder and kept for later runs.

namespace korlith {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char project[] = "C:\\LARGE\\";
constexpr int largeDocuments = 20000;

test::ServerCalls* serverCalls = nullptr;

/// Each of its figures the median of those measured.
Measure median(const std::vector<Measure>& measures) {
    const auto of = [&](auto field) {
        std::vector<std::remove_cvref_t<decltype(Measure{}.*field)>> values;
        for (const Measure& measure : measures)
            values.push_back(measure.*field);
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    return {of(&Measure::ms), of(&Measure::roundTrips), of(&Measure::bytes)};
}

/// The program on the large project, with every screen.
struct Workstation {
    explicit Workstation(os::FileSystem& files) : engine(files), desktop(files, clock) {
        addProgramScreens(screens);
        files.makeFolder(session.installation.tempDir);
        session.project.dataLocation = project;
    }

    /// Opens the register as the main menu does, with an empty pick list.
    void openRegister(test::Driver& driver) {
        createWorkTable(session, "TMPPICK", POPIN::structure(), {TMPPICK::TMPPICK});
        driver.start([this] { session.open(Screen::DOCUINVT); });
        driver.expectForm("DOCUINVT");
    }

    os::Clock clock;
    table::Engine engine;
    forms::Desktop desktop;
    Screens screens;
    Session session{engine, clock, desktop, screens, "C:\\Korlith\\"};
};

/// From "Select Project" on the project selection to the main menu in view, the median of five.
Measure mainMenu(os::FileSystem& files) {
    std::vector<Measure> times;
    for (int run = 0; run < 5; ++run) {
        Workstation workstation(files);
        Session& session = workstation.session;
        forms::Desktop& desktop = workstation.desktop;
        test::Driver driver(desktop);
        driver.start([&] { MainMenuForm(session).runForProject(); });
        driver.expectForm("MENUPROJ");
        const Moment start = Moment::now();
        driver.press("SelectProject");
        driver.expectForm("MENUMAIN");
        times.push_back(since(start));
        driver.press("SwitchProject");
    }
    return median(times);
}

/// An advanced search of every document's title for a text that none holds, from "Search From First
/// Document" to the box that says so, the median of five.
Measure findContains(os::FileSystem& files) {
    Workstation workstation(files);
    Session& session = workstation.session;
    forms::Desktop& desktop = workstation.desktop;
    session.memories.srcAdv = true;
    session.memories.srcDrgTitle = "NO TITLE HOLDS THIS";
    session.memories.srcTitle = Match::Contains;
    std::vector<Measure> times;
    test::Driver driver(desktop);
    driver.start([&] {
        for (int run = 0; run < 5; ++run)
            documents::findDocumentRow(session, 1);
    });
    for (int run = 0; run < 5; ++run) {
        driver.expectForm("FINDDOCS");
        const Moment start = Moment::now();
        driver.press("SearchFirst");
        times.push_back(since(start));
        driver.answer();
        driver.press("Quit");
    }
    return median(times);
}

/// Packing and re-indexing every table.
Measure pack(os::FileSystem& files) {
    table::Engine engine(files);
    const Moment start = Moment::now();
    makeTables(engine, project, "C:\\Korlith\\");
    return since(start);
}

/// A new reference for the company that originated most documents, throughout the project, and back again:
/// the slower of the two.
Measure reReference(os::FileSystem& files) {
    table::Engine engine(files);
    const Database db(engine, project);
    std::map<std::string, int> documentsBy;
    for (const table::Cursor& document : db.popin().rows())
        ++documentsBy[document[POPIN::MADEBY]];
    documentsBy.erase(ownOrganisation);
    const std::string busiest =
        std::max_element(documentsBy.begin(), documentsBy.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const std::string other = companyRef(busiest == companyRef("RE-REF") ? "RE-REF2" : "RE-REF");
    Measure slowest;
    for (const auto& [from, to] : {std::pair(busiest, other), std::pair(other, busiest)}) {
        const Moment start = Moment::now();
        companies::changeReference(db, files, {}, from, to);
        slowest = slowest.orSlower(since(start));
    }
    return slowest;
}

/// From the main menu's button to the register in view, in document-number order.
Measure registerOpen(os::FileSystem& files) {
    std::vector<Measure> times;
    for (int run = 0; run < 5; ++run) {
        Workstation workstation(files);
        test::Driver driver(workstation.desktop);
        const Moment start = Moment::now();
        workstation.openRegister(driver);
        times.push_back(since(start));
        driver.press("Quit");
    }
    return median(times);
}

/// The register put in another order by a click on a heading, as it shows itself in that order.
Measure registerOrder(os::FileSystem& files, const char* heading) {
    std::vector<Measure> times;
    for (int run = 0; run < 5; ++run) {
        Workstation workstation(files);
        test::Driver driver(workstation.desktop);
        workstation.openRegister(driver);
        const Moment start = Moment::now();
        test::GridDriver(driver).clickHeading(heading);
        times.push_back(since(start));
        driver.press("Quit");
    }
    return median(times);
}

Measure registerOpenByTitle(os::FileSystem& files) {
    return registerOrder(files, "Title");
}

Measure registerOpenByReason(os::FileSystem& files) {
    return registerOrder(files, "Reason");
}

/// One page down the register, the median of a hundred.
Measure registerPage(os::FileSystem& files) {
    Workstation workstation(files);
    test::Driver driver(workstation.desktop);
    workstation.openRegister(driver);
    driver.focus("Grid1");
    std::vector<Measure> times;
    for (int page = 0; page < 100; ++page) {
        const Moment start = Moment::now();
        driver.key("PgDown");
        times.push_back(since(start));
    }
    driver.press("Quit");
    return median(times);
}

/// "Save & Continue" on the receipt form, a new document and its first revision each time, with the register
/// behind it shown again; the median of thirty. What it received is deleted again.
Measure receive(os::FileSystem& files) {
    Workstation workstation(files);
    std::vector<Measure> times;
    {
        test::Driver driver(workstation.desktop);
        workstation.openRegister(driver);
        driver.press("AddDocuments");
        driver.type("Originator", "BENCH");
        for (int number = 0; number < 30; ++number) {
            driver.type("DocumentNo", "B-" + std::to_string(number));
            driver.press("More");
            driver.type("Title", "BENCH DRAWING");
            driver.type("Revision", "A");
            driver.key("Tab");
            driver.type("Reason", "FC");
            driver.type("Size", "A1");
            const Moment start = Moment::now();
            driver.press("SaveContinue");
            times.push_back(since(start));
        }
        driver.press("Quit");
        driver.press("Quit");
    }
    const Database& db = workstation.session.db();
    for (int number = 0; number < 30; ++number) {
        const DocumentKey document("BENCH", "B-" + std::to_string(number));
        if (const table::Cursor revision = findRevision(db, {document, "A"}))
            documents::deleteReceipt(db, revision[POPIV::DRGNO]);
        documents::deleteDocument(db, document);
    }
    return median(times);
}

/// The serial of a transmittal of 500 lines, added to the large project the first time it is needed.
constexpr int bigTransmittal = 90000000;

void addBigTransmittal(const Database& db) {
    const std::string serial = runningNumber(bigTransmittal);
    if (db.poptr().find(POPTR::POPTR, serial))
        return;
    table::Cursor recipient = db.popnm().cursor(POPNM::POPNM);
    recipient.last();
    table::Row transmittal = db.poptr().blankRow();
    transmittal.set(POPTR::ISSUREF, serial).set(POPTR::NAMEREF, recipient[POPNM::NAMEREF]);
    transmittal.set(POPTR::MCINO, "000001  ").set(POPTR::ISSUDATE, Date(2025, 3, 3));
    transmittal.set(POPTR::COMMENT, encodeText("For construction.\r\nPlease acknowledge receipt."));
    db.poptr().append(transmittal);
    int lines = 0;
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV2)) {
        table::Row line = db.popis().blankRow();
        RevisionKey(revision).writeTo(line);
        line.set(POPIS::DRGNO, revision[POPIV::DRGNO]).set(POPIS::ISSUREF, serial);
        line.set(POPIS::NAMEREF, recipient[POPNM::NAMEREF]).set(POPIS::ISSUDATE, Date(2025, 3, 3));
        line.set(POPIS::DRGRESE, revision[POPIV::DRGRESE]).set(POPIS::FSCOPIES, 2).set(POPIS::FULLSIZE, "A1");
        db.popis().append(line);
        if (++lines == 500)
            break;
    }
}

/// The HTML page of a transmittal of 500 lines, the median of five.
Measure transmittalHtml(os::FileSystem& files) {
    Workstation workstation(files);
    Session& session = workstation.session;
    session.project.wwwLink = true;
    session.project.wwwBasePath = "HTTP://store.example.com/TESSIVODATA/LARGE/Attachments/";
    addBigTransmittal(session.db());
    std::vector<Measure> times;
    for (int run = 0; run < 5; ++run) {
        const Moment start = Moment::now();
        transmittals::writeTransmittalPage(session, runningNumber(bigTransmittal));
        times.push_back(since(start));
    }
    return median(times);
}

/// An issue on the large project: 500 documents at their latest revisions, ticked, chosen so that those who
/// had them before are at most 40 companies.
struct LargeIssue {
    static constexpr size_t picks = 500, recipients = 40;

    explicit LargeIssue(os::FileSystem& files) : workstation(files) {
        const Database& db = workstation.session.db();
        const table::Table pickList = createIssueTables(workstation.session);
        std::set<std::string> everybody;
        size_t picked = 0;
        for (const table::Cursor& document : db.popin().rows(POPIN::POPIN1)) {
            if (picked == picks)
                break;
            const DocumentKey key(document);
            table::Cursor latest = findLatestRevision(db, key);
            if (!latest)
                continue;
            table::Row pick = pickList.blankRow();
            pick.takeFrom(latest).set(POPIS::FLAG, true);
            std::set<std::string> had = everybody;
            for (int back = 0; back < 2 && latest && DocumentKey(latest) == key; ++back, latest.previous())
                for (const table::Cursor& line : db.popis().rows(POPIS::POPIS5, RevisionKey(latest).key()))
                    if (!getFinishedByRef(db, line[POPIS::NAMEREF]))
                        had.insert(line[POPIS::NAMEREF]);
            if (had.size() > recipients)
                continue;
            everybody = had;
            pickList.append(pick);
            ++picked;
        }
        tables = issue::openIssueTables(workstation.session);
    }

    issue::DistributionOutcome distribute() const {
        return issue::buildDistribution(workstation.session.db(), tables,
                                        {Date(2026, 3, 20), "FC", false, false},
                                        [](issue::WithoutHistory) { return issue::MatrixAnswer::Cancel; });
    }

    Workstation workstation;
    issue::IssueTables tables;
};

/// The distribution of 500 documents to those who had them before, as "Review Distribution & Issue
/// Documents" builds it; the median of five.
Measure distribute(os::FileSystem& files) {
    const LargeIssue issue(files);
    std::vector<Measure> times;
    for (int run = 0; run < 5; ++run) {
        const Moment start = Moment::now();
        issue.distribute();
        times.push_back(since(start));
    }
    std::fprintf(stderr, "distribute: %d documents to %u recipients, %u lines\n", issue.distribute().picked,
                 static_cast<unsigned>(issue.tables.transmittals.rowCount()),
                 static_cast<unsigned>(issue.tables.lines.rowCount()));
    return median(times);
}

/// Prints nothing and mails nothing.
class NoOutputs : public issue::TransmittalOutputs {
    void choosePrinter() override {}
    void print(std::string_view) override {}
    std::string writePage(std::string_view) override { return {}; }
    void mail(std::string_view, std::string_view, std::string_view) override {}
    void failed(const Error&) override {}
};

/// Numbering and storing that distribution and marking its revisions issued, without output. What it stored
/// is taken out again, and the revisions' marks put back.
Measure issueRun(os::FileSystem& files) {
    const LargeIssue issue(files);
    issue.distribute();
    const Database& db = issue.workstation.session.db();
    std::set<std::string> awaiting;
    for (const table::Cursor& pick : issue.tables.pickList.rows())
        if (!findReceipt(db, pick[POPIS::DRGNO])[POPIV::ISSUED])
            awaiting.insert(pick[POPIS::DRGNO]);
    NoOutputs none;
    const Moment start = Moment::now();
    const issue::IssueRunResult result = issue::runIssue(db, issue.tables, {false, false}, none);
    const Measure time = since(start);

    const table::WriteLock lock({db.popin(), db.popiv(), db.popis(), db.poptr()});
    for (const issue::IssuedTransmittal& transmittal : result.transmittals) {
        for (table::Cursor& line : db.popis().rows(POPIS::POPIS1, transmittal.issuRef))
            line.remove();
        db.poptr().find(POPTR::POPTR, transmittal.issuRef).remove();
    }
    for (const std::string& drgNo : awaiting) {
        table::Cursor revision = findReceipt(db, drgNo);
        changeRevision(db, revision, [](table::Row& row) { row.set(POPIV::ISSUED, false); });
    }
    return time;
}

/// From "Review List of Document Transmittals" on the main menu to the transmittal register in view, the
/// median of five.
Measure transmittalsOpen(os::FileSystem& files) {
    Workstation workstation(files);
    Session& session = workstation.session;
    forms::Desktop& desktop = workstation.desktop;
    test::Driver driver(desktop);
    driver.start([&] { MainMenuForm(session).runForProject(); });
    driver.press("SelectProject");
    driver.expectForm("MENUMAIN");
    std::vector<Measure> times;
    for (int run = 0; run < 5; ++run) {
        const Moment start = Moment::now();
        driver.press("Transmittals");
        driver.expectForm("TRANSMIT");
        times.push_back(since(start));
        driver.press("Quit");
        driver.expectForm("MENUMAIN");
    }
    return median(times);
}

/// A transmittal of 5,000 new documents from another project, read and taken in by the assisted import with
/// every code known. What it stored is taken out again.
Measure importTransmittal(os::FileSystem& files) {
    Workstation workstation(files);
    const Session& session = workstation.session;
    const Database& db = session.db();
    const std::string madeBy = db.popnm().findLast(POPNM::POPNM)[POPNM::NAMEREF];
    const std::string reason = codeRows(db, CodeList::Reasons).begin().operator*()[POPPM::CODE];
    const std::string size = codeRows(db, CodeList::Sizes).begin().operator*()[POPPM::CODE];
    std::string file = "\"TRANSMITTAL NO\",\"DATE ISSUED\"\r\n";
    for (int line = 1; line <= 5000; ++line)
        file += "\"      99\",\"03/02/2026\",\"000001  \",\"" + reason + "\",\"" + madeBy + "\",\"IMPORTED-" +
                std::to_string(line) + "\",\"A  \",\"AN IMPORTED DOCUMENT\",\"" + size +
                "\",\"FI\",\"T-1\","
                "\"01/02/2026\",\"  \",\"\",\"\"\r\n";
    files.write("C:\\IMPORT.CSV", file);

    const Moment start = Moment::now();
    exchange::readExchangeFile(session, "C:\\IMPORT.CSV");
    exchange::fillMappings(session);
    exchange::prepareReview(session);
    const exchange::CommitCount count = exchange::commitImport(session);
    const Measure time = since(start);
    std::fprintf(stderr, "import: %d revisions added\n", count.added);

    const table::WriteLock lock({db.popin(), db.popiv()});
    for (table::Cursor& revision : db.popiv().rows(POPIV::POPIV4, companyRef(madeBy) + "IMPORTED-"))
        deleteRevision(db, revision);
    for (table::Cursor& document : db.popin().rows(POPIN::POPIN1, companyRef(madeBy) + "IMPORTED-"))
        document.remove();
    return time;
}

/// A project of one originator, SHEET, made once beside the large one: 1,000 documents of the large project,
/// the first of POPIN1, with every issue line of each, and all its companies.
constexpr char sheetProject[] = "C:\\SHEET1K\\";

void makeSheetProject(os::FileSystem& files) {
    const std::string done = std::string(sheetProject) + "MADE.TXT";
    if (files.fileExists(done))
        return;
    if (files.folderExists(sheetProject))
        files.eraseFolder(sheetProject);
    table::Engine engine(files);
    createCurrentDatabase(engine, sheetProject);
    const Database large(engine, project), sheet(engine, sheetProject);
    sheet.popnm().appendFrom(large.popnm());
    sheet.poppj().appendFrom(large.poppj());
    table::Row company(POPNM::structure());
    sheet.popnm().append(company.set(POPNM::NAMEREF, "SHEET").set(POPNM::NAME, "Sheet Originator"));
    table::WriteLock lock({sheet.popin(), sheet.popis()});
    int taken = 0;
    for (const table::Cursor& document : large.popin().rows(POPIN::POPIN1)) {
        if (taken++ == 1000)
            break;
        const std::string number =
            trimRight(document[POPIN::MADEBY]).substr(0, 3) + document.trimmed(POPIN::CLIENTDRG);
        table::Row copy(document);
        copy.set(POPIN::MADEBY, "SHEET").set(POPIN::CLIENTDRG, number);
        sheet.popin().append(copy);
        for (const table::Cursor& line : large.popis().rows(POPIS::POPIS3, DocumentKey(document).key())) {
            table::Row issue(line);
            issue.set(POPIS::MADEBY, "SHEET").set(POPIS::CLIENTDRG, number);
            sheet.popis().append(issue);
        }
    }
    files.write(done, "");
}

/// Starts the count of the peak afresh, so that what follows is measured alone.
void resetPeak() {
    wholePeak(peakMemory());
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// Notes when the preview first paints its page, and the peak of memory then.
class FirstPaint : public QObject {
public:
    FirstPaint() { qApp->installEventFilter(this); }
    FirstPaint(const FirstPaint&) = delete;
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    /// Waits for the next preview.
    void reset() {
        at_.reset();
        peak_ = 0;
    }
    const std::optional<Moment>& at() const { return at_; }
    double peak() const { return peak_; }

private:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (at_ || inside_ || event->type() != QEvent::Paint)
            return false;
        const auto* view = dynamic_cast<report::PageView*>(target->parent());
        if (!view || view->viewport() != target)
            return false;
        // Paints it here, so that the time is taken once the page is on the screen.
        inside_ = true;
        QCoreApplication::sendEvent(target, event);
        inside_ = false;
        at_ = Moment::now();
        peak_ = peakMemory();
        return true;
    }

    std::optional<Moment> at_;
    double peak_ = 0;
    bool inside_ = false;
};

/// The preview in front, once its pages are counted.
report::PreviewDialog& previewInFront() {
    auto* preview = dynamic_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
    if (!preview) {
        std::fprintf(stderr, "The preview is not in front.\n");
        std::exit(1);
    }
    return *preview;
}

/// From the press of `button` to the first page painted in the preview; returns once the preview has
/// counted its pages and waits for the user.
Measure toFirstPage(test::Driver& driver, std::string_view button, FirstPaint& paint,
                    const Moment& start = Moment::now()) {
    paint.reset();
    driver.press(button);
    driver.expectForm("Preview");
    if (!paint.at()) {
        std::fprintf(stderr, "The preview never painted its page.\n");
        std::exit(1);
    }
    return since(start, *paint.at());
}

void copyLayouts(os::FileSystem& files) {
    files.makeFolder("C:\\Korlith\\layouts\\");
    for (const auto& entry : std::filesystem::directory_iterator(LAYOUT_FOLDER))
        files.copy(files.fromHostPath(entry.path().string()),
                   "C:\\Korlith\\layouts\\" + entry.path().filename().string());
}

/// The issue sheet of an originator of 1,000 documents with every option clear, the copy of the first
/// addressee on offer: from Preview on its screen to the choice of copies, and from Print Selected there to
/// the first page painted in the preview, together; the median of three.
Measure issueSheet(os::FileSystem& files) {
    makeSheetProject(files);
    copyLayouts(files);
    Workstation workstation(files);
    Session& session = workstation.session;
    session.project.dataLocation = sheetProject;
    test::Driver driver(workstation.desktop);
    driver.start([&] { session.open(Screen::DOCUMATRIX); });
    driver.expectForm("DOCUMATRIX");
    driver.type("MADEBY", "SHEET");
    driver.key("Tab");
    FirstPaint paint;
    std::vector<Measure> times;
    for (int run = 0; run < 3; ++run) {
        const Moment start = Moment::now();
        driver.press("Preview");
        driver.expectForm("SELDOCUMATRIX");
        const Measure building = since(start);
        driver.press("None");
        test::GridDriver(driver).click("Print");
        times.push_back(building + toFirstPage(driver, "PrintSelected", paint));
        const report::PageCount count = previewInFront().printout().count();
        std::fprintf(stderr, "issue-sheet: %.0f ms building, %d pages in the copy%s\n", building.ms,
                     count.pages, count.isFinal ? "" : " (not counted)");
        driver.press("Quit");
        driver.expectForm("DOCUMATRIX");
    }
    driver.press("Quit");
    return median(times);
}

/// Opens the report screen `name` from the reports menu, with every revision rather than the latest only.
void openReportOverEverything(test::Driver& driver, Workstation& workstation, const char* name) {
    driver.start([&] { workstation.session.open(Screen::REPT01); });
    driver.press(name);
    driver.expectForm(name);
    if (driver.isChecked("JustCurrent"))
        driver.press("JustCurrent");
}

/// The current documents report over every revision, without filters, from Preview on its screen to the
/// first page painted in the preview, the median of three.
Measure reportCurrent(os::FileSystem& files) {
    copyLayouts(files);
    Workstation workstation(files);
    test::Driver driver(workstation.desktop);
    openReportOverEverything(driver, workstation, "PRNCDOCS");
    FirstPaint paint;
    std::vector<Measure> times;
    for (int run = 0; run < 3; ++run) {
        times.push_back(toFirstPage(driver, "PrintPrv", paint));
        const report::PageCount count = previewInFront().printout().count();
        std::fprintf(stderr, "report-current: %u revisions, %d pages%s\n",
                     static_cast<unsigned>(openWorkTable(workstation.session, "TMPIV").rowCount()),
                     count.pages, count.isFinal ? "" : " (not counted)");
        driver.press("Quit");
        driver.expectForm("PRNCDOCS");
    }
    return median(times);
}

/// The document distribution report over every revision, without filters, from Preview on its screen to
/// the first page painted in the preview. The peak of memory goes to stderr, at the first page and once the
/// preview has counted every page.
Measure reportDistribution(os::FileSystem& files) {
    copyLayouts(files);
    Workstation workstation(files);
    Session& session = workstation.session;
    test::Driver driver(workstation.desktop);
    openReportOverEverything(driver, workstation, "PRNCDIST");
    FirstPaint paint;
    resetPeak();
    const double before = peakMemory();
    const Moment start = Moment::now();
    const Measure time = toFirstPage(driver, "PrintPrv", paint, start);
    const double counted = since(start).ms;
    const report::PageCount count = previewInFront().printout().count();
    std::fprintf(
        stderr,
        "report-distribution: %u issue lines, %d pages%s, counted at %.0f ms; peak %.0f MB at the first page, %.0f MB "
        "once counted (%.0f MB before)\n",
        static_cast<unsigned>(openWorkTable(session, "TMPIS").rowCount()), count.pages,
        count.isFinal ? "" : " (not counted)", counted, paint.peak(), peakMemory(), before);
    driver.press("Quit");
    driver.press("Quit");
    driver.press("Quit");
    return time;
}

/// The program on the large project, with the zip tool installed and a folder beside the project for its
/// back-up. With the project on a file server, the zip tool counts its calls too, as the program's own.
struct BackUpStation : Workstation {
    explicit BackUpStation(os::FileSystem& files) : Workstation(files), files(files) {
        const std::string tool =
            serverCalls ? COUNTED_ZIP_TOOL : test::buildPath("support_programs/VELZIP.EXE");
        files.copy(files.fromHostPath(tool), "C:\\Korlith\\VELZIP.EXE");
        session.project.project = "LARGE";
        session.installation.zipPath = "C:\\Korlith\\";
        session.installation.zipExe = "VELZIP.EXE";
        files.makeFolder(target);
    }

    /// Takes the archives away again.
    ~BackUpStation() {
        attempt([&] { files.erase(std::string(project) + "LARGE.ZIP"); });
        attempt([&] { files.eraseFolder(target); });
    }

    void backUp() {
        if (maintenance::backUp(session, target,
                                {[] { return true; }, [](const std::string&) { return true; }, &console}) !=
            maintenance::BackUpOutcome::Completed)
            throw Error("The back-up of the large project did not complete.");
    }

    /// Passes the console's pauses at once.
    struct Silent : batch::Console {
        void write(std::string_view) override {}
        void waitForKey() override {}
    } console;
    os::FileSystem& files;
    const std::string target = "C:\\LARGE-BACKUP\\";
};

/// A back-up of the whole project through the zip tool into a folder beside it.
Measure backUp(os::FileSystem& files) {
    BackUpStation station(files);
    const Moment start = Moment::now();
    station.backUp();
    return since(start);
}

/// The project restored from its back-up in the folder beside it, through the zip tool, as the program
/// restores one: the archive copied to the temp folder and extracted there, and its files put in the place
/// of the project's.
Measure restore(os::FileSystem& files) {
    BackUpStation station(files);
    station.backUp();
    files.erase(std::string(project) + "LARGE.ZIP");
    const Moment start = Moment::now();
    const maintenance::RestoreOutcome outcome = maintenance::restore(
        station.session, station.target,
        {[] { return true; }, [](const std::string&) { return true; }, &station.console});
    const Measure elapsed = since(start);
    if (outcome != maintenance::RestoreOutcome::Completed)
        throw Error("The restore of the large project did not complete.");
    return elapsed;
}

} // namespace

Moment Moment::now() {
    if (serverCalls) {
        serverCalls->addChildren();
        serverCalls->traceMoment();
    }
    return {Clock::now(), serverCalls ? serverCalls->count() : test::ServerCalls::Count{}};
}

Measure Measure::operator+(const Measure& other) const {
    return {ms + other.ms, roundTrips + other.roundTrips, bytes + other.bytes};
}

Measure Measure::orSlower(const Measure& other) const {
    return {std::max(ms, other.ms), std::max(roundTrips, other.roundTrips), std::max(bytes, other.bytes)};
}

Measure since(const Moment& start, const Moment& end) {
    return {std::chrono::duration<double, std::milli>(end.time - start.time).count(),
            end.count.roundTrips - start.count.roundTrips, end.count.bytes - start.count.bytes};
}

void countServerCalls(test::ServerCalls& calls) {
    serverCalls = &calls;
}

namespace {

/// The large project as it was made. Every run starts from a copy of it: the tasks change the project (the
/// issue run leaves deleted lines, the pack and the import rewrite tables), and what a task costs depends on
/// what the earlier runs left, so only a fresh copy gives the same figures run after run.
constexpr char madeProject[] = "C:\\LARGE.MADE\\";

void copyFolder(const os::FileSystem& files, const std::string& from, const std::string& to) {
    files.makeFolder(to);
    for (const os::FileInfo& entry : files.list(from)) {
        if (entry.isFolder)
            copyFolder(files, from + entry.name + '\\', to + entry.name + '\\');
        else
            files.copy(from + entry.name, to + entry.name);
    }
}

} // namespace

LargeProject::LargeProject(os::SystemCalls& calls) : files_(BENCH_HOME, calls) {
    const std::string done = std::string(madeProject) + "MADE.TXT";
    if (!files_.fileExists(done)) {
        std::fprintf(stderr, "Making the large project of %d documents in %s...\n", largeDocuments,
                     BENCH_HOME);
        if (files_.folderExists(madeProject))
            files_.eraseFolder(madeProject);
        table::Engine engine(files_);
        makeSampleProject(engine, madeProject, largeDocuments);
        // As if its users had asked not to be reminded of back-ups, so that every task meets the main menu.
        setFlagByRef(Database(engine, madeProject), "0BK", false);
        files_.write(done, "");
    }
    if (files_.folderExists(project))
        files_.eraseFolder(project);
    copyFolder(files_, madeProject, project);
}

std::vector<std::string> LargeProject::projectFolders() const {
    return {project, sheetProject};
}

std::span<const BenchTask> benchTasks() {
    static constexpr BenchTask tasks[] = {
        {"main-menu", mainMenu, 100, 60},
        {"register-open", registerOpen, 100, 100},
        {"register-open-title", registerOpenByTitle, 100, 100},
        {"register-open-reason", registerOpenByReason, 100, 100},
        {"register-page", registerPage, 16, 5},
        {"receive", receive, 20, 20},
        {"find-contains", findContains, 200, 300},
        {"distribute", distribute, 500, 300},
        {"issue-run", issueRun, 1000, 3000},
        {"pack", pack, 10000, 3000},
        {"re-reference", reReference, 5000, 3000},
        {"transmittal-html", transmittalHtml, 50, 20},
        {"transmittals-open", transmittalsOpen, 100, 100},
        {"import", importTransmittal, 2000, 5000},
        {"issue-sheet", issueSheet, 1000, 300},
        {"report-current", reportCurrent, 2000, 300},
        {"report-distribution", reportDistribution, 10000, 1000},
        {"back-up", backUp, 20000, 2, true},
        {"restore", restore, 20000, 2, true},
    };
    return tasks;
}

/// The peak of the process's memory since the last reset, in MB.
double peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(line.find(':') + 1)) / 1024;
    return 0;
}

/// The peak of the whole run in MB, kept across the resets that single tasks make: `reached` folds in the
/// peak so far, to be called before each reset and at the end.
double wholePeak(double reached) {
    static double peak = 0;
    peak = std::max(peak, reached);
    return peak;
}

} // namespace korlith
