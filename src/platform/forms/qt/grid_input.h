#pragma once

#include "platform/forms/control.h"
#include "platform/forms/qt/grid_editing.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace korlith::forms {

/// What the mouse and the keys do to a grid. All of it happens inside the form's event boundary.
class GridInput : public QObject {
public:
    GridInput(Control& grid, GridView& view);

    Handler activated;
    GridEditing editing;

private:
    bool eventFilter(QObject* target, QEvent* event) override;
    bool sheetEvent(QEvent& event);
    bool viewportEvent(QEvent& event);
    bool editorEvent(QEvent& event);

    /// What the key does; nothing when the grid has no use for it.
    Handler actionOf(const QKeyEvent& key);
    Handler moveOf(int key);
    bool pressKey(QKeyEvent& key);
    bool pressKeyInEditor(QKeyEvent& key);
    void click(const QMouseEvent& mouse);
    void turnWheel(const QWheelEvent& wheel);
    void useScrollBar(int action);
    void clickHeading(int column);
    void activate();
    std::optional<int> tickColumn() const;

    Control& grid_;
    Form& form_;
    GridView& view_;
    GridSheet& sheet_;
    /// What a fine wheel has turned that does not yet make a line.
    int wheelTurn_ = 0;
};

} // namespace korlith::forms
