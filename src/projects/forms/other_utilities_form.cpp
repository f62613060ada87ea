#include "projects/forms/other_utilities_form.h"

#include "core/forms/make_tables_form.h"
#include "core/project_settings.h"
#include "projects/forms/code_list_form.h"
#include "projects/forms/project_details_form.h"
#include "projects/forms/project_number_form.h"
#include "projects/project_defaults.h"
#include "projects/project_header.h"
#include "projects/workstation_settings.h"

namespace korlith::projects {

OtherUtilitiesForm::OtherUtilitiesForm(Session& session)
    : Form(session.desktop, "OTHUTILS", "Other Utilities"), session_(session), pages_(pages("Pages")),
      tessivo_(opener("Tessivo", "Tessivo Details", Screen::TESSIVO,
                      [this] {
                          session_.open(Screen::TESSIVO);
                          reloadProject();
                      })),
      attachments_(opener("Attachments", "Default Location for Attachments", Screen::LOCINCOMING)) {
    // Page 1: the project's settings and upkeep.
    forms::Button& details = utility("ChangeDetails", "Change Project Details", [this] { changeDetails(); });
    forms::Button& printer = utility("SelectPrinter", "Select &Printer", [this] { selectPrinter(); });
    forms::Button& reasons = utility("IssueReasons", "&Issue Reasons (to && from us)",
                                     [this] { openCodeList(session_, CodeList::Reasons); });
    forms::Button& statuses = utility("ReturnStatus", "Return &Status Codes",
                                      [this] { openCodeList(session_, CodeList::Statuses); });
    forms::Button& sizes =
        utility("DocumentSizes", "Document Si&zes", [this] { openCodeList(session_, CodeList::Sizes); });
    forms::Button& documentNumbers = opener("ChangeDocNos", "C&hange Doc. No.s", Screen::CHANDOCS);
    forms::Button& pack = utility("PackReindex", "Pack and Reinde&x", [this] { packAndReindex(); });
    forms::Button& projectNumber =
        utility("ChangeProjectNo", "&Change Project No.", [this] { changeProjectNumber(); });
    forms::Button& printShop = opener("PrintShopRequests", "Print Shop Requests", Screen::PRNTSHOP);
    forms::Button& printShopDetails =
        opener("PrintShopDetails", "Print Shop Request Details", Screen::COPYSHOP);

    // Page 2: copies of the project, and this installation's settings.
    forms::Button& backUp = opener("BackUp", "&Back-Up Data", Screen::BACKUP, [this] { this->backUp(); });
    forms::Button& restore = opener("Restore", "&Restore Data", Screen::RESTORE, [this] { this->restore(); });
    forms::Button& exportData = opener("ExportData", "E&xport Base Data", Screen::EXPTDATA);
    forms::Button& importData = opener("ImportData", "&Import Base Data", Screen::IMPTDATA);
    forms::Button& importCompanies =
        opener("ImportCompanies", "Import List of Companies && Individuals", Screen::IMPORTCOMPANIES);
    forms::Button& zip =
        opener("ZipLocation", "Location of &Zip program", Screen::ZIPLOC, [this] { zipLocation(); });
    forms::Button& mail = opener("MailServer", "&Mail Server Details", Screen::MAILLOC);
    forms::Button& defaults =
        utility("SaveDefaults", "&Save Settings as Defaults for New Projects", [this] { saveDefaults(); });
    forms::CheckBox& insertMode = checkBox("InsertMode", "Start Text Entry in 'Insert Mode' (on this PC)");
    insertMode.onChange([this, &insertMode] {
        setInsertMode(session_, insertMode.checked());
        desktop().insertMode = insertMode.checked();
    });
    forms::CheckBox& findDocument =
        checkBox("FindDocument", "Show 'Find Document' dialog when entering main register");
    findDocument.onChange([this, &findDocument] { setFindDocument(session_, findDocument.checked()); });
    viewOnlyPage2_ = {&restore, &exportData, &importData, &importCompanies, &defaults};

    // Page 3: the program's own updates.
    forms::Button& updateLocation =
        opener("UpdateLocation", "Location to Check for &Updates (locally)", Screen::CHECKUPDATELOCATION);
    forms::Button& onlineUpdate = opener("OnlineUpdate", "Check On-line for Updates", Screen::ONLINEUPDATE);
    forms::Button& history =
        opener("ModificationHistory", "Show Modification History", Screen::ModificationHistory);

    forms::Button& quit = quitButton();
    pages_
        .page("&Advanced Settings / Utilities", forms::aligned({
                                                    {details, printer},
                                                    {reasons, statuses},
                                                    {sizes, tessivo_},
                                                    {documentNumbers, pack},
                                                    {projectNumber, forms::Item()},
                                                    {printShop, printShopDetails},
                                                }))
        .page("&Import / Export Back-Up && Restore", forms::column({
                                                         forms::aligned({
                                                             {backUp, restore},
                                                             {exportData, importData},
                                                             {importCompanies, zip},
                                                             {mail, defaults},
                                                             {attachments_, forms::Item()},
                                                         }),
                                                         insertMode,
                                                         findDocument,
                                                     }))
        .page("System Updates", forms::column({updateLocation, onlineUpdate, history, forms::stretch()}));
    setContent(forms::column({
        forms::heading("Other Utilities"),
        pages_,
        forms::row({forms::stretch(), quit}),
    }));
    insertMode.setChecked(session.installation.insertMode);
    findDocument.setChecked(session.installation.findDocument);
}

forms::Button& OtherUtilitiesForm::opener(std::string_view name, std::string_view caption, Screen screen,
                                          forms::Handler onPress) {
    if (!onPress)
        onPress = [this, screen] { session_.open(screen); };
    forms::Button& opens = utility(name, caption, std::move(onPress));
    opens.setEnabled(session_.screens.has(screen));
    return opens;
}

forms::Button& OtherUtilitiesForm::utility(std::string_view name, std::string_view caption,
                                           forms::Handler onPress) {
    // One width for all, so that the buttons stand in even columns.
    return button(name, caption, std::move(onPress)).wide(40);
}

void OtherUtilitiesForm::comeIntoView() {
    if (session_.viewOnly()) {
        pages_.setPageEnabled(1, false);
        for (forms::Control* control : viewOnlyPage2_)
            control->setEnabled(false);
        pages_.setCurrent(2);
    }
    tessivo_.setVisible(session_.project.wwwLink);
    attachments_.setVisible(session_.project.wwwLink);
}

void OtherUtilitiesForm::reloadProject() {
    const table::Cursor header = findHeader(session_.db(), session_.project.project);
    loadProjectSettings(session_, header.onRow() ? &header : nullptr);
}

bool OtherUtilitiesForm::zipToolReady() {
    if (findZipTool(session_))
        return true;
    desktop().tell(std::string(systemName) + " Needs to know the location of the VELZIP program",
                   "Can't back-up Without VELZIP");
    if (session_.screens.has(Screen::ZIPLOC))
        session_.open(Screen::ZIPLOC);
    return findZipTool(session_);
}

void OtherUtilitiesForm::changeDetails() {
    ProjectDetailsForm(session_).run();
    reloadProject();
}

void OtherUtilitiesForm::selectPrinter() {
    if (desktop().askYesNo("Do you want to select the 'Windows DEFAULT' Printer", "Select Default")) {
        desktop().printer.clear();
        rememberPrinter(session_, "DEFAULT");
        return;
    }
    if (const std::optional<std::string> chosen = desktop().choosePrinter()) {
        desktop().printer = *chosen;
        rememberPrinter(session_, *chosen);
    }
}

void OtherUtilitiesForm::packAndReindex() {
    MakeTablesForm(session_, false).run();
}

void OtherUtilitiesForm::changeProjectNumber() {
    ProjectNumberForm(session_).run();
}

void OtherUtilitiesForm::backUp() {
    if (zipToolReady())
        session_.open(Screen::BACKUP);
}

void OtherUtilitiesForm::restore() {
    if (zipToolReady())
        session_.open(Screen::RESTORE);
}

void OtherUtilitiesForm::zipLocation() {
    findZipTool(session_);
    session_.open(Screen::ZIPLOC);
}

void OtherUtilitiesForm::saveDefaults() {
    if (!desktop().askYesNo("Save current project settings as defaults for new projects", "Are You Sure"))
        return;
    try {
        saveProjectDefaults(session_);
    } catch (const Error& failure) {
        desktop().tell(failure.what(), "Problem");
        return;
    }
    desktop().tell("Saved Project Settings", "Ok");
}

} // namespace korlith::projects
