#pragma once

#include "platform/table/row.h"

#include <span>

namespace korlith::report {

using table::Value;

/// False for a blank text, zero, the empty date and false itself.
bool isTrue(const Value& value);
/// A value as it is printed: a text without the blanks around it, "Yes" for true, nothing for false or the
/// empty date.
std::string shown(const Value& value, DateOrder order);

/// An operator or function that depends on nothing but its arguments. It throws std::bad_variant_access
/// for an argument of the wrong kind, and an Error for a result that does not exist.
struct Operation {
    std::string_view name;
    size_t leastArguments;
    size_t mostArguments;
    Value (*apply)(std::span<const Value> arguments);
};

/// The operation with this sign or upper-case name, if there is one.
const Operation* findOperation(std::string_view name);

} // namespace korlith::report
