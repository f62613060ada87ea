/*
 * Asks how to go on when ticked documents lack a distribution history, and explains the choices in
 * a second, tabbed form. `askDistributionOption` ties it to the session: `task.matrixOption`
 * carries the question in and is overwritten with the answer once the form has closed. The numbers
 * 1 to 3 run through everything here, as button captions, as positions in the texts and as the
 * answer handed back, so the options cannot be reordered in one place alone.
 */
#include "issue/forms/distribution_options_form.h"

#include "core/installation.h"
#include "platform/base/text.h"

namespace korlith::issue {

namespace {

constexpr forms::Colour blue{0, 0, 255};
// Both forms fold their long texts at this width.
constexpr int textWidth = 80;

const std::string name = systemName;

} // namespace

// When no document has a history, option 1 would leave nothing to distribute, so option 2 is
// suggested; otherwise it is option 1. With `allWithout` true, `suggested_` is 2, the second
// button and its text turn blue, and `buttons_[1]` gets the focus.
DistributionOptionsForm::DistributionOptionsForm(forms::Desktop& desktop, bool allWithout)
    : Form(desktop, "MATRIXOPTION", "Distribution Options"), suggested_(allWithout ? 2 : 1) {
    forms::Label& scanned =
        label("Scanned", name + " has scanned the recent distribution history of the documents" + CRLF +
                             "WHICH YOU ARE DISTRIBUTING.");
    forms::Label& without = label("Without", (allWithout ? "All of them have no distribution history for "
                                                         : "Some of them have no distribution history for ") +
                                                 name + " to work from.");
    if (allWithout)
        without.bold();
    // The position of a text decides its option: the loop below takes `texts[option - 1]`, so the
    // first one belongs to button 1. There must be as many texts as the loop has turns.
    const std::vector<std::string> texts{
        "Carry on and only distribute the ones which have information to work from (leaving the others in the "
        "'List of Documents Awaiting Distribution' where appropriate). THEN go back afterwards and distribute "
        "the others in batches. ",
        "Return to the 'List of Documents to be Distributed', automatically selecting only those which have no "
        "current distribution, and let me decide who they should be sent to (" +
            name + " will temporarily turn off the 'Matrix' approach).",
        "Cancel this distribution, and return to the 'List of Documents Being Distributed'.",
    };
    std::vector<std::vector<forms::Item>> options;
    for (int option = 1; option <= 3; ++option) {
        const std::string number = std::to_string(option);
        // `option` is captured by value, because the loop variable has gone by the time a button
        // is pressed. `this->button` is needed since the local `button` hides the method.
        forms::Button& button = this->button("Option" + number, number, [this, option] { choose(option); });
        forms::Label& text = label("OptionText" + number, texts[option - 1]).wrapped(textWidth);
        if (option == suggested_) {
            button.setCaptionColour(blue);
            text.bold().coloured(blue);
        }
        // Cancelling is tied to the third button, which agrees with the initial value 3 of
        // `answer_`: a form left without a choice also counts as cancelled.
        if (option == 3)
            button.cancels();
        // Kept so that `comeIntoView` can find the suggested button again; options count from 1
        // and the array from 0.
        buttons_[option - 1] = &button;
        options.push_back({button, text});
    }
    setContent(forms::column({
        scanned,
        without,
        forms::text("Those documents cannot be included automatically using the 'Matrix' approach."),
        forms::text("Please select an option from below:"),
        forms::aligned(options),
        forms::row({button("Explain", "Explain in more detail...",
                           [this] { MatrixHelpForm(this->desktop()).run(); }),
                    forms::stretch()}),
    }));
}

// `std::exchange` returns the old value of `shown_` while setting it, so the suggested button gets
// the focus the first time and a later return, for instance from the detailed explanation, leaves
// the focus alone.
void DistributionOptionsForm::comeIntoView() {
    if (!std::exchange(shown_, true))
        buttons_[suggested_ - 1]->focus();
}

// The answer has to be stored before closing, because the caller reads it as soon as `run`
// returns.
void DistributionOptionsForm::choose(int answer) {
    answer_ = answer;
    close();
}

MatrixHelpForm::MatrixHelpForm(forms::Desktop& desktop) : Form(desktop, "HELPMATRIX", "Matrix Distribution") {
    // Builds one page: a bold lead sentence, then the plain paragraphs, then a stretch that takes
    // up the remaining height. The page name makes the label's name distinct, so "Option1" gives
    // "Option1Lead".
    const auto lines = [this](std::string_view page, const std::string& bold,
                              const std::vector<std::string>& plain) {
        std::vector<forms::Item> items{label(std::string(page) + "Lead", bold).bold().wrapped(textWidth)};
        for (const std::string& text : plain)
            items.push_back(forms::paragraph(text, textWidth));
        items.push_back(forms::stretch());
        return forms::column(items);
    };
    // The pages follow the numbering of the buttons in `DistributionOptionsForm`. A change in what
    // an answer does has to be made in these texts as well as in the short ones there.
    forms::Pages& pages = this->pages("Options");
    pages.page(
        "Option 1",
        lines("Option1",
              "Option 1 suits best when the distribution of the documents without a history is unclear or "
              "complicated.",
              {"The selection is narrowed to the documents that have a distribution, and you go straight on "
               "to the issue details. Any recipient you add there is given all of those documents; you can "
               "then take documents off a recipient one by one.",
               "The documents without a history stay in the list of documents awaiting issue, to be issued "
               "later in batches grouped by their recipients. This makes more transmittals, but clearer "
               "ones."}));
    // Turning the matrix approach off is done by `IssueListForm::distribute`, which clears its
    // check box after this answer.
    pages.page(
        "Option 2",
        lines("Option2",
              "Option 2 is good when the documents without a history are alike and go to the same people.",
              {"The selection is narrowed to those documents, and the 'Matrix' approach is turned off for "
               "this distribution, so that you decide who they go to.",
               "You can print the list for someone else to decide, or split it into groups that are issued "
               "one after another."}));
    // The check box quoted in this page is the one on `IssueListForm`.
    pages.page(
        "Option 3",
        lines("Option3",
              "Option 3 is for when most of the documents go to the same people as the others, or when you "
              "are not sure what to do next.",
              {"You go back to the list with the selection unchanged. There you may give up for now, or "
               "untick the check box 'Use distribution history as a Matrix for individual documents:' and "
               "distribute the documents as a whole."}));
    // The local `close` hides the method, hence `this->close()` in the lambda.
    forms::Button& close = pictureButton("Close", forms::Icon::Close, "Close", [this] { this->close(); });
    close.cancels();
    setContent(forms::column({
        forms::paragraph(
            "With the 'Matrix' approach " + name +
                " examines the distribution history of each selected document. Whoever has had the "
                "specified revision (usually the current one), or the current or the previous "
                "revision, is issued the document automatically.",
            textWidth),
        forms::paragraph("This builds the distribution without a separate matrix having to be kept for every "
                         "document.",
                         textWidth),
        forms::paragraph("Newly registered documents have no distribution history, so " + name +
                             " cannot tell who should receive them.",
                         textWidth),
        forms::paragraph("That is why three options are offered:", textWidth),
        pages,
        forms::row({forms::stretch(), close}),
    }));
}

// A value of 2 on entry means that no ticked document has a history; any other value is treated as
// some of them. On return the same field holds the answer, 1 to 3, so the question can no longer
// be read from it.
int askDistributionOption(Session& session) {
    DistributionOptionsForm form(session.desktop, session.task.matrixOption == 2);
    form.run();
    session.task.matrixOption = form.answer();
    return form.answer();
}

} // namespace korlith::issue
