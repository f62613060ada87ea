/*
 * Plays the user for tests: it finds controls in the front window and clicks, types and chooses in
 * them. The program runs in a fiber, and only one side runs at a time. perform() leaves a step in
 * State::action and resumes the fiber, waitForTest() takes the step on the program's side, and
 * control returns when the program next waits, ends or is found to be busy. start() must come
 * before any step. Apart from the ProgramEnd that ends a program, what it or a step throws is kept
 * in State::failure for perform() to rethrow in the test.
 */
#include "support/driver.h"

#include "platform/report/qt/pdf_file.h"
#include "platform/report/qt/preview_dialog.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/forms/qt/strings.h"
#include "platform/forms/qt/widgets.h"
#include "support/event_watcher.h"
#include "support/fiber.h"
#include "support/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <set>

namespace korlith::test {

using forms::fromQt;
using forms::toQt;

namespace {

// The largest size perform() accepts for a form. Its message spells the numbers out, so change
// both together.
const QSize largestForm(1280, 720);

} // namespace

void startToolkit() {
    // Has to be set before the application object is made, which is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own statics may be gone at the program's exit.
    static const forms::Application* application = new forms::Application;
    (void)application;
}

struct Driver::State {
    explicit State(forms::Desktop& desktop) : desktop(desktop) {}

    // Held by reference, so the desktop must outlive the driver, whose destructor still uses it.
    forms::Desktop& desktop;
    EventWatcher watcher;
    std::unique_ptr<Fiber> fiber;
    std::function<void()> program;
    /// A step for the program's side to take when it is next resumed.
    std::function<void()> action;
    // Set on the program's side and taken by perform(), which clears it so that one failure is
    // reported once.
    std::exception_ptr failure;
    std::string stuck;
    // Set only when ProgramEnd left the program. One that returns or fails has finished without
    // it.
    bool ended = false;
    // Names of the windows already measured and pictured, so that each is handled once per driver.
    std::set<std::string> pictured;

