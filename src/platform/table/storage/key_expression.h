#pragma once

#include "platform/table/engine.h"

#include <map>

namespace korlith::table::storage {

/// The functions that key expressions may call.
class KeyFunctions {
public:
    void add(KeyFunction function);
    /// Null when there is none of that upper-case name.
    const KeyFunction* find(const std::string& name) const;

private:
    std::map<std::string, KeyFunction> functions_;
};

/// An order's key expression, made ready for the rows of one table.
class KeyExpression {
public:
    /// A part of the expression, which yields a text of a fixed width.
    struct Term {
        size_t width = 0;
        std::function<void(const char* row, char* key)> write;
    };

    /// An Error when the text cannot be understood. The structure's origin is the table's path.
    KeyExpression(std::string_view text, const Structure& structure, const KeyFunctions& functions);

    size_t width() const { return whole_.width; }
    /// Whether a key depends on more than its row.
    bool callsFunction() const { return callsFunction_; }
    /// `row` must not lie in the cache, which a function may use.
    void write(std::string_view row, char* key) const { whole_.write(row.data(), key); }
    std::string keyOf(std::string_view row) const;

private:
    Term whole_;
    bool callsFunction_ = false;
};

} // namespace korlith::table::storage
