#pragma once

#include "platform/table/row.h"

#include <QImage>
#include <map>

namespace korlith::report {

/// The pictures in the variables of a job, each decoded once.
class Pictures {
public:
    /// Null unless the variable holds a BMP, PNG, JPEG or GIF file.
    const QImage& in(const table::Value& variable);

private:
    std::map<const table::Value*, QImage> decoded_;
};

} // namespace korlith::report
