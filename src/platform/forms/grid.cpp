/*
 * Puts a list of a cursor's rows on a form by passing the form's calls to two helpers: the view,
 * which holds the columns and shows the rows, and the input, which changes cells in place. The
 * declaring calls store settings and return the grid, so that they can be chained. refresh() does
 * nothing until formOpening() has put back the kept widths and set hasOpened_. formClosing() ends
 * any edit and then saves the widths.
 */
#include "platform/forms/grid.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/grid_input.h"
#include "platform/forms/qt/strings.h"

#include <QDialog>

namespace korlith::forms {

// The base gets the view first, because view() casts widget() back to GridView and input_ is built
// on it.
Grid::Grid(Form& form, std::string_view name, table::Cursor& rows)
    : Control(form, name, new GridView(rows, form.desktop())),
      input_(std::make_unique<GridInput>(*this, view())) {}

// Defined here, where GridInput is a complete type, as the unique_ptr needs in order to delete it.
Grid::~Grid() = default;

void Grid::refresh() {
    // Until then the handlers could reach members of the form that are not made yet.
    if (hasOpened_)
        input_->editing.refresh();
}

void Grid::goToFirst() {
    view().rows().first();
    refresh();
    focus();
}

void Grid::goToLast() {
    view().rows().last();
    refresh();
    focus();
}

void Grid::setHeading(std::string_view column, const std::string& heading) {
    view().sheet().setHeading(placeOf(column), heading);
}

void Grid::setColumnVisible(std::string_view column, bool visible) {
    view().sheet().setColumnVisible(placeOf(column), visible);
}

void Grid::setReadOnly(bool readOnly) {
    view().isReadOnly = readOnly;
    refresh();
}

Grid& Grid::column(Column column) {
    view().addColumn(std::move(column));
    return *this;
}

Grid& Grid::column(std::string heading, const table::Field& field) {
    return column(Column(std::move(heading), field));
}

Grid& Grid::column(std::string heading, int width, FromRow<std::string> text) {
    return column(Column(std::move(heading), width, std::move(text)));
}

Grid& Grid::lines(int count) {
    view().wantedLines = count;
    return *this;
}

Grid& Grid::wholeWidth() {
    view().setMinimumWidth(view().sizeHint().width());
    return *this;
}

// Sets the same minimum width as wholeWidth(), so the later call of the two wins. At 7 pixels a
// character, 20 characters ask for 140.
Grid& Grid::wide(int characters) {
    view().setMinimumWidth(view().fontMetrics().averageCharWidth() * characters);
    return *this;
}

Grid& Grid::rowColour(FromRow<Colour> colour) {
    view().rowColour = std::move(colour);
    return *this;
}

Grid& Grid::rememberWidths(WidthStore store) {
    widths_ = std::move(store);
    return *this;
}

Grid& Grid::readAhead(std::function<void(std::span<const table::RowNumber>)> readAhead) {
    view().readsAhead = std::move(readAhead);
    return *this;
}

Grid& Grid::onRowChange(Handler handler) {
    view().rowChanged = std::move(handler);
    return *this;
}

Grid& Grid::onActivate(Handler handler) {
    input_->activated = std::move(handler);
    return *this;
}

void Grid::leave() {
    input_->editing.finish();
}

void Grid::formOpening() {
    for (int place = 0; place < std::ssize(view().columns()); ++place) {
        const std::string key = widthKey(place);
        // The key is also empty when the grid has no store, so widths_ is not touched then.
        if (const int width = key.empty() ? 0 : widths_->read(key); width > 0)
            view().sheet().setKeptWidth(place, width);
    }
    hasOpened_ = true;
    refresh();
}

void Grid::formClosing() {
    // A refused value is dropped here, whereas leave() lets the Refusal through.
    input_->editing.finishIfValid();
    for (int place = 0; place < std::ssize(view().columns()); ++place) {
        const std::string key = widthKey(place);
        if (const int width = view().sheet().keptWidth(place); width > 0 && !key.empty())
            widths_->save(key, width);
    }
}

GridView& Grid::view() const {
    return static_cast<GridView&>(*widget());
}

// Compares with the declared headings, which setHeading() leaves alone. Of two equal headings the
// first is found.
int Grid::placeOf(std::string_view column) const {
    const auto& columns = view().columns();
    const auto found =
        std::ranges::find_if(columns, [&](const Column& each) { return each.traits().heading == column; });
    if (found == columns.end())
        throw Error("The grid has no column " + std::string(column));
    return found - columns.begin();
}

// Column number 3 on a window named ORDERS gets ORDERS\COL3\WIDTH. Columns with the same number
// share a key, and the last of them to be saved overwrites the others.
std::string Grid::widthKey(int place) const {
    const int number = view().columns()[place].traits().widthNumber;
    if (!widths_ || number == 0)
        return {};
    return fromQt(form().window().objectName()) + "\\COL" + std::to_string(number) + "\\WIDTH";
}

} // namespace korlith::forms
