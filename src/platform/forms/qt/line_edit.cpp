/*
 * A one-line text box that lets in only characters of the code page. Every change of the text
 * passes through the validator, which may rewrite it as well as judge it. Key presses are handled
 * here first, for overtyping, the insert switch and the date key, and the rest goes on to
 * QLineEdit. The insert mode and start date belong to the form's desktop, not to the box.
 */
#include "platform/forms/qt/line_edit.h"

#include "platform/base/error.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/strings.h"
#include "platform/forms/qt/widgets.h"

#include <QContextMenuEvent>
#include <QValidator>

namespace korlith::forms {
namespace {

/// A text pasted or set comes onto the one line: each line break becomes one blank, and so does each other
/// control character; the cursor keeps its place in the text.
void ontoOneLine(QString& text, int& position) {
    QString line;
    line.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        // Of a CR LF pair only the LF yields a blank. In "a\r\nb" with the cursor at 3, before the
        // b, the CR is dropped, the cursor moves to 2 and the text becomes "a b".
        if (character == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            if (at < position)
                --position;
            continue;
        }
        const QChar::Category kind = character.category();
        const bool breaksLine = kind == QChar::Other_Control || kind == QChar::Separator_Line ||
                                kind == QChar::Separator_Paragraph;
        line += breaksLine ? QChar(' ') : character;
    }
    text = line;
}

/// Takes only characters of the code page, and turns letters to upper case where the box asks for it.
class CodePage : public QValidator {
public:
    // The box is the validator's parent and deletes it, so the reference does not outlive the box.
    explicit CodePage(LineEdit& box) : QValidator(&box), box_(box) {}

    State validate(QString& input, int& position) const override {
        ontoOneLine(input, position);
        // Invalid makes QLineEdit take back what was typed or pasted, the whole paste and not just
        // the offending characters.
        if (!fitsCodePage(input))
            return Invalid;
        if (box_.upperCase) {
            for (QChar& character : input) {
                const QChar upper = character.toUpper();
                // A letter whose capital is not in the code page stays as it is. Capitals are made
                // one for one, so the cursor position still holds.
                if (fitsCodePage(QString(upper)))
                    character = upper;
            }
        }
        return Acceptable;
    }

private:
    LineEdit& box_;
};

} // namespace

LineEdit::LineEdit(Form& form, QWidget* parent) : QLineEdit(parent), form_(form) {
    setValidator(new CodePage(*this));
    showFocus(*this, Qt::white);
}

void LineEdit::showCharacters(int characters) {
    const int textWidth = fontMetrics().horizontalAdvance(QString(characters, 'N'));
    const QMargins margins = textMargins() + contentsMargins();
    setFixedWidth(textWidth + margins.left() + margins.right() + 10);
    // Of a fixed width, it leaves the spare width of its row to what can take it.
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
}

void LineEdit::checkSpelling(const std::string& caption) {
    Desktop& desktop = form_.desktop();
    if (!holdsText || isReadOnly() || !isEnabled() || !desktop.spellChecker)
        return;
    const std::string before = fromQt(text());
    std::string corrected = before;
    // The box counts as modified only if the checker reports success and the text really differs.
    if (desktop.spellChecker(corrected, caption) && corrected != before) {
        // Cut short, a corrected text would be wrong again, and silently.
        if (std::ssize(corrected) > maxLength())
            throw Refusal("The corrected text is longer than the " + std::to_string(maxLength()) +
                              " characters that the box holds, so it is left as it was.",
                          "Problem");
        setText(toQt(corrected));
        // setText() clears the modified flag, so this must come after it.
        setModified(true);
        setFocus();
    }
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    Desktop& desktop = form_.desktop();
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Insert) {
        desktop.insertMode = !desktop.insertMode;
        return;
    }
    // In a read-only box F8 goes on to QLineEdit. In one that holds neither a date nor text it is
    // swallowed without effect.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F8 && !isReadOnly()) {
        const QString date = toQt(desktop.startDate.text(desktop.dateOrder));
        if (holdsDate) {
            // A date box has its whole content replaced, whereas a text box takes the date at the
            // cursor.
            selectAll();
            insert(date);
        } else if (holdsText) {
            insert(date);
        }
        // insert() does not emit textEdited, so it is sent here for listeners to treat the date
        // like typing.
        if (holdsDate || holdsText)
            Q_EMIT textEdited(text());
        return;
    }
    const QString typed = event->text();
    const bool isCharacter = !typed.isEmpty() && typed.front().isPrint() &&
                             !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    // Overtyping selects the next character, which QLineEdit then replaces: x typed after the a of
    // "abc" gives "axc". At the end of the text nothing is selected and the character is appended.
    if (isCharacter && !desktop.insertMode && !hasSelectedText() && cursorPosition() < text().size())
        setSelection(cursorPosition(), 1);
    QLineEdit::keyPressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Only noted here, because the mouse press that follows places the cursor and would undo a
    // selection made now.
    entering_ = selectsOnEntry && event->reason() == Qt::MouseFocusReason;
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    entering_ = false;
    QLineEdit::focusOutEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // The click that brought the focus selects everything when the button is released; later
    // clicks just place the cursor.
    if (entering_)
        selectAll();
    entering_ = false;
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    // QLineEdit's handler is not called, so its standard menu does not open as well.
    showEditMenu(form_, *this, event->globalPos(),
                 [this](const std::string& caption) { checkSpelling(caption); });
}

} // namespace korlith::forms
