/*
 * Drives the preview dialog with clicks, keys and wheel turns, and checks the page shown, the page
 * count, the zoom and the way it closes. The dialog is laid over a Printout made from the
 * fixture's job, so a test that wants another job must set it before open(). Pages beyond the
 * first are counted while events are handled, which is why some checks wait with a timeout and
 * others are made straight after the dialog is shown.
 */
#include "platform/base/text.h"
#include "platform/report/qt/preview_dialog.h"
#include "platform/report/report_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

namespace korlith::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class ReportPreview : public FourPageReportTest {
protected:
    void open(std::function<void(int)> print = {}) {
        printout = std::make_unique<report::Printout>(job);
        dialog = std::make_unique<report::PreviewDialog>(*printout, std::move(print));
        dialog->resize(600, 300);
        dialog->show();
    }

    template <typename Widget = QAbstractButton>
    Widget& control(const char* name) const {
        Widget* found = dialog->findChild<Widget*>(name);
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }

    void press(const char* name) const { QTest::mouseClick(&control(name), Qt::LeftButton); }
    std::string countShown() const { return control<QLabel>("PageCount").text().toStdString(); }
    // The label ends in an ellipsis until the count is final; waiting here runs the event loop,
    // which lets the counting go on.
    void finishCounting() const {
        QTRY_VERIFY_WITH_TIMEOUT(countShown().find("\u2026") == std::string::npos, 10000);
    }

    /// The texts on the page shown, one line each.
    std::string pageShown() const {
        std::string texts;
        for (const report::Mark& mark : dialog->view().page().marks)
            texts += mark.text.empty() ? "" : mark.text + "\n";
        return texts;
    }

    // Four parts stand on each page, so page 3 must begin with A1009, from 1000 + 4 * 2 + 1. The
    // total must be known by now, since the footer shows an ellipsis in place of the 4 until then.
    void expectPage(int number) const {
        const std::string page = std::to_string(number);
        EXPECT_EQ(dialog->pageNumber(), number);
        EXPECT_EQ(control<QSpinBox>("PageNumber").value(), number);
        EXPECT_THAT(pageShown(), HasSubstr("A" + std::to_string(1000 + 4 * (number - 1) + 1) + "\n"));
        EXPECT_THAT(pageShown(), HasSubstr("Page " + page + " of 4"));
    }

    // Declared before the dialog that is built over it, so that the dialog is destroyed first at
    // the end of a test.
    std::unique_ptr<report::Printout> printout;
    std::unique_ptr<report::PreviewDialog> dialog;
};

/// What had been counted when a widget was first painted.
class CountAtFirstPaint : public QObject {
public:
    explicit CountAtFirstPaint(const report::Printout& printout) : printout_(printout) {}

    std::optional<report::PageCount> count;

private:
    // Keeps the count of the first paint alone, as later ones find it set. Returning false passes
    // the event on, so the widget is still painted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !count)
            count = printout_.count();
        return false;
    }

    const report::Printout& printout_;
};

TEST_F(ReportPreview, ShowsTheFirstPageBeforeTheOthersAreCounted) {
    // The steps of open() are written out here because the filter has to be in place before
    // show(), or the first paint could be missed.
    printout = std::make_unique<report::Printout>(job);
    dialog = std::make_unique<report::PreviewDialog>(*printout, nullptr);
    CountAtFirstPaint painted(*printout);
    dialog->view().viewport()->installEventFilter(&painted);
    dialog->resize(600, 300);
    dialog->show();
    EXPECT_EQ(countShown(), "of 1\u2026");
    EXPECT_THAT(pageShown(), HasSubstr("A1001\n"));
    // The page's text has the ellipsis as the single byte \x85, whereas the label's text comes out
    // of Qt as UTF-8.
    EXPECT_THAT(pageShown(), HasSubstr("Page 1 of \x85"));
    EXPECT_FALSE(control("First").isEnabled());
    EXPECT_TRUE(control("Next").isEnabled());

    finishCounting();
    EXPECT_EQ(countShown(), "of 4");
    expectPage(1);
    // Nothing but the first page was counted before it was painted.
    ASSERT_TRUE(painted.count);
    EXPECT_EQ(painted.count->pages, 1);
    EXPECT_FALSE(painted.count->isFinal);
}

