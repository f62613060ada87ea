#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korlith::net {

struct FormField {
    std::string name;
    std::string value;
};

/// The text as one query value or one segment of a path: every byte but ASCII letters, digits and - . _ ~
/// becomes "%" and two hexadecimal digits.
std::string percentEncode(std::string_view text);
/// "name=value&name=value", percent-encoded and in the order given: a query, or the body of a form.
std::string encodeFields(const std::vector<FormField>& fields);

} // namespace korlith::net
