#pragma once

#include "platform/forms/control.h"

namespace korlith::forms {

/// Plain text that the form may change.
class Label : public Control {
public:
    Label(Form& form, std::string_view name, std::string_view text);

    Label& bold();
    Label& large();
    Label& italic();
    Label& coloured(Colour colour);
    /// Wraps at about that many characters.
    Label& wrapped(int characters);
    /// Its access key puts the focus on `control`.
    Label& leadsTo(Control& control);

    void setText(std::string_view text);
};

/// The red line `Message`, which shows the step in progress.
class MessageLine : public Control {
public:
    MessageLine(Form& form, std::string_view name);

    /// Shows at once, also in the middle of an event.
    void setText(std::string_view text);
    void clear() { setText({}); }
};

class Picture : public Control {
public:
    Picture(Form& form, std::string_view name, int width, int height);

    /// The program's own logo.
    Picture& productLogo();
    /// The bytes of a picture file, scaled to fit; anything else shows nothing.
    void setBytes(std::string_view bytes);
};

/// Whether the bytes are the whole of a picture file that can be shown.
bool isPicture(std::string_view bytes);

class ProgressBar : public Control {
public:
    ProgressBar(Form& form, std::string_view name);

    void setPercent(int percent);
};

} // namespace korlith::forms