TEST_F(ReportPreview, TurnsToAnyPageByButtonKeyOrNumber) {
    open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const auto keys = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&dialog->view(), key, modifiers);
    };
    // There is no finishCounting() before this: going to the last page must itself settle the
    // total.
    press("Last");
    expectPage(4);
    EXPECT_EQ(countShown(), "of 4");
    EXPECT_FALSE(control("Next").isEnabled());
    EXPECT_FALSE(control("Last").isEnabled());
    press("Previous");
    expectPage(3);
    press("First");
    expectPage(1);
    press("Next");
    expectPage(2);
    press("First");
    EXPECT_FALSE(control("Previous").isEnabled());

    keys(Qt::Key_PageDown);
    expectPage(2);
    keys(Qt::Key_PageUp);
    expectPage(1);
    keys(Qt::Key_End, Qt::ControlModifier);
    expectPage(4);
    keys(Qt::Key_Home, Qt::ControlModifier);
    expectPage(1);

    for (const auto& [typed, shown] : {std::pair{"3", 3}, {"1", 1}}) {
        QSpinBox& box = control<QSpinBox>("PageNumber");
        box.setFocus();
        // With the old number selected, the typed digit replaces it instead of standing beside it.
        box.selectAll();
        QTest::keyClicks(&box, typed);
        QTest::keyClick(&box, Qt::Key_Return);
        expectPage(shown);
    }
}

TEST_F(ReportPreview, ZoomsWithinLimitsAndPrintsThePageShown) {
    std::vector<int> printed;
    open([&](int page) { printed.push_back(page); });
    QScrollBar& down = *dialog->view().verticalScrollBar();
    // The page, 100 by 70, is taller for its width than the window of 600 by 300, so it opens with
    // something to scroll. From here on the scroll bar's range serves as the measure of the zoom.
    const int fitted = down.maximum();
    EXPECT_GT(fitted, 0);
    press("ZoomIn");
    EXPECT_GT(down.maximum(), fitted);
    // The button must go dead at the limit, or this loop would not end.
    while (control("ZoomIn").isEnabled())
        press("ZoomIn");
    EXPECT_GT(down.maximum(), 4 * fitted);
    while (control("ZoomOut").isEnabled())
        press("ZoomOut");
    EXPECT_EQ(down.maximum(), 0);

    const auto turnWheel = [&](int angle, Qt::KeyboardModifiers modifiers) {
        QWidget* face = dialog->view().viewport();
        QWheelEvent turn(QPointF(50, 50), face->mapToGlobal(QPointF(50, 50)), {}, {0, angle}, Qt::NoButton,
                         modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(face, &turn);
    };
    // Five notches of 120 with Ctrl lead from the smallest zoom back to the opening one. The turn
    // without Ctrl below must leave the zoom alone.
    for (int step = 0; step < 5; ++step)
        turnWheel(120, Qt::ControlModifier);
    EXPECT_EQ(down.maximum(), fitted);
    EXPECT_TRUE(control("ZoomOut").isEnabled());
    turnWheel(-120, {});
    EXPECT_EQ(down.maximum(), fitted);

    press("Print");
    press("Next");
    press("Print");
    EXPECT_EQ(printed, (std::vector<int>{1, 2}));
    QTest::keyClick(&dialog->view(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->failure());

    open();
    EXPECT_FALSE(control("Print").isEnabled());
}

TEST_F(ReportPreview, ClosesWithTheFaultThatALaterPageMeets) {
    addParts("B", 300);
    // The divisor reaches zero only at B1300, whose COPIES is 300. That is the last row by maker,
    // so the first page is shown before the counting meets the fault.
    job = jobFor("detail\n  text \"{PART} {100 / (COPIES - 300)}\"\n");
    open();
    EXPECT_THAT(pageShown(), Not(HasSubstr("failed")));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
    ASSERT_TRUE(dialog->failure());
    try {
        std::rethrow_exception(dialog->failure());
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr("Layout TRIAL, line 2:"));
        EXPECT_THAT(refusal.what(), HasSubstr("division by zero"));
    }
}

} // namespace
} // namespace korlith::test
