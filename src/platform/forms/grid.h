#pragma once

#include "platform/forms/control.h"
#include "platform/forms/grid_column.h"

#include <memory>

namespace korlith::forms {

class GridInput;
class GridView;

/// Where column widths are kept from one run to the next, under "<form>\COL<n>\WIDTH". They are pixels of a
/// screen whose type is 12 pixels high, as the toolkit's 9 points are at 96 dots to the inch; where the type
/// is larger, the columns grow with it, so that workstations sharing the store show the same columns.
struct WidthStore {
    /// 0 when none is kept.
    std::function<int(const std::string& key)> read;
    std::function<void(const std::string& key, int width)> save;
};

/// A list of the rows that a cursor sees, in its order. The current row is the cursor's row: a form reads the
/// cursor after the user has moved, or moves it and calls refresh(). Only the rows in sight are read.
class Grid : public Control {
public:
    /// The form keeps the cursor. If it is off the rows when the form opens, it goes to the first.
    Grid(Form& form, std::string_view name, table::Cursor& rows);
    ~Grid() override;

    /// Reads the rows again and brings the cursor's into sight. If that row has gone, the next one becomes
    /// current, or else the last. A cursor that was moved off the rows leaves no row current.
    void refresh();
    /// Goes to that end of the list and takes the focus.
    void goToFirst();
    void goToLast();

    // A column is named by the heading that it was declared with.

    void setHeading(std::string_view column, const std::string& heading);
    void setColumnVisible(std::string_view column, bool visible);
    void setReadOnly(bool readOnly);

    Grid& column(Column column);
    Grid& column(std::string heading, const table::Field& field);
    Grid& column(std::string heading, int width, FromRow<std::string> text);
    /// How many lines it asks room for; it grows with its form.
    Grid& lines(int count);
    /// Never narrower than the columns declared so far, which then all stay in sight.
    Grid& wholeWidth();
    /// At least as wide as that many characters.
    Grid& wide(int characters);
    /// The background of a row's read-only cells, in place of white.
    Grid& rowColour(FromRow<Colour> colour);
    /// For the columns that are rememberedAs() a number.
    Grid& rememberWidths(WidthStore store);
    /// Told the rows of a page before its cells are worked out, to bring what their look-ups in other tables
    /// will read into the cache together.
    Grid& readAhead(std::function<void(std::span<const table::RowNumber> rows)> readAhead);

    /// Runs after every move, edit and refresh(), also when no row is current, in the read batch that showed
    /// the page: it shows what it reads of the row, and never waits for the user.
    Grid& onRowChange(Handler handler);
    /// Runs at a double click on a row, or at Enter.
    Grid& onActivate(Handler handler);

private:
    void leave() override;
    void formOpening() override;
    void formClosing() override;

    GridView& view() const;
    int placeOf(std::string_view column) const;
    /// Empty when the column's width is not remembered.
    std::string widthKey(int place) const;

    std::unique_ptr<GridInput> input_;
    std::optional<WidthStore> widths_;
    bool hasOpened_ = false;
};

} // namespace korlith::forms
