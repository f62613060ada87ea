/*
 * Holds the operators and functions that formulas can apply, and the rules for testing and
 * printing a value. An operation is found by name while a formula is read, and the term keeps a
 * pointer to its entry. The functions rely on text() and number() to refuse a wrong argument:
 * std::get throws std::bad_variant_access when the value holds another kind. Arithmetic on numbers
 * passes its result through whole(), which limits its size.
 */
#include "platform/report/format/operations.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cmath>

namespace korlith::report {
namespace {

using Arguments = std::span<const Value>;

const std::string& text(const Value& value) {
    return std::get<std::string>(value);
}

int64_t number(const Value& value) {
    return std::get<int64_t>(value);
}

/// Arithmetic is done in floating point, which cannot overflow and is exact up to this limit.
int64_t whole(double result) {
    // Written as a negation so that a NaN, which compares false with everything, is refused too.
    if (!(std::abs(result) < 1e15))
        throw Error("the number is too large");
    // The cast drops the fraction: 7 / 2 gives 3 and -7 / 2 gives -3.
    return static_cast<int64_t>(result);
}

double real(const Value& value) {
    return static_cast<double>(number(value));
}

int days(const Value& value) {
    // Clamped before the cast, because an int64_t may not fit in an int.
    return static_cast<int>(std::clamp<int64_t>(number(value), -4'000'000, 4'000'000));
}

size_t length(const Value& value) {
    // A negative number counts as 0. Cast as it is, it would become a huge size_t.
    return static_cast<size_t>(std::max<int64_t>(number(value), 0));
}

std::strong_ordering compare(Arguments pair) {
    // Without this test the variant would order values by the kind they hold, and a text compared
    // with a number would get an answer instead of an error.
    if (pair[0].index() != pair[1].index())
        throw std::bad_variant_access();
    // Blanks at the end do not count, so "AB  " equals "AB". Blanks in front do.
    if (std::holds_alternative<std::string>(pair[0]))
        return trimRight(text(pair[0])) <=> trimRight(text(pair[1]));
    return pair[0] <=> pair[1];
}

// The left value decides the meaning: a text takes another text, a date takes a number of days,
// and otherwise both must be numbers. A number plus a date is therefore refused.
Value add(Arguments pair) {
    if (std::holds_alternative<std::string>(pair[0]))
        return text(pair[0]) + text(pair[1]);
    if (const Date* date = std::get_if<Date>(&pair[0]))
        return *date + days(pair[1]);
    return whole(real(pair[0]) + real(pair[1]));
}

// Two dates give a number, and a date less a number gives a date.
Value subtract(Arguments pair) {
    const Date* date = std::get_if<Date>(&pair[0]);
    if (!date)
        return whole(real(pair[0]) - real(pair[1]));
    if (const Date* earlier = std::get_if<Date>(&pair[1]))
        return int64_t{*date - *earlier};
    return *date - days(pair[1]);
}

Value divide(Arguments pair) {
    // Tested first, since floating point would give an infinity or a NaN, which whole() would
    // report as too large.
    if (number(pair[1]) == 0)
        throw Error("division by zero");
    return whole(real(pair[0]) / real(pair[1]));
}

// Positions count from 1: MID("ABCDE", 2, 3) starts at index 1 and gives "BCD". A start below 1
// counts as 1. A start past the end is held at the end, where substr gives an empty text instead
// of throwing. Without a count the rest of the text is taken.
Value middle(Arguments arguments) {
    const std::string& source = text(arguments[0]);
    const size_t start = std::max<size_t>(length(arguments[1]), 1) - 1;
    const size_t count = arguments.size() > 2 ? length(arguments[2]) : source.size();
    return source.substr(std::min(start, source.size()), count);
}

// The first argument is the separator and is used untrimmed. Blank parts are dropped, so JOIN(",
// ", "A", " ", " B ") gives "A, B".
Value joinFilled(Arguments arguments) {
    std::vector<std::string> parts;
    for (const Value& part : arguments.subspan(1))
        if (!isBlank(text(part)))
            parts.push_back(trim(text(part)));
    return join(parts, text(arguments[0]));
}

// The two numbers are the fewest and the most arguments. The functions index their span without
// looking at its size, so the limits must agree with what they read; FormulaReader holds calls to
// them.
constexpr Operation operations[] = {
    {"=", 2, 2, [](Arguments pair) -> Value { return std::is_eq(compare(pair)); }},
    {"<>", 2, 2, [](Arguments pair) -> Value { return std::is_neq(compare(pair)); }},
    {"<", 2, 2, [](Arguments pair) -> Value { return std::is_lt(compare(pair)); }},
    {"<=", 2, 2, [](Arguments pair) -> Value { return std::is_lteq(compare(pair)); }},
    {">", 2, 2, [](Arguments pair) -> Value { return std::is_gt(compare(pair)); }},
    {">=", 2, 2, [](Arguments pair) -> Value { return std::is_gteq(compare(pair)); }},
    {"+", 2, 2, add},
    {"-", 2, 2, subtract},
    {"*", 2, 2, [](Arguments pair) -> Value { return whole(real(pair[0]) * real(pair[1])); }},
    {"/", 2, 2, divide},
    {"NOT", 1, 1, [](Arguments one) -> Value { return !isTrue(one[0]); }},
    {"ABS", 1, 1, [](Arguments one) -> Value { return whole(std::abs(real(one[0]))); }},
    {"NUMBER", 1, 1, [](Arguments one) -> Value { return leadingNumber(text(one[0])); }},
    {"TRIM", 1, 1, [](Arguments one) -> Value { return trim(text(one[0])); }},
    {"UPPER", 1, 1, [](Arguments one) -> Value { return upper(text(one[0])); }},
    {"LEFT", 2, 2, [](Arguments pair) -> Value { return text(pair[0]).substr(0, length(pair[1])); }},
    {"MID", 2, 3, middle},
    {"CONTAINS", 2, 2, [](Arguments pair) -> Value { return contains(text(pair[0]), text(pair[1])); }},
    {"JOIN", 2, 20, joinFilled},
};

} // namespace

bool isTrue(const Value& value) {
    if (const std::string* words = std::get_if<std::string>(&value))
        return !isBlank(*words);
    if (const Date* date = std::get_if<Date>(&value))
        return !date->empty();
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag;
    // What is left is taken to be a number, so a new kind of value would need a branch above, and
    // one in shown().
    return number(value) != 0;
}

std::string shown(const Value& value, DateOrder order) {
    if (const std::string* words = std::get_if<std::string>(&value))
        return trim(*words);
    if (const Date* date = std::get_if<Date>(&value))
        return date->empty() ? "" : date->text(order);
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "Yes" : "";
    // Zero is printed as "0", although isTrue() counts it as false.
    return std::to_string(number(value));
}

const Operation* findOperation(std::string_view name) {
    // The comparison is exact, case included. The entries are constants that last as long as the
    // program, so terms can keep the pointer.
    const Operation* found = std::ranges::find(operations, name, &Operation::name);
    return found == std::end(operations) ? nullptr : found;
}

} // namespace korlith::report
