/*
 * Shows a printout page by page while the rest of its pages are counted in the background.
 * Buttons, shortcuts, the page box and the timer all run their work through guarded(), which turns
 * an exception into a closed form and a stored failure. showPage() and countSome() both move the
 * same count in the printout forward, and both end in refresh(), which brings the controls into
 * line with the count, the page and the zoom.
 */
#include "platform/report/qt/preview_dialog.h"

#include "platform/forms/qt/icons.h"
#include "platform/forms/qt/strings.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace korlith::report {
namespace {

/// Counting goes on in slices this long, so that the form answers the user all the while.
constexpr int countingSlice = 30;
constexpr int buttonSize = 30;

/// Shown while pages are counted that the user waits for.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // A copy would restore the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

PreviewDialog::PreviewDialog(Printout& printout, std::function<void(int page)> print, QWidget* parent)
    : QDialog(parent), printout_(printout), print_(std::move(print)),
      view_(new PageView(printout.design().paper, printout.typeface())), pageBox_(new QSpinBox),
      countLabel_(new QLabel), counting_(new QTimer(this)) {
    setObjectName("Preview");
    setWindowTitle(forms::toQt("Preview - " + printout.design().name));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    view_->setObjectName("Page");
    view_->onWheelZoom([this](int steps) { guarded([&] { zoom(steps); }); });

    first_ = button("First", forms::Icon::First, "First page", [this] { showPage(1); });
    previous_ = button("Previous", forms::Icon::Previous, "Previous page", [this] { showPage(page_ - 1); });
    next_ = button("Next", forms::Icon::Next, "Next page", [this] { showPage(page_ + 1); });
    // No report reaches this number, so showPage() counts to the end and settles on the last page.
    last_ = button("Last", forms::Icon::Last, "Last page", [this] { showPage(INT_MAX); });
    zoomOut_ = button("ZoomOut", forms::Icon::ZoomOut, "Smaller", [this] { zoom(-1); });
    zoomIn_ = button("ZoomIn", forms::Icon::ZoomIn, "Larger", [this] { zoom(1); });
    printButton_ = button("Print", forms::Icon::Print, "Print", [this] { print_(page_); });
    printButton_->setEnabled(bool(print_));
    QToolButton* close = button("Quit", forms::Icon::Close, "Close the preview", [this] { reject(); });

    pageBox_->setObjectName("PageNumber");
    // Otherwise typing 12 would turn to page 1 on the way.
    pageBox_->setKeyboardTracking(false);
    pageBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pageBox_->setAlignment(Qt::AlignRight);
    pageBox_->setMinimumWidth(60);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int number) {
        if (number != page_)
            guarded([&] { showPage(number); });
    });
    countLabel_->setObjectName("PageCount");
    countLabel_->setMinimumWidth(80);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    for (QWidget* widget : std::initializer_list<QWidget*>{first_, previous_, new QLabel("Page"), pageBox_,
                                                           countLabel_, next_, last_})
        bar->addWidget(widget);
    bar->addSpacing(24);
    bar->addWidget(zoomOut_);
    bar->addWidget(zoomIn_);
    bar->addStretch();
    bar->addWidget(printButton_);
    bar->addSpacing(12);
    bar->addWidget(close);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(6, 6, 6, 6);
    whole->addLayout(bar);
    whole->addWidget(view_, 1);

    shortcut(QKeySequence::MoveToNextPage, [this] { showPage(page_ + 1); });
    shortcut(QKeySequence::MoveToPreviousPage, [this] { showPage(page_ - 1); });
    shortcut(QKeySequence::MoveToStartOfDocument, [this] { showPage(1); });
    shortcut(QKeySequence::MoveToEndOfDocument, [this] { showPage(INT_MAX); });
    shortcut(QKeySequence::ZoomIn, [this] { zoom(1); });
    shortcut(QKeySequence::ZoomOut, [this] { zoom(-1); });

    connect(counting_, &QTimer::timeout, this, [this] { guarded([this] { countSome(); }); });
    // Called without guarded(), so that a fault on the first page reaches whoever constructs the
    // form. It needs the controls in place, since refresh() sets them.
    showPage(1);
    // Counting begins once the first page is on the screen, so that it never keeps the user waiting for it.
    view_->viewport()->installEventFilter(this);
    view_->setFocus();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showPage(int number) {
    // Counts only as far as the page asked for. In a report of 9 pages a request for 12 counts
    // until the total is final, and the clamp below then gives 9.
    if (!printout_.count().isFinal && printout_.count().pages < number) {
        const WaitCursor waiting;
        while (!printout_.count().isFinal && printout_.count().pages < number)
            printout_.countPage();
    }
    // The inner maximum keeps the upper bound at 1 or more for a report without pages, as
    // std::clamp needs; the view then gets an empty drawing.
    page_ = std::clamp(number, 1, std::max(printout_.count().pages, 1));
    view_->setPage(printout_.page(page_).value_or(Drawing()));
    view_->scrollToTop();
    refresh();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // The timer first fires once this paint is done.
    if (watched == view_->viewport() && event->type() == QEvent::Paint && !countingBegun_) {
        // The filter sees every repaint of the view, and this flag lets only the first one start
        // the timer.
        countingBegun_ = true;
        if (!printout_.count().isFinal)
            counting_->start(0);
    }
    return QDialog::eventFilter(watched, event);
}

