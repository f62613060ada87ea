#pragma once

#include <QString>

#include <string>
#include <string_view>

class QWidget;

// What the screen driver reads off the widgets.

namespace korlith::test {

/// A caption without its access-key marks.
std::string plain(const QString& caption);
/// The pop-up menu or the modal window in front; nothing when there is none.
QWidget* frontWidget();
/// Where typing into the control goes; nothing when it takes no typing.
QWidget* typingWidget(QWidget& control);
/// Types each character as a key of its own, whatever the character.
void typeText(QWidget* box, std::string_view text);
/// "box", "button", "check box" and so on.
std::string kindOf(const QWidget& widget);
/// The text that the widget shows.
std::string shownText(const QWidget& widget);
/// The window in front and every named control on it, for a message that says what was on the screen.
std::string describeScreen();

} // namespace korlith::test
