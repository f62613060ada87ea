#pragma once

#include "platform/report/layout.h"
#include "platform/table/cursor.h"

#include <map>
#include <span>
#include <stdexcept>

namespace korlith::report {

/// A function that layouts may call. Texts of fields reach it at their full width. It is called again
/// whenever a page is drawn, so it must change nothing. Its arguments come from the layout: whatever it
/// throws, std::bad_variant_access included, is reported as a fault of the line that called it.
using LookUp = std::function<table::Value(std::span<const table::Value> arguments)>;

/// A look-up's argument of that kind; std::out_of_range when the layout gave too few.
template <typename Kind>
Kind argument(std::span<const table::Value> arguments, size_t place) {
    if (place >= arguments.size())
        throw std::out_of_range("too few arguments");
    return std::get<Kind>(arguments[place]);
}
inline std::string textArgument(std::span<const table::Value> arguments, size_t place) {
    return argument<std::string>(arguments, place);
}

/// A layout with all that it may read. Names are in upper case.
struct Job {
    Layout layout;
    /// Walked from its first row, in its order, scope and filter. The job moves only copies of it.
    table::Cursor rows;
    /// Prints just the row that `rows` is on.
    bool currentRowOnly = false;
    DateOrder dateOrder = DateOrder::DayMonthYear;
    /// A picture is a text that holds the bytes of its file.
    std::map<std::string, table::Value> variables;
    std::map<std::string, LookUp> lookUps;

    /// Makes each field of `record` a variable: with the prefix "TO", a layout reads TO.NAME and so on.
    void setFields(std::string_view prefix, const table::Record& record);
    /// Makes the rows readable by their number, from 1: with the name "TMPID", a layout reads
    /// TMPID.ISSUDATE(3) and so on, the field's empty value for a number beyond the rows, and their count
    /// TMPID.ROWS.
    void setRows(std::string_view name, const table::Structure& structure, std::vector<table::Row> rows);
};

} // namespace korlith::report
