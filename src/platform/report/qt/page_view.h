#pragma once

#include "platform/report/qt/painting.h"

#include <QAbstractScrollArea>
#include <functional>

namespace korlith::report {

/// One sheet of paper on a grey ground, at a zoom that starts by fitting its width.
class PageView : public QAbstractScrollArea {
public:
    PageView(const Paper& paper, const Typeface& typeface);

    /// Stays scrolled as it is.
    void setPage(Drawing page);
    const Drawing& page() const { return page_; }
    void scrollToTop();
    /// Each step makes the page a quarter larger; a negative number makes it smaller.
    void zoom(int steps);
    bool canZoom(int steps) const;
    /// Called with a step of zoom when the wheel turns with Ctrl held, in place of scrolling.
    void onWheelZoom(std::function<void(int steps)> zoom) { wheelZoom_ = std::move(zoom); }

private:
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    double pixelsPerMillimetre() const;
    QSize sheetSize() const;
    void fitScrollBars();

    const Paper& paper_;
    const Typeface& typeface_;
    Drawing page_;
    int zoomSteps_ = 0;
    std::function<void(int)> wheelZoom_;
};

} // namespace korlith::report
