#include "platform/forms/form.h"

#include "platform/forms/qt/strings.h"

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
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                escaped = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return true;
        default: return false;
        }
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
