#pragma once

#include "platform/forms/icon.h"
#include "platform/report/qt/page_view.h"

#include <QDialog>
#include <exception>
#include <functional>

class QLabel;
class QSpinBox;
class QTimer;
class QToolButton;

namespace korlith::report {

/// The form "Preview": one page of a printout at a time, with buttons to turn the pages, to zoom and to
/// print. The first page shows at once; the others are counted, once it has been painted, while the form
/// waits for the user.
///
/// Its controls, by object name: First, Previous, Next, Last, PageNumber (a box in which a page number can
/// be typed), PageCount ("of 12", with "…" while counting), ZoomOut, ZoomIn, Print and Quit (which Esc
/// presses). Page Up and Page Down turn the pages, Ctrl+Home and Ctrl+End go to the first and last; the
/// wheel with Ctrl held zooms.
class PreviewDialog : public QDialog {
public:
    /// `print` is called with the number of the page shown when Print is pressed; without it Print is
    /// disabled. The printout must outlive the form. A fault on the first page is thrown from here.
    PreviewDialog(Printout& printout, std::function<void(int page)> print, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    /// From 1.
    int pageNumber() const { return page_; }
    /// Counts the rest at once.
    void showPage(int number);
    PageView& view() const { return *view_; }
    Printout& printout() const { return printout_; }

    /// What made the form close by itself: a fault that the layout met on a later page, or one that
    /// `print` did not handle. The caller throws it again once the form has closed.
    std::exception_ptr failure() const { return failure_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(const char* name, forms::Icon icon, const char* tip, std::function<void()> press);
    void shortcut(const QKeySequence& keys, std::function<void()> press);
    void countSome();
    void refresh();
    void zoom(int steps);
    void guarded(const std::function<void()>& step);

    Printout& printout_;
    std::function<void(int)> print_;
    PageView* view_;
    QToolButton *first_, *previous_, *next_, *last_, *zoomOut_, *zoomIn_, *printButton_;
    QSpinBox* pageBox_;
    QLabel* countLabel_;
    QTimer* counting_;
    int page_ = 1;
    bool countingBegun_ = false;
    std::exception_ptr failure_;
};

} // namespace korlith::report
