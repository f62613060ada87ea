#pragma once

#include "platform/base/progress.h"
#include "platform/forms/arrangement.h"
#include "platform/forms/boxes.h"
#include "platform/forms/buttons.h"
#include "platform/forms/desktop.h"
#include "platform/forms/displays.h"

namespace korlith::forms {

/// A modal form. A derived class declares its controls as members, places them with setContent(), and has a
/// short method for each button. docs/forms.md shows one.
class Form {
public:
    Form(Desktop& desktop, std::string_view name, std::string_view caption);
    Form(const Form&) = delete;
    virtual ~Form();

    /// Returns when the form has closed.
    void run();
    /// Takes effect when the current event has run to its end.
    void close();

    /// The event boundary. It shows a Refusal, hands any other failure to the desktop, and answers whether
    /// the handler ran to its end. While one handler runs, no other does.
    bool handle(const Handler& handler);
    /// Gives `control` the focus and, unless the control left refuses, handles its event.
    void act(Control& control, const Handler& handler);

    Desktop& desktop() const { return desktop_; }
    QDialog& window() const;

protected:
    /// When the form has opened, and after each event in which it opened another form.
    virtual void comeIntoView() {}
    /// When the form has closed, unless the program is ending.
    virtual void closed() {}

    void setContent(const Item& content);
    void setCaption(std::string_view caption);
    void setBackground(Colour colour);
    /// On a screen wider than 800 or higher than 600 pixels, the form takes that share of its width or
    /// height when it opens, and what can grow (a grid, an edit box) grows with it.
    void growWithScreen(int widthPercent, int heightPercent);
    /// The window takes the size of what it shows now, as after controls were shown or hidden.
    void fitContent();
    /// The window takes the height of what it shows now and keeps its width.
    void fitHeight();
    /// Progress on the message line, if there is one. It keeps the window alive and answers false after Esc.
    Progress progress();

    template <typename Kind, typename... Arguments>
    Kind& add(Arguments&&... arguments) {
        controls_.push_back(std::make_unique<Kind>(*this, std::forward<Arguments>(arguments)...));
        return static_cast<Kind&>(*controls_.back());
    }

    TextBox& textBox(std::string_view name, int width);
    DateBox& dateBox(std::string_view name);
    NumberBox& numberBox(std::string_view name, int least, int most);
    EditBox& editBox(std::string_view name, int columns = 70, int lines = 6);
    ComboBox& comboBox(std::string_view name, int width);
    CheckBox& checkBox(std::string_view name, std::string_view caption);
    OptionGroup& optionGroup(std::string_view name, const std::vector<std::string>& captions,
                             Direction direction = Direction::Down);
    Button& button(std::string_view name, std::string_view caption, Handler onPress);
    Button& pictureButton(std::string_view name, Icon icon, std::string_view tip, Handler onPress);
    /// The picture button beside `box`, which F7 there presses.
    Button& magnifier(std::string_view name, Control& box, std::string_view tip, Handler onPress);
    /// The close button, which Esc presses. Without a handler it closes the form.
    Button& quitButton(Handler onPress = {}, std::string_view name = "Quit");
    Label& label(std::string_view name, std::string_view text = {});
    MessageLine& messageLine(std::string_view name = "Message");
    Group& group(std::string_view name, std::string_view title = {});
    Pages& pages(std::string_view name);

private:
    friend class Button;
    friend class Control;
    class Window;

    bool guarded(const Handler& handler);
    void show(const Refusal& refusal);
    Control* controlOf(const QWidget* widget) const;
    Control* controlNamed(std::string_view name) const;
    /// Answers whether the control that had the focus let it go.
    bool moveOnTo(Control* next);
    /// The user has moved the focus to `widget`.
    void focusArrived(QWidget* widget, bool byMouse);
    void open();
    void fitScreen();
    void pressCancel();
    void pressMagnifier();
    void arrangeTabOrder();

    Desktop& desktop_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<Window> window_;
    MessageLine* messageLine_ = nullptr;
    Control* cancelButton_ = nullptr;
    /// The picture buttons that F7 presses, by the box beside them.
    std::vector<std::pair<const Control*, Button*>> magnifiers_;
    /// The control whose leave() is owed.
    Control* entered_ = nullptr;
    bool running_ = false, busy_ = false, closing_ = false, covered_ = false;
    /// A click whose focus the control left refused is not delivered.
    bool swallowingClick_ = false;
    int widthShare_ = 0, heightShare_ = 0;
};

} // namespace korlith::forms