    /// On the program's side, whenever it waits: hands over to the test and takes the step it is given.
    void waitForTest() {
        fiber->suspend();
        // The step is moved out before it runs, because it may open a dialog and wait inside
        // itself. This function is then entered again, and must find the next step and not this
        // one.
        if (const auto step = std::exchange(action, {})) {
            try {
                step();
            } catch (...) {
                // Kept for the test's side instead of being thrown through the program and its
                // event loops.
                failure = std::current_exception();
            }
        }
    }
};

Driver::Driver(forms::Desktop& desktop) : state_(std::make_unique<State>(desktop)) {
    state_->watcher.waits = [this] { state_->waitForTest(); };
    // A busy program hands over as a waiting one does, but with a reason in stuck that makes
    // perform() fail.
    state_->watcher.neverWaits = [this] {
        state_->stuck = "The program keeps busy and never waits for the user.";
        state_->waitForTest();
    };
    qApp->installEventFilter(&state_->watcher);
}

// Ends a program that is still running by unwinding it with ProgramEnd. It may wait again on its
// way out, so this is tried up to ten times.
Driver::~Driver() {
    State& state = *state_;
    for (int attempt = 0; state.fiber && !state.fiber->hasEnded() && attempt < 10; ++attempt) {
        state.action = [&state] { state.desktop.unwind(std::make_exception_ptr(ProgramEnd{})); };
        state.fiber->resume();
    }
    if (state.fiber && !state.fiber->hasEnded()) {
        fputs("The program under test would not end.\n", stderr);
        // The suspended program still uses the state that would be freed next, so the test run
        // stops here.
        std::abort();
    }
    // The application outlives the driver and must not keep a filter that is about to be freed.
    qApp->removeEventFilter(&state.watcher);
}

void Driver::start(std::function<void()> program) {
    if (state_->fiber)
        fail("The driver has started a program already.");
    state_->program = std::move(program);
    // The body runs at the first resume, not here. The watcher is armed only while the program
    // runs.
    state_->fiber = std::make_unique<Fiber>([this] {
        State& state = *state_;
        state.watcher.arm();
        try {
            state.program();
        } catch (const ProgramEnd&) {
            state.ended = true;
        } catch (...) {
            state.failure = std::current_exception();
        }
        state.watcher.disarm();
    });
    // An empty step only resumes the fiber, which takes the program to its first wait.
    perform({});
}

// False before start() as well as while the program runs; true however it ended.
bool Driver::finished() const {
    return state_->fiber && state_->fiber->hasEnded();
}

bool Driver::programEnded() const {
    return state_->ended;
}

std::string Driver::front() const {
    const QWidget* window = frontWidget();
    return window ? fromQt(window->objectName()) : "";
}

void Driver::expectForm(std::string_view name) const {
    if (front() != name)
        fail("The form " + std::string(name) + " was expected in front.");
}

// Looks for the name in turn as the front window itself, as the page of a visible tab bar, and as
// a button. A page therefore wins over a button with the same caption.
void Driver::press(std::string_view control) {
    QWidget& window = frontWindow();
    if (fromQt(window.objectName()) == control) {
        perform([&window] { QTest::mouseClick(&window, Qt::LeftButton); });
        return;
    }
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (plain(bar->tabText(tab)) != control || !bar->isVisible())
                continue;
            if (!bar->isTabEnabled(tab))
                fail("The page \"" + std::string(control) + "\" is disabled.");
            const QPoint middle = bar->tabRect(tab).center();
            perform([bar, middle] { QTest::mouseClick(bar, Qt::LeftButton, {}, middle); });
            return;
        }
    }
    auto* button = qobject_cast<QAbstractButton*>(&usable(control));
    if (!button)
        fail(std::string(control) + " cannot be pressed.");
    // A check box or an option is clicked on its mark, which a wide one does not have in its middle.
    const bool hasMark = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // For a check box 20 high this is the point (8, 10), near the left edge.
    const QPoint place = hasMark ? QPoint(8, button->height() / 2) : button->rect().center();
    perform([button, place] { QTest::mouseClick(button, Qt::LeftButton, {}, place); });
}

void Driver::type(std::string_view control, std::string_view text) {
    QWidget& widget = usable(control);
    QWidget* box = typingWidget(widget);
    if (!box)
        fail(std::string(control) + " cannot be typed in.");
    // Moves the focus as a step of its own, so the program can react to it before any key arrives.
    focus(control);
    // The text is copied into the step. If a key opens a dialog, perform() returns while the step
    // is still unfinished, and a view of the caller's text might not last that long.
    perform([box, text = std::string(text)] {
        // Ctrl+A selects what is there, so the typing replaces it. With no text to type, Delete
        // has to clear the box.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.empty())
            QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    });
}

void Driver::focus(std::string_view control) {
    QWidget& widget = usable(control);
    QWidget* target = typingWidget(widget) ? typingWidget(widget) : &widget;
    perform([target] { target->setFocus(Qt::TabFocusReason); });
    // The program may react by keeping the focus or sending it elsewhere, so where it ended up is
    // checked.
    const QWidget* focus = QApplication::focusWidget();
    if (focus != &widget && !widget.isAncestorOf(focus))
        fail("The focus did not move into " + std::string(control) + "; it is in " + focused() + ".");
}

// Types wherever the focus already is and selects nothing first, unlike type().
void Driver::keys(std::string_view text) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        fail("Nothing has the focus to type \"" + std::string(text) + "\" into.");
    perform([target, text = std::string(text)] { typeText(target, text); });
}

