#include "platform/net/url_encoding.h"

#include "platform/base/text.h"

namespace korlith::net {
namespace {

bool isUnreserved(char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

} // namespace

std::string percentEncode(std::string_view text) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char byte : text) {
        if (isUnreserved(byte))
            encoded += byte;
        else
            encoded += {'%', digits[byte / 16], digits[byte % 16]};
    }
    return encoded;
}

std::string encodeFields(const std::vector<FormField>& fields) {
    std::vector<std::string> pairs;
    for (const FormField& field : fields)
        pairs.push_back(percentEncode(field.name) + '=' + percentEncode(field.value));
    return join(pairs, "&");
}

} // namespace korlith::net
