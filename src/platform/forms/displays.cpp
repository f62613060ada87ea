/*
 * Wraps Qt widgets as controls that show something and take no entry. Each constructor hands a new
 * Qt widget to Control, and the methods get it back through widget() with an unchecked cast, so
 * widget and class must match. MessageLine and ProgressBar repaint at once, because a running
 * handler keeps the event loop from painting.
 */
#include "platform/forms/displays.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/icons.h"
#include "platform/forms/qt/strings.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace korlith::forms {
namespace {

QLabel& labelOf(const Control& control) {
    return static_cast<QLabel&>(*control.widget());
}

} // namespace

Label::Label(Form& form, std::string_view name, std::string_view text)
    : Control(form, name, new QLabel(toQt(text))) {}

Label& Label::bold() {
    QFont font = labelOf(*this).font();
    font.setBold(true);
    labelOf(*this).setFont(font);
    return *this;
}

Label& Label::large() {
    QFont font = labelOf(*this).font();
    // Each call multiplies the current size, so 10 points become 15, and a second call makes that
    // 22.5.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    labelOf(*this).setFont(font);
    return *this;
}

Label& Label::italic() {
    QFont font = labelOf(*this).font();
    font.setItalic(true);
    labelOf(*this).setFont(font);
    return *this;
}

Label& Label::coloured(Colour colour) {
    QPalette palette = labelOf(*this).palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    labelOf(*this).setPalette(palette);
    return *this;
}

Label& Label::wrapped(int characters) {
    QLabel& label = labelOf(*this);
    label.setWordWrap(true);
    // Measured in the font of this moment, so bold() or large() belongs before this call. With an
    // average width of 7 pixels, 40 characters ask for 280.
    label.setMinimumWidth(label.fontMetrics().averageCharWidth() * characters);
    return *this;
}

Label& Label::leadsTo(Control& control) {
    // Only a widget that takes the focus itself can be led to, such as the sheet inside a grid.
    QWidget* widget = control.widget();
    while (widget->focusProxy())
        widget = widget->focusProxy();
    labelOf(*this).setBuddy(widget);
    return *this;
}

void Label::setText(std::string_view text) {
    labelOf(*this).setText(toQt(text));
}

MessageLine::MessageLine(Form& form, std::string_view name) : Control(form, name, new QLineEdit) {
    auto& line = static_cast<QLineEdit&>(*widget());
    line.setEnabled(false);
    line.setMinimumWidth(line.fontMetrics().averageCharWidth() * 60);
    QPalette palette = line.palette();
    // The line is disabled, so it draws with the Disabled colours; setting the Active ones alone
    // would not turn it red.
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::red);
    palette.setColor(QPalette::Active, QPalette::Text, Qt::red);
    line.setPalette(palette);
}

void MessageLine::setText(std::string_view text) {
    auto& line = static_cast<QLineEdit&>(*widget());
    line.setText(toQt(text));
    if (line.isVisible())
        line.repaint();
}

Picture::Picture(Form& form, std::string_view name, int width, int height) : Control(form, name, new QLabel) {
    // The fixed size holds from here on, so productLogo() and setBytes() can scale to label.size()
    // before the form is laid out.
    labelOf(*this).setFixedSize(width, height);
    labelOf(*this).setAlignment(Qt::AlignCenter);
}

Picture& Picture::productLogo() {
    QLabel& label = labelOf(*this);
    label.setPixmap(renderDrawing(":/pictures/logo.svg", label.size(), label.devicePixelRatioF()));
    return *this;
}

void Picture::setBytes(std::string_view bytes) {
    QLabel& label = labelOf(*this);
    QPixmap picture;
    if (!isPicture(bytes) || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                   static_cast<uint>(bytes.size()))) {
        // Removes the picture shown before, which would otherwise stay.
        label.clear();
        return;
    }
    // A 400 by 300 picture in a 100 by 100 label becomes 100 by 75; a smaller one is enlarged.
    label.setPixmap(picture.scaled(label.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool isPicture(std::string_view bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // A file can begin as a picture does and still be none, so the whole of it is read.
    return !bytes.empty() && !QImageReader(&buffer).read().isNull();
}

ProgressBar::ProgressBar(Form& form, std::string_view name) : Control(form, name, new QProgressBar) {
    static_cast<QProgressBar&>(*widget()).setRange(0, 100);
}

void ProgressBar::setPercent(int percent) {
    auto& bar = static_cast<QProgressBar&>(*widget());
    // QProgressBar ignores a value outside its range, so 130 would leave the bar where it was;
    // clamped, it shows 100.
    bar.setValue(std::clamp(percent, 0, 100));
    if (bar.isVisible())
        bar.repaint();
}

} // namespace korlith::forms
