/*
 * Converts text between the program's one-byte code page and Qt's UTF-16, character by character.
 */
#include "platform/forms/qt/strings.h"

#include "platform/base/text.h"

namespace korlith::forms {

QString toQt(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char byte : text)
        result.append(QChar(toUnicode(byte)));
    return result;
}

std::string fromQt(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    // Whole code points are taken, so a surrogate pair gives one "?" and not two.
    for (char32_t character : text.toUcs4())
        result.push_back(fromUnicode(character).value_or('?'));
    return result;
}

} // namespace korlith::forms
