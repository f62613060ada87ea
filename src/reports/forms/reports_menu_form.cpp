/*
 * Builds the reports menu from one table, in which the form name of an entry decides what its
 * button opens. The constructor asks `opener` for the action of each entry, disables the button
 * when there is none, and sorts the buttons into the columns of two pages. This is settled once,
 * when the menu is constructed.
 */
#include "reports/forms/reports_menu_form.h"

#include "reports/forms/report_screens.h"
#include "reports/forms/saved_list_report_form.h"
#include "reports/forms/transmittals_report_form.h"
#include "reports/saved_list_report.h"

namespace korlith::reports {
namespace {

/// A button of the menu: where it stands and the screen that it opens.
struct MenuEntry {
    /// 1 "General Document Reports", 2 "Other Reports".
    int page;
    /// 1 left, 2 right.
    int column;
    const char* caption;
    /// The form's name.
    const char* screen;
};

/// In their tab order.
constexpr MenuEntry entries[] = {
    {1, 1, "List Documents and Revisions", "PRNCDOCS"},
    {1, 1, "List Document Issues and Recipients", "PRNCDIST"},
    {1, 1, "Documents Issued Report (Specific Recipient)", "PRNDOCSISSUED"},
    {1, 1, "List Documents Not Issued, or Not Issued on Time", "PRNNOISS"},
    {1, 2, "List Documents From a 'Saved List'", "PRNSAVEDLIST"},
    {1, 2, "Distribution Exception Report", "PRNEXCPT"},
    {1, 2, "Document Issue Sheet", "DOCUMATRIX"},
    {2, 1, "List Outgoing Transmittals", "PRNTRANS"},
};

/// How a screen of the menu opens; empty while it is not built.
std::function<void(Session&)> opener(const Session& session, std::string_view screen) {
    // The issue sheet is opened through the session, and two reports have form classes of their
    // own; any other name is looked up among the screens of the filter frame.
    if (screen == "DOCUMATRIX") {
        if (!session.screens.has(Screen::DOCUMATRIX))
            return {};
        return [](Session& session) { session.open(Screen::DOCUMATRIX); };
    }
    // The pick list table is created at the click and moved into the form, so each opening starts
    // with one of its own.
    if (screen == "PRNSAVEDLIST")
        return [](Session& session) { SavedListReportForm(session, createSavedListTable(session)).run(); };
    if (screen == "PRNTRANS")
        return [](Session& session) { TransmittalsReportForm(session).run(); };
    // Captures a pointer into the static screen list, which outlives the menu.
    if (const ReportScreen* report = findReportScreen(screen))
        return [report](Session& session) { ReportForm(session, *report).run(); };
    return {};
}

} // namespace

ReportsMenuForm::ReportsMenuForm(Session& session)
    : Form(session.desktop, "REPT01", "Reports"), session_(session) {
    // Entries count pages and columns from 1 and this array from 0, so an entry {1, 2, ...} lands
    // in `columns[0][1]`. A third page or column needs a larger array.
    std::vector<forms::Item> columns[2][2];
    for (const MenuEntry& entry : entries) {
        std::function<void(Session&)> open = opener(session, entry.screen);
        forms::Button& button =
            this->button(entry.screen, entry.caption, [this, open] { open(session_); }).wide(44);
        // Calling an empty `std::function` throws, so a button without an action has to stay
        // disabled.
        button.setEnabled(static_cast<bool>(open));
        columns[entry.page - 1][entry.column - 1].push_back(button);
    }
    forms::Pages& pages = this->pages("Pages");
    for (const auto& [page, caption] : {std::pair{0, "General Document Reports"}, {1, "Other Reports"}}) {
        std::vector<forms::Item> sides;
        for (std::vector<forms::Item>& side : columns[page]) {
            // The stretch takes up the space below the buttons. The right column of the second
            // page has no entries and consists of the stretch alone.
            side.push_back(forms::stretch());
            sides.push_back(forms::column(side));
        }
        pages.page(caption, forms::row(sides));
    }
    setContent(
        forms::column({forms::heading("Reports"), pages, forms::row({forms::stretch(), quitButton()})}));
}

} // namespace korlith::reports
