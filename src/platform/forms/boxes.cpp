/*
 * Wraps Qt entry widgets as controls whose edits by the user run onChange_ through the form.
 * Values set by the program do not run it: the line edits are wired to textEdited, which setText
 * does not send, while the spinner and the text area have their signals blocked during an update.
 * The text or number itself is kept in the widget, which each constructor creates with the very
 * type that the later casts rely on.
 */
#include "platform/forms/boxes.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/line_edit.h"
#include "platform/forms/qt/strings.h"
#include "platform/forms/qt/widgets.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>

namespace korlith::forms {
namespace {

/// A text box shows no more than this many characters unless it is asked to.
constexpr int widestShown = 50;
constexpr int dateCharacters = 10;

// The cast is unchecked, so this serves only controls built around a LineEdit, here TextBox and
// DateBox. A ComboBox's widget is the combo, and its line has to be fetched from there.
LineEdit& lineOf(const Control& control) {
    return static_cast<LineEdit&>(*control.widget());
}

} // namespace

TextBox::TextBox(Form& form, std::string_view name, int width) : Input(form, name, new LineEdit(form)) {
    LineEdit& line = lineOf(*this);
    // Qt also cuts a longer text passed to setText to this length. A width of 80 thus holds 80
    // characters, of which 50 are shown until shown() asks for more.
    line.setMaxLength(width);
    line.showCharacters(std::min(width, widestShown));
    QObject::connect(&line, &QLineEdit::textEdited, &line, [this] { this->form().handle(onChange_); });
}

TextBox& TextBox::upperCase() {
    lineOf(*this).upperCase = true;
    return *this;
}

TextBox& TextBox::password() {
    LineEdit& line = lineOf(*this);
    line.setEchoMode(QLineEdit::Password);
    // 42 is the character code of the star, which replaces the style's own password sign.
    line.setStyleSheet("lineedit-password-character: 42;");
    return *this;
}

TextBox& TextBox::readOnly() {
    lineOf(*this).setReadOnly(true);
    return *this;
}

TextBox& TextBox::bold() {
    LineEdit& line = lineOf(*this);
    // Starting from the line's present font lets bold() and italic() be combined in either order.
    QFont font = line.font();
    font.setBold(true);
    line.setFont(font);
    return *this;
}

TextBox& TextBox::italic() {
    LineEdit& line = lineOf(*this);
    QFont font = line.font();
    font.setItalic(true);
    line.setFont(font);
    return *this;
}

TextBox& TextBox::coloured(Colour colour) {
    LineEdit& line = lineOf(*this);
    QPalette palette = line.palette();
    // A palette holds a colour for each state of a widget; without the Disabled entry the letters
    // would turn to the style's grey when the box is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, QColor(colour.red, colour.green, colour.blue));
    line.setPalette(palette);
    return *this;
}

TextBox& TextBox::shown(int characters) {
    lineOf(*this).showCharacters(characters);
    return *this;
}

TextBox& TextBox::selectOnEntry() {
    lineOf(*this).selectsOnEntry = true;
    return *this;
}

std::string TextBox::text() const {
    return trimRight(fromQt(lineOf(*this).text()));
}

void TextBox::setText(std::string_view text) {
    LineEdit& line = lineOf(*this);
    line.setText(toQt(trimRight(text)));
    // A value longer than its box is read from its start; the box being typed in keeps its cursor at the end.
    if (!line.hasFocus())
        line.setCursorPosition(0);
}

void TextBox::selectAll() {
    lineOf(*this).selectAll();
}

void TextBox::cursorToStart() {
    lineOf(*this).setCursorPosition(0);
}

void TextBox::cursorToEnd() {
    lineOf(*this).end(false);
}

void TextBox::checkSpelling(const std::string& caption) {
    lineOf(*this).checkSpelling(caption);
}

DateBox::DateBox(Form& form, std::string_view name) : Input(form, name, new LineEdit(form)) {
    LineEdit& line = lineOf(*this);
    line.holdsText = false;
    line.holdsDate = true;
    line.setMaxLength(dateCharacters);
    // Filters single characters only: digits, "/", ".", "-" and blanks. Whether they make up a
    // date is decided in leave(), since a half-typed date has to be let through.
    line.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9/.\\- ]*"), &line));
    line.showCharacters(dateCharacters - 1);
    QObject::connect(&line, &QLineEdit::textEdited, &line, [this] { this->form().handle(onChange_); });
}

