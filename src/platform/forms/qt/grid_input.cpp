/*
 * Turns keys, clicks, the wheel, the scroll bar and heading clicks into moves of the view and
 * edits of its cells. One event filter serves the sheet, its viewport and every editor's box, and
 * eventFilter() sends each event on by its target. The work runs inside the form's handle() or
 * act(). Mouse, wheel, scroll bar and sorting actions finish an open edit before they move
 * anything, so its value is written first.
 */
#include "platform/forms/qt/grid_input.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace korlith::forms {
namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isTab(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool movesRow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// Tells the keys that open an editor and are then passed on to it. Characters with Alt are left
// out, so that they stay free for shortcuts.
bool isTyping(const QKeyEvent& key) {
    const bool isCharacter = !key.text().isEmpty() && key.text().front().isPrint();
    return (isCharacter && !key.modifiers().testFlag(Qt::AltModifier)) || key.key() == Qt::Key_Backspace ||
           key.key() == Qt::Key_F8 || key.matches(QKeySequence::Paste);
}

} // namespace

// Gives editing a reference to this object while it is still being built; editing only stores it
// and uses it when the first editor is made.
GridInput::GridInput(Control& grid, GridView& view)
    : editing(grid.form(), view, *this), grid_(grid), form_(grid.form()), view_(view), sheet_(view.sheet()) {
    sheet_.installEventFilter(this);
    sheet_.viewport()->installEventFilter(this);
    connect(&view_.scrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { form_.handle([&] { useScrollBar(action); }); });
    connect(sheet_.horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { form_.act(grid_, [&] { clickHeading(column); }); });
    connect(sheet_.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { editing.placeEditor(); });
}

bool GridInput::eventFilter(QObject* target, QEvent* event) {
    if (target == &sheet_)
        return sheetEvent(*event);
    return target == sheet_.viewport() ? viewportEvent(*event) : editorEvent(*event);
}

bool GridInput::sheetEvent(QEvent& event) {
    // The sheet never keeps the focus while a cell is being edited.
    if (event.type() == QEvent::FocusIn && editing.editor())
        editing.editor()->setFocus();
    if (event.type() == QEvent::FocusIn || event.type() == QEvent::FocusOut)
        sheet_.viewport()->update();
    if (event.type() != QEvent::KeyPress)
        return false;
    auto& key = static_cast<QKeyEvent&>(event);
    if (isTab(key.key()))
        return false;
    // The table widget itself must see no key; one that is not accepted goes on to the form.
    key.setAccepted(!editing.editor() && pressKey(key));
    return true;
}

bool GridInput::viewportEvent(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        form_.act(grid_, [&] { click(static_cast<QMouseEvent&>(event)); });
        return true;
    case QEvent::ContextMenu:
        // Opens the cell, read-only if need be, so that the menu that appears is the box's own.
        // Without an editor the event ends here.
        if (!editing.editor())
            form_.handle([&] { editing.begin(); });
        if (editing.editor())
            QApplication::sendEvent(&editing.editor()->box(), &event);
        event.accept();
        return true;
    case QEvent::Wheel: {
        const auto& wheel = static_cast<QWheelEvent&>(event);
        form_.handle([&] { turnWheel(wheel); });
        // A sideways turn is left to the table widget, although it has ended the edit as well.
        return wheel.angleDelta().y() != 0;
    }
    case QEvent::Resize:
        // This may come in the middle of any handler. A table that cannot be read is reported at its next
        // use.
        attempt([&] { view_.fit(); });
        editing.placeEditor();
        return false;
    default: return false;
    }
}

bool GridInput::editorEvent(QEvent& event) {
    // The check waits for the event loop because the new focus is not settled yet, and by then the
    // edit may be over. It asks the window for its focus widget, which stays the same when another
    // program comes to the front, so the edit stays open.
    if (event.type() == QEvent::FocusOut) {
        // The form ends the edit when the user leaves the grid, but not when its own code moves the focus.
        QTimer::singleShot(0, this, [this] {
            if (editing.editor() && !view_.isAncestorOf(view_.window()->focusWidget()))
                form_.handle([this] { editing.finish(); });
        });
    }
    return event.type() == QEvent::KeyPress && pressKeyInEditor(static_cast<QKeyEvent&>(event));
}

Handler GridInput::actionOf(const QKeyEvent& key) {
    // Comes before the test for typing, because a space is a printable character too. In a cell
    // that takes text tickColumn() is empty, so there Space opens the editor.
    if (const auto column = tickColumn(); column && key.key() == Qt::Key_Space)
        return [this, column] { editing.tick(*column); };
    const bool opensEditor = isEnter(key.key()) || key.key() == Qt::Key_F2 || isTyping(key);
    if (opensEditor && editing.canType(view_.currentColumn()))
        return [this] { editing.begin(); };
    // Reached only if the current cell cannot be typed in; otherwise Enter has opened the editor
    // above.
    if (isEnter(key.key()) && activated)
        return [this] { activate(); };
    return moveOf(key.key());
}

