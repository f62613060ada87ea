#include "platform/forms/form.h"

#include "platform/forms/qt/strings.h"
#include "platform/forms/user_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace korlith::forms {
namespace {
/// While a long loop runs, it keeps the user's input from the forms and notes an Esc.
class InputStopper : public QObject {
public:
    InputStopper() { qApp->installEventFilter(this); }
    ~InputStopper() override { qApp->removeEventFilter(this); }

    bool escaped = false;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escaped = true;
        return isUserInput(*event);
    }
};

constexpr int repaintMilliseconds = 50;

} // namespace

Progress Form::progress() {
    struct State {
        QElapsedTimer sincePainted;
        bool stopped = false;
    };
    auto state = std::make_shared<State>();
    QLineEdit* line = messageLine_ ? static_cast<QLineEdit*>(messageLine_->widget()) : nullptr;
    return [state, line](std::string_view message) {
        if (state->stopped)
            return false;
        if (line)
            line->setText(toQt(message));
        if (state->sincePainted.isValid() && state->sincePainted.elapsed() < repaintMilliseconds)
            return true;
        state->sincePainted.start();
        if (line)
            line->repaint();
        InputStopper stopper;
        QCoreApplication::processEvents();
        state->stopped = stopper.escaped;
        return !state->stopped;
    };
}

} // namespace korlith::forms