// Impossible text gives an empty date just as an empty box does; leave() tells the two apart by
// looking at the text as well.
Date DateBox::date() const {
    return Date::fromText(fromQt(lineOf(*this).text()), form().desktop().dateOrder);
}

void DateBox::setDate(Date date) {
    lineOf(*this).setText(date.empty() ? QString() : toQt(date.text(form().desktop().dateOrder)));
}

void DateBox::leave() {
    const std::string text = trim(fromQt(lineOf(*this).text()));
    const Date typed = Date::fromText(text, form().desktop().dateOrder);
    // Thrown before the box is rewritten, so the mistyped text stays there to be corrected. Text
    // of blanks alone counts as empty and passes.
    if (!text.empty() && typed.empty())
        throw Refusal("Invalid Date", "Problem");
    // Rewrites what was typed in the desktop's date order, so the user sees how it was understood.
    setDate(typed);
    Control::leave();
}

NumberBox::NumberBox(Form& form, std::string_view name, int least, int most)
    : Input(form, name, new SpinWidget(form)) {
    auto& spin = static_cast<SpinWidget&>(*widget());
    // Set before the signal is connected: a least value above 0 moves the spinner's value at once,
    // which would otherwise run the handler during construction.
    spin.setRange(least, most);
    // The longer of the two limits counts, sign included: for -5 to 100 that is 3 characters, and
    // the width below leaves room for one more.
    const int digits = static_cast<int>(std::max(std::to_string(least).size(), std::to_string(most).size()));
    spin.setMinimumWidth(spin.fontMetrics().horizontalAdvance(QString(digits + 1, '0')) + 40);
    QObject::connect(&spin, &QSpinBox::valueChanged, &spin, [this] { this->form().handle(onChange_); });
}

NumberBox& NumberBox::plain() {
    static_cast<QSpinBox&>(*widget()).setButtonSymbols(QAbstractSpinBox::NoButtons);
    return *this;
}

int NumberBox::value() const {
    return static_cast<QSpinBox&>(*widget()).value();
}

void NumberBox::setValue(int64_t value) {
    auto& spin = static_cast<QSpinBox&>(*widget());
    // Unlike textEdited, valueChanged is also sent for changes made by the program, by setRange as
    // well as by setValue.
    const QSignalBlocker quiet(spin);
    // The spinner holds an int, so 5,000,000,000 is shown as 2,147,483,647 instead of wrapping
    // round in the cast.
    const int shown = static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    // With a range of 1 to 99, a value of 120 makes it 1 to 120. The range stays widened for later
    // values and for typing.
    spin.setRange(std::min(spin.minimum(), shown), std::max(spin.maximum(), shown));
    spin.setValue(shown);
}

EditBox::EditBox(Form& form, std::string_view name, int columns, int lines)
    : Input(form, name, new TextArea(form)) {
    auto& area = static_cast<TextArea&>(*widget());
    const QFontMetrics metrics = area.fontMetrics();
    area.setMinimumSize(metrics.averageCharWidth() * columns + 24, metrics.lineSpacing() * lines + 12);
    QObject::connect(&area, &QPlainTextEdit::textChanged, &area, [this] { this->form().handle(onChange_); });
}

EditBox& EditBox::readOnly() {
    static_cast<TextArea&>(*widget()).setReadOnly(true);
    return *this;
}

EditBox& EditBox::fixedPitch() {
    widget()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return *this;
}

EditBox& EditBox::listing(int columns, int lines) {
    auto& area = static_cast<TextArea&>(*widget());
    // Has to come before the metrics are taken, or the box would be sized for the former font.
    fixedPitch();
    area.setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics = area.fontMetrics();
    area.setMinimumSize(metrics.horizontalAdvance(QString(columns, 'M')) + 24,
                        metrics.lineSpacing() * lines + 12);
    return *this;
}

std::string EditBox::text() const {
    // Qt parts lines with a single line feed, so CR LF is put back here; setText() does the
    // reverse.
    return replaceAll(fromQt(static_cast<TextArea&>(*widget()).toPlainText()), "\n", CRLF);
}

void EditBox::setText(std::string_view text) {
    auto& area = static_cast<TextArea&>(*widget());
    const QSignalBlocker quiet(area);
    area.setPlainText(toQt(join(splitLines(text), "\n")));
}

