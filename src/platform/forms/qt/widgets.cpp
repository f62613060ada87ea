/*
 * Gives text areas, spin boxes and combo boxes their shared behaviour: the focus colour, the
 * right-click menu, text held to the code page, and Esc left to the parent widget. Event filters
 * and key handlers look at an event first and hand on to Qt what they do not use up. The insert
 * mode, start date and spell checker belong to the form's desktop, so Insert pressed in one text
 * area also changes the others on that desktop.
 */
#include "platform/forms/qt/widgets.h"

#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/line_edit.h"
#include "platform/forms/qt/strings.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

namespace korlith::forms {
namespace {

/// Repaints its widget as the focus comes and goes.
class FocusColour : public QObject {
public:
    // The watched widget is the filter's parent and deletes it. The painted widget is held by
    // reference only, so it must last as long as focus events can arrive.
    FocusColour(QWidget& watched, QWidget& widget, QColor idle)
        : QObject(&watched), widget_(widget), idle_(idle) {
        paint(false);
        watched.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            paint(event->type() == QEvent::FocusIn);
        // The event goes on to the widget, which still has its own focus work to do.
        return false;
    }

    /// The box inside a spin box or a combo box is painted with it.
    void paint(bool focused) {
        const QColor colour = focused ? focusColour : idle_;
        // A button shows its background role, and only when it fills its own background; other
        // widgets show Base.
        const bool isButton = qobject_cast<QAbstractButton*>(&widget_) != nullptr;
        if (isButton)
            widget_.setAutoFillBackground(true);
        paint(widget_, isButton ? widget_.backgroundRole() : QPalette::Base, colour);
        // Only the boxes that exist at this moment are found, so an inner box set later stays
        // unpainted until the next change of focus.
        for (QLineEdit* inner : widget_.findChildren<QLineEdit*>())
            paint(*inner, QPalette::Base, colour);
    }

    static void paint(QWidget& widget, QPalette::ColorRole role, QColor colour) {
        QPalette palette = widget.palette();
        palette.setColor(role, colour);
        widget.setPalette(palette);
    }

    QWidget& widget_;
    QColor idle_;
};

} // namespace

void showFocus(QWidget& widget, QColor idle, QWidget* painted) {
    new FocusColour(widget, painted ? *painted : widget, idle);
}

std::string controlName(const QWidget& box) {
    // Names with "qt_" are Qt's own for inner parts: a box "qt_spinbox_lineedit" inside a spin box
    // "Count" yields "Count".
    for (const QWidget* widget = &box; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_"))
            return fromQt(name);
    }
    return {};
}

// The box has to be a QLineEdit or a QPlainTextEdit, as its state and the actions are taken from
// one or the other.
void showEditMenu(Form& form, QWidget& box, QPoint at, const std::function<void(const std::string&)>& spell) {
    auto* line = qobject_cast<QLineEdit*>(&box);
    auto* area = qobject_cast<QPlainTextEdit*>(&box);
    const bool readOnly = line ? line->isReadOnly() : area->isReadOnly();
    const bool selected = line ? line->hasSelectedText() : area->textCursor().hasSelection();

    QMenu menu(&box);
    menu.setObjectName("SHORTCUT");
    QAction* selectAll = menu.addAction("&Select All");
    QAction* cut = menu.addAction("Cu&t");
    QAction* copy = menu.addAction("&Copy");
    QAction* paste = menu.addAction("&Paste");
    QAction* clear = menu.addAction("Cle&ar");
    QAction* spellCheck = menu.addAction("Spell&check");
    cut->setEnabled(selected && !readOnly);
    copy->setEnabled(selected);
    paste->setEnabled(!readOnly);
    clear->setEnabled(selected && !readOnly);
    // Waits for the user's choice; null means that the menu was dismissed.
    QAction* chosen = menu.exec(at);
    if (!chosen)
        return;
    if (chosen == spellCheck) {
        form.handle([&] { spell("Checking Spelling '" + controlName(box) + "'"); });
        return;
    }
    if (line) {
        if (chosen == selectAll)
            line->selectAll();
        else if (chosen == cut)
            line->cut();
        else if (chosen == copy)
            line->copy();
        else if (chosen == paste)
            line->paste();
        else if (chosen == clear)
            line->del();
        return;
    }
    // textCursor() returns a copy, yet removing its selection changes the document itself.
    if (chosen == selectAll)
        area->selectAll();
    else if (chosen == cut)
        area->cut();
    else if (chosen == copy)
        area->copy();
    else if (chosen == paste)
        area->paste();
    else if (chosen == clear)
        area->textCursor().removeSelectedText();
}

bool fitsCodePage(const QString& text) {
    const auto characters = text.toUcs4();
    return std::ranges::all_of(characters,
                               [](char32_t character) { return fromUnicode(character).has_value(); });
}

void ComboWidget::keyPressEvent(QKeyEvent* event) {
    // An ignored key goes on to the parent widget. While the list is open, Esc stays with the
    // combo box.
    if (event->key() == Qt::Key_Escape && !view()->isVisible()) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

SpinWidget::SpinWidget(Form& form) : form_(form) {
    auto* line = new LineEdit(form, this);
    line->holdsText = false;
    setLineEdit(line);
    setAlignment(Qt::AlignRight);
    // Comes after setLineEdit, so that the first painting reaches the new inner box.
    showFocus(*this, Qt::white);
}

void SpinWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void SpinWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The menu works on the inner box, and its spell check does nothing for a number.
    showEditMenu(form_, *lineEdit(), event->globalPos(), [](const std::string&) {});
}

TextArea::TextArea(Form& form) : form_(form) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    showFocus(*this, Qt::white);
}

void TextArea::checkSpelling(const std::string& caption) {
    Desktop& desktop = form_.desktop();
    if (isReadOnly() || !isEnabled() || !desktop.spellChecker)
        return;
    // The checker gets CRLF line ends, while Qt holds "\n". Text that comes back unchanged is not
    // set again, since setPlainText would lose the cursor's place and the undo history.
    const std::string before = replaceAll(fromQt(toPlainText()), "\n", CRLF);
    std::string text = before;
    if (desktop.spellChecker(text, caption) && text != before) {
        setPlainText(toQt(replaceAll(text, CRLF, "\n")));
        setFocus();
    }
}

void TextArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        insertPlainText(toQt(form_.desktop().startDate.text(form_.desktop().dateOrder)));
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        form_.desktop().insertMode = !form_.desktop().insertMode;
        return;
    }
    // A character outside the code page is swallowed here. Keys without text, such as the arrows,
    // pass.
    if (!event->text().isEmpty() && !fitsCodePage(event->text())) {
        event->accept();
        return;
    }
    // Backspace and Enter carry text that is not printable, so they never overwrite; a selection
    // is replaced by typing anyway.
    const bool overwrites = !form_.desktop().insertMode && !event->text().isEmpty() &&
                            event->text().front().isPrint() && !textCursor().hasSelection();
    if (overwrites) {
        QTextCursor cursor = textCursor();
        // Selecting the next character lets the base class replace it: X typed before the b of
        // "abc" gives "aXc". At the end of a line nothing is selected, which keeps the line break.
        if (!cursor.atBlockEnd()) {
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Pasted and dropped text both come through here, and one character outside the code page turns
// away the whole text.
void TextArea::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && fitsCodePage(source->text()))
        QPlainTextEdit::insertFromMimeData(source);
}

void TextArea::contextMenuEvent(QContextMenuEvent* event) {
    showEditMenu(form_, *this, event->globalPos(),
                 [this](const std::string& caption) { checkSpelling(caption); });
}

} // namespace korlith::forms
