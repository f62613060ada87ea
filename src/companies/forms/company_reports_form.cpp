/*
 * Offers the printed company lists and a label screen for each stock of label paper. The label
 * screen draws the sheet as tick boxes, and on preview turns the ticks into rows of the label work
 * table before running the layout over it. The order of positions_ links the picture to those
 * rows, so both must count down the first column and then the second.
 */
#include "companies/forms/company_reports_form.h"

#include "platform/report/output.h"

namespace korlith::companies {
namespace {

// The values follow the order of the captions given to the option group, counting from 1.
enum SheetChoice { wholeSheet = 1, selectedLabels = 2 };

/// The title in large italic letters, in a frame.
forms::Item framedHeading(forms::Label& heading) {
    heading.large().italic();
    return forms::framed("", forms::row({forms::stretch(), heading, forms::stretch()}));
}

} // namespace

CompanyPrintForm::CompanyPrintForm(Session& session, const table::Cursor& company)
    : Form(session.desktop, "PRNCOMP", "Company Print Select"), session_(session), company_(company) {
    std::vector<forms::Item> content = {framedHeading(label("Heading", "Company Print Select"))};
    const auto add = [&](std::string_view name, const char* caption, forms::Handler onPress) {
        content.push_back(button(name, caption, std::move(onPress)).wide(24));
    };
    add("Summary", "Summary", [this] { printList("COMPANY"); });
    add("Detail", "Detail", [this] { printList("COMPDETL"); });
    // The handler keeps a reference to the stock beyond this loop. That holds because
    // labelStocks() returns a static list.
    for (const LabelStock& stock : labelStocks())
        add(stock.screen, stock.button, [this, &stock] { LabelSheetForm(session_, stock, company_).run(); });
    content.push_back(forms::row({forms::stretch(), quitButton()}));
    setContent(forms::column(content));
}

void CompanyPrintForm::printList(std::string_view layout) {
    report::preview(desktop(), companyListJob(session_, layout));
    // Choosing a file to print to may have moved the current folder.
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

LabelSheetForm::LabelSheetForm(Session& session, const LabelStock& stock, const table::Cursor& company)
    : Form(session.desktop, stock.screen, "Print Labels"), session_(session), stock_(stock),
      company_(company), includeLogo_(checkBox("IncludeLogo", "Include Logo on Labels")),
      sheet_(optionGroup("Sheet", {"Whole Sheet", "Selected Labels"})) {
    forms::Label& uses = label("Uses", std::string(systemName) + stock.paper);
    uses.bold();
    const forms::Item left =
        forms::column({uses, label("Size", stock.sizeText).wrapped(32), includeLogo_, forms::stretch()});
    const forms::Item right = forms::column({sheet_, sheetPicture()});
    forms::Button& show =
        pictureButton("Preview", forms::Icon::Preview, "Preview the labels", [this] { preview(); });
    forms::Button& exit = button("Exit", "Exit", [this] { close(); });
    exit.cancels();
    setContent(forms::column({framedHeading(label("Heading", "Print Label(s)")),
                              forms::row({left, forms::text("    "), right}),
                              forms::row({forms::stretch(), show, exit})}));

    includeLogo_.setChecked(true);
    // Set before the handler is attached, so opening the screen does not run chooseSheet() and the
    // boxes stay as they were made.
    sheet_.setValue(selectedLabels);
    sheet_.onChange([this] { chooseSheet(); });
}

// Draws the sheet by rows while filling positions_ by columns, as fillLabelSheet() expects.
forms::Item LabelSheetForm::sheetPicture() {
    std::vector<std::vector<forms::Item>> places(stock_.rows);
    positions_.resize(stock_.labels());
    for (int column = 1; column <= 2; ++column)
        for (int row = 1; row <= stock_.rows; ++row) {
            forms::CheckBox& box = checkBox("R" + std::to_string(row) + "C" + std::to_string(column), "");
            // With 8 rows, row 3 of column 2 gets index (2 - 1) * 8 + 3 - 1 = 10, after the eight
            // labels of column 1 and two of its own.
            positions_[(column - 1) * stock_.rows + row - 1] = &box;
            // Blanks around the box give the outline a label's proportions.
            forms::Item place = forms::row({forms::text("          "), box, forms::text("          ")});
            // Stocks with few rows have taller labels, so a blank line goes above and below the
            // box.
            if (stock_.rows <= 4)
                place = forms::column({forms::text(" "), place, forms::text(" ")});
            places[row - 1].push_back(forms::framed("", place));
        }
    forms::Group& page = group("Page");
    page.holding(forms::aligned(places)).background({255, 255, 255});
    return page;
}

// "Whole Sheet" ticks and locks every box. Going back to "Selected Labels" unlocks them all
// unticked; earlier ticks are not restored.
void LabelSheetForm::chooseSheet() {
    const bool whole = sheet_.value() == wholeSheet;
    for (forms::CheckBox* box : positions_) {
        box->setChecked(whole);
        box->setEnabled(!whole);
    }
}

// The work table is filled afresh for every preview, and before the job is made, because the job
// runs over whatever the table holds.
void LabelSheetForm::preview() {
    std::vector<bool> filled;
    for (const forms::CheckBox* box : positions_)
        filled.push_back(box->checked());
    fillLabelSheet(session_, company_, filled);
    report::preview(desktop(), labelSheetJob(session_, stock_, includeLogo_.checked()));
    // As after the lists, the current folder is put back in case the preview moved it.
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

void openCompanyPrint(Session& session, const table::Cursor& company) {
    CompanyPrintForm(session, company).run();
}

} // namespace korlith::companies
