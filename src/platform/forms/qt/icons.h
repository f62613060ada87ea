#pragma once

#include "platform/forms/icon.h"

#include <QIcon>
#include <QPixmap>

namespace korlith::forms {

QIcon iconFor(Icon icon);

/// A drawing such as ":/pictures/logo.svg", as large as fits `size` without distortion, and sharp on a
/// screen of that pixel ratio. Without a size it has its own.
QPixmap renderDrawing(const QString& resource, QSize size = {}, qreal pixelRatio = 1);

} // namespace korlith::forms
