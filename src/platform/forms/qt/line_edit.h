#pragma once

#include <QLineEdit>

namespace korlith::forms {

class Form;

/// One line with the conventions of every box: the code page only, insert or overwrite, F8, the focus
/// colour, select on entry and the right-click menu. Grids use it for their cells.
class LineEdit : public QLineEdit {
public:
    explicit LineEdit(Form& form, QWidget* parent = nullptr);

    bool upperCase = false;
    /// False for a number or a date, which are not spell-checked.
    bool holdsText = true;
    /// F8 puts the start date in place of the text.
    bool holdsDate = false;
    /// A click into the box selects the whole text, as the keyboard does.
    bool selectsOnEntry = false;

    /// Makes it wide enough for that many characters.
    void showCharacters(int characters);
    void checkSpelling(const std::string& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Form& form_;
    bool entering_ = false;
};

} // namespace korlith::forms
