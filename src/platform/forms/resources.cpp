/*
 * Reads a whole file from Qt's resource system, where a leading ":" marks a built-in path.
 */
#include "platform/forms/resources.h"

#include "platform/base/error.h"

#include <QFile>

namespace korlith::forms {

std::string resourceBytes(std::string_view path) {
    QFile file(":" + QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!file.open(QIODevice::ReadOnly))
        throw Error("The program lacks its part " + std::string(path));
    const QByteArray bytes = file.readAll();
    // The explicit length keeps zero bytes in the content.
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

} // namespace korlith::forms