QToolButton* PreviewDialog::button(const char* name, forms::Icon icon, const char* tip,
                                   std::function<void()> press) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(forms::iconFor(icon));
    button->setIconSize({22, 22});
    button->setFixedSize(buttonSize, buttonSize);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Clicking a button leaves the keyboard focus where it was, so the arrow keys go on scrolling
    // the page.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, press = std::move(press)] { guarded(press); });
    return button;
}

void PreviewDialog::shortcut(const QKeySequence& keys, std::function<void()> press) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, press = std::move(press)] { guarded(press); });
}

void PreviewDialog::countSome() {
    QElapsedTimer slice;
    slice.start();
    // The time is looked at between pages, so one slow page can make a slice longer than the
    // limit.
    while (!printout_.count().isFinal && slice.elapsed() < countingSlice)
        printout_.countPage();
    // showPage() may have finished the count itself; the timer is still running then, and this
    // next slice stops it.
    if (printout_.count().isFinal) {
        counting_->stop();
        // The page was drawn before the number of pages was known.
        view_->setPage(printout_.page(page_).value_or(Drawing()));
    }
    refresh();
}

void PreviewDialog::refresh() {
    const PageCount count = printout_.count();
    // page_ is 1 even when no page exists, so the box keeps a valid range and the label reads "of
    // 1".
    const int known = std::max(count.pages, page_);
    {
        // Setting the range and the value must not come back through valueChanged as a request to
        // turn the page.
        const QSignalBlocker quiet(pageBox_);
        // While the total is unknown, any number can be typed, and showPage() counts up to it.
        pageBox_->setRange(1, count.isFinal ? known : INT_MAX);
        pageBox_->setValue(page_);
    }
    countLabel_->setText(QString("of %1%2").arg(known).arg(count.isFinal ? "" : "\u2026"));
    // Next and Last stay enabled on the last page counted so far, since more may follow: on page 3
    // of 3 with the count unfinished, Next makes showPage() count further.
    const bool atLast = count.isFinal && page_ >= count.pages;
    first_->setEnabled(page_ > 1);
    previous_->setEnabled(page_ > 1);
    next_->setEnabled(!atLast);
    last_->setEnabled(!atLast);
    zoomOut_->setEnabled(view_->canZoom(-1));
    zoomIn_->setEnabled(view_->canZoom(1));
}

void PreviewDialog::zoom(int steps) {
    view_->zoom(steps);
    refresh();
}

/// A failure cannot pass through Qt's event loop, so it closes the form and waits for the caller.
void PreviewDialog::guarded(const std::function<void()>& step) {
    // Events already on their way may still arrive after a failure; they are ignored, so the first
    // exception is the one kept.
    if (failure_)
        return;
    try {
        step();
    } catch (...) {
        failure_ = std::current_exception();
        counting_->stop();
        reject();
    }
}

} // namespace korlith::report
