#pragma once

#include "platform/report/pages/printout.h"

#include <QPageLayout>

class QPagedPaintDevice;

namespace korlith::report {

/// The painter's origin is the corner of the paper, and its unit is the millimetre.
void paintPage(QPainter& painter, const Drawing& page, const Typeface& typeface);

/// The paper without margins, which are the layout's own affair.
QPageLayout pageLayout(const Paper& paper);

/// From 1; a `last` of 0 is the end of the report.
struct PageRange {
    int first = 1;
    int last = 0;
};

/// False when the device failed.
bool paintPages(QPagedPaintDevice& device, Printout& printout, PageRange range = {}, int copies = 1);

} // namespace korlith::report
