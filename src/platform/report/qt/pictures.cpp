/*
 * Turns the bytes held in a job's variables into images and keeps them for later use.
 */
#include "platform/report/qt/pictures.h"

#include <QBuffer>
#include <QImageReader>

namespace korlith::report {
namespace {

/// Formats that can refer to other files, as SVG can, are not read.
QImage decode(const std::string& bytes) {
    QBuffer buffer;
    buffer.setData(QByteArray::fromStdString(bytes));
    for (const char* format : {"bmp", "png", "jpeg", "gif"}) {
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        // Without this the reader could go by the content and pick a format outside the list.
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead())
            return reader.read();
        buffer.close();
    }
    return {};
}

} // namespace

const QImage& Pictures::in(const table::Value& variable) {
    // The key is the variable's address, not its value: a variable has to stay where it is, and
    // one that changes later still gives the first image. Failed decodings are kept too, as null
    // images.
    const auto [entry, isNew] = decoded_.try_emplace(&variable);
    const std::string* bytes = std::get_if<std::string>(&variable);
    if (isNew && bytes && !bytes->empty())
        entry->second = decode(*bytes);
    return entry->second;
}

} // namespace korlith::report
