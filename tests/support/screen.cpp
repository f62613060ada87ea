#include "support/screen.h"

#include "platform/base/text.h"
#include "platform/forms/qt/strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace korlith::test {

using forms::fromQt;
using forms::toQt;

std::string plain(const QString& caption) {
    QString text = caption;
    text.replace("&&", "\x01").remove('&').replace("\x01", "&");
    return fromQt(text);
}

QWidget* frontWidget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

QWidget* typingWidget(QWidget& control) {
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(&control))
        return control.findChild<QLineEdit*>();
    if (qobject_cast<QLineEdit*>(&control) || qobject_cast<QPlainTextEdit*>(&control))
        return &control;
    return nullptr;
}

void typeText(QWidget* box, std::string_view text) {
    for (const QChar character : toQt(text)) {
        const auto key = character.unicode() < 128 ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, box, key, QString(character), Qt::NoModifier);
    }
}

std::string kindOf(const QWidget& widget) {
    if (qobject_cast<const QMessageBox*>(&widget))
        return "message box";
    if (qobject_cast<const QComboBox*>(&widget))
        return "combo box";
    if (qobject_cast<const QAbstractSpinBox*>(&widget))
        return "number box";
    if (qobject_cast<const QLineEdit*>(&widget))
        return "box";
    if (qobject_cast<const QPlainTextEdit*>(&widget))
        return "edit box";
    if (qobject_cast<const QCheckBox*>(&widget))
        return "check box";
    if (qobject_cast<const QRadioButton*>(&widget))
        return "option";
    if (qobject_cast<const QAbstractButton*>(&widget))
        return "button";
    if (qobject_cast<const QLabel*>(&widget))
        return "label";
    if (qobject_cast<const QTabWidget*>(&widget))
        return "pages";
    return widget.metaObject()->className();
}

std::string shownText(const QWidget& widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return fromQt(combo->currentText());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return fromQt(spin->text());
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
        return fromQt(line->text());
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&widget))
        return replaceAll(fromQt(area->toPlainText()), "\n", CRLF);
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return fromQt(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return fromQt(button->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return fromQt(frame->title());
    if (const auto* pages = qobject_cast<const QTabWidget*>(&widget))
        return fromQt(pages->tabText(pages->currentIndex()));
    return {};
}

std::string describeScreen() {
    std::string screen;
    if (const QWidget* window = frontWidget()) {
        screen = "In front: " + kindOf(*window) + " " + fromQt(window->objectName()) + " \"" +
                 fromQt(window->windowTitle()) + "\"";
        if (const auto* box = qobject_cast<const QMessageBox*>(window))
            screen += ": " + fromQt(box->text());
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (name.isEmpty() || name.startsWith("qt_") || qobject_cast<const QMessageBox*>(window))
                continue;
            screen += "\n  " + fromQt(name) + " (" + kindOf(*widget) + ") \"" + shownText(*widget) + "\"" +
                      (widget->isEnabled() ? "" : " disabled") + (widget->isVisible() ? "" : " hidden");
        }
    } else {
        screen = "No form is open.";
    }
    return screen;
}

} // namespace korlith::test