Handler GridInput::moveOf(int key) {
    switch (key) {
    case Qt::Key_Up: return [this] { view_.moveBy(-1); };
    case Qt::Key_Down: return [this] { view_.moveBy(1); };
    case Qt::Key_PageUp: return [this] { view_.moveByPages(-1); };
    case Qt::Key_PageDown: return [this] { view_.moveByPages(1); };
    case Qt::Key_Home: return [this] { view_.moveToFirst(); };
    case Qt::Key_End: return [this] { view_.moveToLast(); };
    case Qt::Key_Left: return [this] { view_.moveSideways(-1); };
    case Qt::Key_Right: return [this] { view_.moveSideways(1); };
    default: return {};
    }
}

bool GridInput::pressKey(QKeyEvent& key) {
    bool used = true;
    form_.handle([&] {
        if (const Handler action = actionOf(key))
            action();
        else
            used = false;
    });
    // The key that opened the editor is also its first input: pressing X on a cell opens the box
    // with its text selected and replaces it by X. Enter and F2 only open it.
    if (editing.editor() && isTyping(key))
        QApplication::sendEvent(&editing.editor()->box(), &key);
    return used;
}

bool GridInput::pressKeyInEditor(QKeyEvent& key) {
    const int code = key.key();
    // Esc takes back what was typed; when there is nothing to take back, it is the form's.
    if (code == Qt::Key_Escape)
        return editing.abandon();
    if (!isTab(code) && !isEnter(code) && !movesRow(code))
        return false;
    // Once the edit has ended, Tab or an arrow goes to the sheet and does its usual work there;
    // Enter just ends the edit. If handle() returns false, the key goes no further.
    if (form_.handle([this] { editing.finish(); }) && !isEnter(code))
        QApplication::sendEvent(&sheet_, &key);
    key.accept();
    return true;
}

void GridInput::click(const QMouseEvent& mouse) {
    const QModelIndex cell = sheet_.indexAt(mouse.position().toPoint());
    // The row's number is taken before finish(), whose write may refresh the page and put another
    // row on that line. 0 stands for a click beside the rows.
    const table::RowNumber row = cell.isValid() ? view_.rowWindow().lines()[cell.row()] : 0;
    const int column = cell.column();
    editing.finish();
    if (row == 0 || !view_.moveToRow(row))
        return;
    view_.setCurrentColumn(column);
    if (mouse.button() != Qt::LeftButton)
        return;
    if (editing.canType(column))
        editing.begin();
    else if (editing.canTick(column))
        editing.tick(column);
    else if (mouse.type() == QEvent::MouseButtonDblClick && activated && view_.columns()[column].activates())
        activated();
}

void GridInput::turnWheel(const QWheelEvent& wheel) {
    editing.finish();
    // Counts in lines times 120, the units of one wheel step. At 3 lines a step, a notch down
    // gives -360 and scrolls 3 rows. A touchpad's -30 gives -90 and no row yet; the next makes
    // -180, which scrolls 1 row and keeps -60.
    wheelTurn_ += wheel.angleDelta().y() * QApplication::wheelScrollLines();
    view_.scrollRows(-wheelTurn_ / QWheelEvent::DefaultDeltasPerStep);
    wheelTurn_ %= QWheelEvent::DefaultDeltasPerStep;
}

/// Whatever moves the thumb by a page or less counts in lines, which a long list's scale cannot tell apart.
void GridInput::useScrollBar(int action) {
    const QScrollBar& bar = view_.scrollBar();
    const int position = bar.sliderPosition();
    // Qt sends actionTriggered after moving the slider position but before changing the value, so
    // the difference is the step asked for: 41 against 40 is one line. All of it is read before
    // finish(), which may refresh the view.
    const int lines = position - bar.value();
    const int page = bar.pageStep();
    editing.finish();
    // The page is taken from the action, since the position stops at the end of the bar and could
    // give less.
    if (action == QScrollBar::SliderPageStepAdd || action == QScrollBar::SliderPageStepSub)
        view_.scrollRows(action == QScrollBar::SliderPageStepAdd ? page : -page);
    else if (!bar.isSliderDown() && std::abs(lines) <= page)
        view_.scrollRows(lines);
    else
        view_.scrollToPosition(position);
}

void GridInput::clickHeading(int column) {
    const auto& order = view_.columns()[column].traits().order;
    // A heading without an order leaves an open edit alone.
    if (!order)
        return;
    editing.finish();
    view_.putInOrder(*order);
}

void GridInput::activate() {
    // Expects activated to be set, which actionOf() has checked. It runs only if moveToRow()
    // accepts the current row, as in click().
    if (view_.rows() && view_.moveToRow(view_.rows().rowNumber()))
        activated();
}

/// The tick box that Space works: the current cell if it can be edited, and otherwise the row's first.
std::optional<int> GridInput::tickColumn() const {
    if (editing.canType(view_.currentColumn()))
        return std::nullopt;
    if (editing.canTick(view_.currentColumn()))
        return view_.currentColumn();
    // With a read-only text in column 0 and tick boxes in 1 and 2, Space on column 0 works the box
    // in 1.
    for (int column = 0; column < sheet_.columnCount(); ++column) {
        if (editing.canTick(column))
            return column;
    }
    return std::nullopt;
}

} // namespace korlith::forms
