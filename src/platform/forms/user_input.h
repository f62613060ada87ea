#pragma once

#include <QEvent>

namespace korlith::forms {

/// Whether an event comes from the user: a key, a shortcut, a click, the wheel or the context menu. A
/// filter that holds the user off while a long run goes on swallows these and lets all else through.
bool isUserInput(const QEvent& event);

} // namespace korlith::forms