void Driver::key(std::string_view name) {
    const QKeySequence keys = QKeySequence::fromString(toQt(name));
    if (keys.isEmpty())
        fail("There is no key \"" + std::string(name) + "\".");
    // Only the first combination of a sequence is used.
    const QKeyCombination combination = keys[0];
    QWidget* target = QApplication::focusWidget();
    // An open pop-up comes before the focused control, and the front window is the last resort.
    if (QWidget* popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    if (!target)
        target = &frontWindow();
    perform([target, combination] {
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    });
}

// Queues the key without resuming the program, which meets it when it next handles events, as with
// a user who types ahead. key() waits for the effect; this does not.
void Driver::keyAhead(std::string_view name) {
    const QKeySequence keys = QKeySequence::fromString(toQt(name));
    if (keys.isEmpty())
        fail("There is no key \"" + std::string(name) + "\".");
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frontWindow();
    const QKeyCombination combination = keys[0];
    // A posted event carries its own text. Key codes below 128 are character codes, so Key_A, 65,
    // gives "A" and then "a". With a modifier the text stays empty.
    const QString text = combination.key() < 128 && combination.keyboardModifiers() == Qt::NoModifier
                             ? QString(QChar(combination.key())).toLower()
                             : QString();
    // Qt's queue owns posted events and deletes them, so they have to come from new.
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, combination.key(), combination.keyboardModifiers(), text));
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers(), text));
}

