#pragma once

#include "platform/forms/boxes.h"
#include "platform/forms/icon.h"
#include "platform/table/cursor.h"

#include <optional>

namespace korlith::forms {

/// Something worked out from a row each time the row is shown.
template <typename Result>
using FromRow = std::function<Result(const table::Record& row)>;

/// What one cell of a grid shows: a text, a tick box or a picture.
struct Cell {
    std::string text;
    std::optional<bool> tick;
    std::optional<Icon> picture;
};

/// The description of a grid column: `Column("Reason", DRGRESE).editable().upperCase()`. Its handlers are
/// called with the grid's cursor on the row concerned.
class Column {
public:
    using Writer = std::function<void(const table::Value& value)>;

    /// A text, number or date field, or a logical field as a tick box.
    Column(std::string heading, const table::Field& field);
    /// A computed text, `width` characters wide.
    Column(std::string heading, int width, FromRow<std::string> text);
    /// A computed tick box, which `onTick` has to make true. Without `onTick` it is read-only.
    static Column ticks(std::string heading, FromRow<bool> isTicked, std::function<void(bool)> onTick = {});
    static Column pictures(std::string heading, FromRow<std::optional<Icon>> picture);

    /// In characters. A column is never too narrow for its heading.
    Column& width(int characters);
    /// Takes up the room that the other columns leave, until the user gives it a width.
    Column& stretch();
    /// The user's width is kept under this number; see Grid::rememberWidths(). Until the user gives one, a
    /// `defaultWidth` above 0 is the column's width in place of its characters and stretch, in the same
    /// pixels as the kept widths (see WidthStore), though never narrower than its heading.
    Column& rememberedAs(int number, int defaultWidth = 0);
    /// A click on the heading puts the rows in this order; the heading is blue while they are.
    Column& sortsBy(const table::Order& order);
    /// A double click here does not activate the row. Neither does one on a cell that can be edited.
    Column& inert();
    /// A row that has a picture shows it in place of the cell, which then cannot be edited.
    Column& orPicture(FromRow<std::optional<Icon>> picture);

    /// Cyan, and edited in place. A changed value is written when the cell is left; a tick at once.
    Column& editable();
    Column& upperCase();

    // Each of these makes the column editable.

    /// Edited through a drop-down list, whose values have no trailing blanks.
    Column& choices(std::vector<Choice> entries);
    /// Written at every keystroke.
    Column& writtenAsTyped();
    /// Stores a new value in place of the grid, or turns it down with a Refusal.
    Column& onWrite(Writer write);
    /// Runs once a new value is stored.
    Column& afterWrite(std::function<void()> action);

    struct Traits {
        std::string heading;
        std::optional<table::Field> field;
        FromRow<std::string> text;
        FromRow<bool> tick;
        FromRow<std::optional<Icon>> picture;
        int width = 0;
        int widthNumber = 0;
        int defaultWidth = 0;
        std::optional<table::Order> order;
        std::vector<Choice> choices;
        bool stretches = false;
        bool isRightAligned = false;
        bool isInert = false;
        bool isEditable = false;
        bool isUpperCase = false;
        bool isWrittenAsTyped = false;
        Writer write;
        std::function<void()> afterWrite;
    };
    const Traits& traits() const { return traits_; }

    bool hasText() const { return !traits_.tick && (traits_.field || traits_.text); }
    bool activates() const { return !traits_.isInert && !traits_.isEditable; }
    Cell cell(const table::Record& row, DateOrder dateOrder) const;
    /// What an edit starts from; a text has no trailing blanks.
    table::Value value(const table::Record& row) const;
    /// Stores a value that the user has entered.
    void write(table::Cursor& row, const table::Value& value) const;

private:
    std::string fieldText(const table::Record& row, DateOrder dateOrder) const;

    Traits traits_;
};

/// A text, number or date as a cell shows it.
std::string valueText(const table::Value& value, DateOrder dateOrder);
/// A choice as a cell and its list show it.
std::string choiceText(const Choice& choice);

} // namespace korlith::forms
