#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace korlith::forms {

QString toQt(std::string_view text);
/// A character that the code page lacks becomes "?".
std::string fromQt(const QString& text);

} // namespace korlith::forms
