/*
 * Takes the user through the unknown words of a text in a dialog. checkSpelling opens the word
 * lists and looks for the first unknown word, and only if there is one does SpellingForm appear.
 * Change and Ignore act on the proofreader and then move on through goOn, which closes the form
 * when no unknown word is left. Corrections go into the proofreader's own copy, which replaces the
 * caller's text only after a run to the end, so Cancel drops them all.
 */
#include "platform/spell/spell_check.h"

#include "platform/forms/forms.h"
#include "platform/forms/qt/strings.h"
#include "platform/spell/proofreader.h"

#include <QListWidget>

namespace korlith::spell {
namespace {

using namespace forms;

constexpr int longestReplacement = 60;
constexpr int boxCharacters = 32;
constexpr int contextCharacters = 60;
constexpr int noticeSeconds = 2;

/// The words on offer. Choosing one puts it into `box`; a double click or Enter also runs `onTake`.
class SuggestionList : public Control {
public:
    SuggestionList(Form& form, TextBox& box, Handler onTake) : Control(form, "Suggestions", new QListWidget) {
        // The handler keeps a reference to `box`, so the box must be there whenever the selection
        // changes.
        QObject::connect(&list(), &QListWidget::currentTextChanged,
                         [&box](const QString& word) { box.setText(fromQt(word)); });
        QObject::connect(&list(), &QListWidget::itemActivated, [&form, onTake] { form.handle(onTake); });
    }
    // Tearing the list down can change its current item, and that signal would still write to
    // `box`, which may be gone by then.
    ~SuggestionList() override { list().blockSignals(true); }

    void offer(const std::vector<std::string>& words) {
        list().clear();
        for (const std::string& word : words)
            list().addItem(toQt(word));
        // Selecting the first row sends the signal that puts the likeliest word into the box.
        // Without words there is no row to select.
        list().setCurrentRow(0);
    }

private:
    QListWidget& list() const { return static_cast<QListWidget&>(*widget()); }
};

/// Puts the unknown words of a text to the user one by one.
class SpellingForm : public Form {
public:
    /// The reader stands on the first of them.
    SpellingForm(Desktop& desktop, const std::string& caption, Proofreader& reader)
        : Form(desktop, "SPELLCHECK", caption), reader_(reader) {
        setContent(column({context_, row({fields({{"Not in Dictionary", word_},
                                                  {"Change &To", changeTo_},
                                                  {"&Suggestions", suggestions_}}),
                                          column({change_, ignore_, stretch(), cancel_})})}));
        showWord();
    }

    bool ranToEnd() const { return ranToEnd_; }

private:
    void comeIntoView() override { changeTo_.focus(); }

    void showWord() {
        const std::vector<std::string> suggestions = reader_.suggestions();
        context_.setText(reader_.context());
        word_.setText(reader_.word());
        suggestions_.offer(suggestions);
        // This comes after offer, which changes the same box through the list's signals. Without
        // suggestions the user starts from the unknown word itself.
        changeTo_.setText(suggestions.empty() ? reader_.word() : suggestions.front());
    }

    void change() {
        // An empty replacement would delete the word from the text.
        if (changeTo_.text().empty())
            throw Refusal("Type or choose the word to change it to.", "Problem", "ChangeTo");
        reader_.change(changeTo_.text());
        goOn();
    }

    void ignore() {
        reader_.ignore();
        goOn();
    }

    void goOn() {
        // Only this line sets ranToEnd_, so a form closed by Cancel leaves it false.
        ranToEnd_ = !reader_.findNext();
        if (ranToEnd_)
            close();
        else
            showWord();
    }

    Proofreader& reader_;
    bool ranToEnd_ = false;

    Label& context_ = label("Context").wrapped(contextCharacters);
    Label& word_ = label("Word").bold();
    // Must be declared before suggestions_, which takes it as an argument, since members are
    // initialised in the order of their declaration.
    TextBox& changeTo_ = textBox("ChangeTo", longestReplacement).shown(boxCharacters);
    SuggestionList& suggestions_ = add<SuggestionList>(changeTo_, [this] { change(); });
    Button& change_ = button("Change", "&Change", [this] { change(); });
    Button& ignore_ = button("Ignore", "&Ignore", [this] { ignore(); });
    Button& cancel_ = button("Cancel", "Cancel", [this] { close(); }).cancels();
};

} // namespace

bool checkSpelling(Desktop& desktop, table::Engine& engine, const std::string& folder, std::string& text,
                   const std::string& caption) {
    // The optional lets the lists be built inside the attempt and outlive it; the reader below
    // keeps a reference to them.
    std::optional<WordLists> words;
    if (!attempt([&] { words.emplace(engine, folder); })) {
        desktop.tell("Unable to open the word lists WORDS1 to WORDS3 in:\n\n" + folder, "Problem");
        return false;
    }

    Proofreader reader(*words, text);
    // This call also puts the reader on the first unknown word, which the form needs when it is
    // constructed.
    if (!reader.findNext()) {
        desktop.passingNotice("No spelling mistakes found", noticeSeconds);
        return true;
    }
    SpellingForm form(desktop, caption, reader);
    form.run();
    if (form.ranToEnd())
        text = reader.text();
    return form.ranToEnd();
}

} // namespace korlith::spell