void EditBox::addLine(std::string_view line) {
    auto& area = static_cast<TextArea&>(*widget());
    // textChanged is sent for appended text too, so without this each added line would run
    // onChange_.
    const QSignalBlocker quiet(area);
    area.appendPlainText(toQt(line));
}

void EditBox::checkSpelling(const std::string& caption) {
    static_cast<TextArea&>(*widget()).checkSpelling(caption);
}

ComboBox::ComboBox(Form& form, std::string_view name, int width) : Input(form, name, new ComboWidget) {
    auto& combo = static_cast<ComboWidget&>(*widget());
    combo.setEditable(true);
    auto* line = new LineEdit(form);
    line->upperCase = true;
    // The combo takes ownership of the line and deletes the one that setEditable made. Limits and
    // completer are set afterwards, because they apply to the line in use.
    combo.setLineEdit(line);
    showFocus(combo, Qt::white);
    line->setMaxLength(width);
    // Qt gives an editable combo a completer of its own; without this, typing would be filled up
    // from the list. NoInsert likewise keeps typed values out of the list.
    combo.setCompleter(nullptr);
    combo.setInsertPolicy(QComboBox::NoInsert);
    // setChoices() casts the model and the view back to these types. The tree view is there to
    // show the description beside the value, as a plain list has one column.
    combo.setModel(new QStandardItemModel(0, 2, &combo));
    auto* view = new QTreeView;
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    combo.setView(view);
    combo.setMinimumWidth(combo.fontMetrics().horizontalAdvance(QString(std::max(width, 2), 'N')) + 40);
    QObject::connect(line, &QLineEdit::textEdited, &combo, [this] { this->form().handle(onChange_); });
    // A choice from the list sends no textEdited, so the change is reported here. onChoose_
    // follows only if handling the change answered true.
    QObject::connect(&combo, &QComboBox::activated, &combo, [this] {
        if (this->form().handle(onChange_))
            this->form().handle(onChoose_);
    });
}

ComboBox& ComboBox::onChoose(Handler handler) {
    onChoose_ = std::move(handler);
    return *this;
}

ComboBox& ComboBox::selectOnEntry() {
    static_cast<LineEdit&>(*static_cast<QComboBox&>(*widget()).lineEdit()).selectsOnEntry = true;
    return *this;
}

void ComboBox::setChoices(const std::vector<Choice>& choices) {
    auto& combo = static_cast<ComboWidget&>(*widget());
    const QSignalBlocker quiet(combo);
    // Emptying and refilling the model can change the text in the line, so it is saved here and
    // put back at the end, even if no new choice matches it.
    const QString kept = combo.currentText();
    auto& model = static_cast<QStandardItemModel&>(*combo.model());
    model.removeRows(0, model.rowCount());
    const bool more = std::any_of(choices.begin(), choices.end(),
                                  [](const Choice& choice) { return !choice.more.empty(); });
    // One choice with a `more` gives the whole list a third column; the others then get an empty
    // cell there.
    model.setColumnCount(more ? 3 : 2);
    for (const Choice& choice : choices) {
        QList<QStandardItem*> items{new QStandardItem(toQt(choice.value)),
                                    new QStandardItem(toQt(choice.description))};
        if (more)
            items.append(new QStandardItem(toQt(choice.more)));
        model.appendRow(items);
    }
    auto& view = static_cast<QTreeView&>(*combo.view());
    int width = 24;
    // Measured only after the rows are in, since the widths follow from the contents. Their sum
    // lets the open list be wider than the box.
    for (int column = 0; column < model.columnCount(); ++column) {
        view.resizeColumnToContents(column);
        width += view.columnWidth(column);
    }
    view.setMinimumWidth(width);
    combo.setEditText(kept);
}

std::string ComboBox::text() const {
    return trimRight(fromQt(static_cast<QComboBox&>(*widget()).currentText()));
}

void ComboBox::setText(std::string_view text) {
    auto& combo = static_cast<QComboBox&>(*widget());
    const QSignalBlocker quiet(combo);
    // Changes only the text; no row is looked up or selected, so a value missing from the list is
    // shown as well.
    combo.setEditText(toQt(trimRight(text)));
}

} // namespace korlith::forms