void Driver::pick(std::string_view control, std::string_view entry) {
    auto* combo = qobject_cast<QComboBox*>(&usable(control));
    if (!combo)
        fail(std::string(control) + " is no combo box.");
    const QAbstractItemModel& model = *combo->model();
    int found = -1;
    std::vector<std::string> entries;
    for (int row = 0; row < model.rowCount(); ++row) {
        // The columns of a row are joined with spaces, so an entry may be given by text from any
        // column. The first row that contains it is taken.
        std::string shown;
        for (int column = 0; column < model.columnCount(); ++column)
            shown += fromQt(model.index(row, column).data().toString()) + " ";
        entries.push_back(trim(shown));
        if (found < 0 && contains(shown, entry))
            found = row;
    }
    if (found < 0)
        fail(std::string(control) + " offers no \"" + std::string(entry) +
             "\" among: " + join(entries, ", "));
    focus(control);
    perform([combo, found] {
        // Chooses through the opened list with Return, so the combo box goes through what it does
        // for a user.
        combo->showPopup();
        combo->view()->setCurrentIndex(combo->model()->index(found, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    });
}

void Driver::menu(std::string_view control, std::string_view entry) {
    QWidget* box = typingWidget(usable(control));
    if (!box)
        fail(std::string(control) + " has no right-click menu.");
    // A box of several lines takes the mouse on its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(box);
    QWidget* face = area ? area->viewport() : box;
    // Sends the context menu event itself after the click, placed at the middle of the box. The
    // step may still be waiting inside the open menu when perform() returns.
    perform([face] {
        QTest::mouseClick(face, Qt::RightButton);
        const QPoint middle = face->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, face->mapToGlobal(middle));
        QApplication::sendEvent(face, &click);
    });
    if (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        fail("No menu opened at a right click on " + std::string(control) + ".");
    chooseFromMenu(entry);
}

// Works on a menu that is already open, whether menu() or a step of the test opened it.
void Driver::chooseFromMenu(std::string_view entry) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        fail("No menu is open, to choose \"" + std::string(entry) + "\".");
    for (QAction* action : menu->actions()) {
        if (plain(action->text()) != entry)
            continue;
        if (!action->isEnabled())
            fail("The entry \"" + std::string(entry) + "\" of the menu is disabled.");
        perform([menu, action] {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        return;
    }
    fail("The menu has no entry \"" + std::string(entry) + "\".");
}

BoxText Driver::answer(std::string_view button) {
    auto* box = qobject_cast<QMessageBox*>(&frontWindow());
    if (!box)
        fail("No message box is in front, to answer \"" + std::string(button) + "\".");
    // Title and text are read before the click, as the box may be gone after it. Each line gets a
    // line break, so "A" comes back as "A\n".
    BoxText said{fromQt(box->windowTitle()), {}};
    for (const std::string& line : splitLines(fromQt(box->text())))
        said.text += line + "\n";
    for (QAbstractButton* each : box->buttons()) {
        if (plain(each->text()) == button) {
            perform([each] { QTest::mouseClick(each, Qt::LeftButton); });
            return said;
        }
    }
    fail("The message box has no button \"" + std::string(button) + "\".");
}

// Answers either kind of chooser, Qt's file dialog or a dialog with a list. An empty path cancels
// both.
void Driver::choose(std::string_view path) {
    QWidget& window = frontWindow();
    if (window.objectName() != "Chooser")
        fail("No chooser is in front, to choose \"" + std::string(path) + "\".");
    if (auto* files = qobject_cast<QFileDialog*>(&window)) {
        if (path.empty()) {
            perform([files] { files->reject(); });
            return;
        }
        // The test gives the path as the program knows it, but the dialog works on the host's
        // folders.
        const QString host = QString::fromStdString(state_->desktop.files.hostPath(path));
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        if (!name)
            fail("The chooser has no box for the file name.");
        perform([files, name, host] {
            name->setText(host);
            // QFileDialog makes accept() protected. Called through QDialog it is public, and being
            // virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(files)->accept();
        });
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(&window);
    auto* list = window.findChild<QListWidget*>();
    if (path.empty()) {
        perform([dialog] { dialog->reject(); });
        return;
    }
    // A dialog without a list is treated as one with no entries. The text must match in full.
    const auto items = list ? list->findItems(toQt(path), Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (items.isEmpty())
        fail("The chooser offers no \"" + std::string(path) + "\".");
    perform([dialog, list, item = items.front()] {
        list->setCurrentItem(item);
        dialog->accept();
    });
}

void Driver::printFromDialog(std::string_view pages,
                             const std::vector<std::pair<std::string, int>>& numbers) {
    expectForm("PrintDialog");
    QWidget* dialog = &frontWindow();
    auto* choice = dialog->findChild<QAbstractButton*>(toQt(pages));
    if (!choice)
        fail("The print dialog has no choice of pages \"" + std::string(pages) + "\".");
    // The boxes are all found before the step starts, so a wrong name fails with the dialog
    // unchanged.
    std::vector<std::pair<QSpinBox*, int>> boxes;
    for (const auto& [name, value] : numbers) {
        boxes.emplace_back(dialog->findChild<QSpinBox*>(toQt(name)), value);
        if (!boxes.back().first)
            fail("The print dialog has no box \"" + name + "\".");
    }
    perform([dialog, choice, boxes] {
        choice->setChecked(true);
        for (const auto& [box, value] : boxes)
            box->setValue(value);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Reads through find() and not usable(), so a hidden or disabled control can be read too.
std::string Driver::text(std::string_view control) const {
    return shownText(find(control));
}

bool Driver::isChecked(std::string_view control) const {
    auto* button = qobject_cast<QAbstractButton*>(&find(control));
    if (!button)
        fail(std::string(control) + " cannot be ticked.");
    return button->isChecked();
}

bool Driver::isEnabled(std::string_view control) const {
    return find(control).isEnabled();
}

bool Driver::isVisible(std::string_view control) const {
    return find(control).isVisible();
}

std::string Driver::focused() const {
    const QWidget* widget = QApplication::focusWidget();
    return widget ? forms::controlName(*widget) : "";
}

std::string Driver::caption() const {
    return fromQt(frontWindow().windowTitle());
}

std::string Driver::previewedLayout(std::string_view button) {
    press(button);
    expectForm("Preview");
    // Cuts the fixed start of the caption: "Preview - PRNSAVEDLIST" gives "PRNSAVEDLIST".
    const std::string layout = caption().substr(std::string_view("Preview - ").size());
    press("Quit");
    return layout;
}

QWidget& Driver::frontWindow() const {
    QWidget* window = frontWidget();
    if (!window)
        fail("No form is open.");
    return *window;
}

QWidget& Driver::find(std::string_view control) const {
    QWidget& window = frontWindow();
    const QString name = toQt(control);
    QWidget* found = nullptr;
    // Several controls may share a name, on different pages for instance. A visible one replaces a
    // hidden one; otherwise the first stays.
    const auto consider = [&found](QWidget* widget) {
        if (!found || (widget->isVisible() && !found->isVisible()))
            found = widget;
    };
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->objectName() == name)
            consider(widget);
    }
    // Captions count only when no object name matched, and the first button with the caption is
    // taken, visible or not.
    for (QWidget* widget : widgets) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!found && button && plain(button->text()) == control)
            consider(widget);
    }
    if (!found)
        fail("There is no control \"" + std::string(control) + "\".");
    return *found;
}

// The check for steps that act on a control: a user could not reach one that is hidden or
// disabled.
QWidget& Driver::usable(std::string_view control) const {
    QWidget& widget = find(control);
    if (!widget.isVisible())
        fail(std::string(control) + " is hidden.");
    if (!widget.isEnabled())
        fail(std::string(control) + " is disabled.");
    return widget;
}

// Passes one step to the program and returns at its next wait, which may be inside a dialog the
// step opened. A step must therefore not refer to local variables of its caller.
void Driver::perform(std::function<void()> action) {
    State& state = *state_;
    if (!state.fiber || state.fiber->hasEnded())
        fail("The program has ended.");
    // The program's side cannot resume the fiber it is itself running in.
    if (state.fiber->isInside())
        fail("A step of the driver was taken from within the program.");
    state.action = std::move(action);
    state.fiber->resume();
    // Off screen, a closed pop-up leaves no window active, where a desktop would give the keyboard back.
    QWidget* front = frontWidget();
    // Activating the window is a second step on the program's side. It is left out after a
    // failure, so that the first problem is the one reported, and while a pop-up is open, which it
    // would disturb.
    if (front && !state.failure && state.stuck.empty() && !state.fiber->hasEnded() &&
        !QApplication::activePopupWidget() && QApplication::activeWindow() != front) {
        state.action = [front] { front->activateWindow(); };
        state.fiber->resume();
    }
    if (state.failure)
        std::rethrow_exception(std::exchange(state.failure, nullptr));
    if (!state.stuck.empty())
        fail(std::exchange(state.stuck, {}));
    if (finished())
        return;

    // Asked for again, as the step above may have changed what is in front.
    QWidget* window = frontWidget();
    if (!window || window->objectName().isEmpty() || qobject_cast<QMenu*>(window))
        return;
    std::string name = fromQt(window->objectName());
    // Boxes and previews share an object name, so the title or layout is added to tell them apart:
    // a preview may become "Preview PRNSAVEDLIST".
    if (qobject_cast<QMessageBox*>(window))
        name += " " + fromQt(window->windowTitle());
    auto* preview = dynamic_cast<report::PreviewDialog*>(window);
    if (preview)
        name += " " + preview->printout().job().layout.name();
    if (!state.pictured.insert(name).second)
        return;
    // A form 1280 wide passes and one 1281 wide fails. It is measured only when its name first
    // comes up, so later growth is not noticed.
    if (window->width() > largestForm.width() || window->height() > largestForm.height())
        fail("The form " + name + " is " + std::to_string(window->width()) + " x " +
             std::to_string(window->height()) + ", more than fits 1280 x 720.");
    if (const QString folder = qEnvironmentVariable("KORLITH_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        // A slash in a title or layout name would point into another folder, so it becomes an
        // underscore.
        window->grab().save(folder + "/" + QString::fromStdString(name).replace('/', '_') + ".png");
        // The whole printout of a layout, as it would go to the printer.
        if (preview) {
            preview->printout().countAllPages();
            // The PDF is written through the program's own file system, so the host's folder is
            // given as a path on drive Z:.
            report::writePdfFile(state.desktop.files, preview->printout(),
                                 "Z:" + QDir::toNativeSeparators(QDir(folder).absolutePath()).toStdString() +
                                     "\\" + preview->printout().job().layout.name() + ".pdf");
        }
    }
}

// Always throws, so callers carry on below it as if the condition they checked holds. The message
// adds what is on the screen while the program still runs.
void Driver::fail(const std::string& problem) const {
    throw std::runtime_error(problem + "\n" + (finished() ? "The program has ended." : describeScreen()));
}

} // namespace korlith::test
