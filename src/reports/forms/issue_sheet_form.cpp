/*
 * Runs the screen on which document issue sheets are set up, previewed and printed. The
 * constructor creates the controls, links those that depend on each other and fills them through
 * show(); options() reads them back into the same structure. Both output buttons lead to build(),
 * which checks the originator and hands the sheet printing a set of callbacks for its progress and
 * its questions. The originator is also kept in the session's task, both when options are shown
 * and when the user leaves its box.
 */
#include "reports/forms/issue_sheet_form.h"

#include "core/forms/choices.h"
#include "core/work_tables.h"
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/forms/drawing.h"
#include "reports/forms/page_wize_form.h"
#include "reports/forms/sheet_selection_form.h"
#include "reports/issue_sheet_dates.h"

namespace korlith::reports {
namespace {

/// A number of up to 3 digits typed in a box; none when it is empty.
std::optional<int> typedNumber(const forms::TextBox& box, std::string_view name) {
    const std::string text = trim(box.text());
    // An empty box must stay distinct from 0: for the continuation number, blank asks for the
    // latest sheet and 0 for the first.
    if (text.empty())
        return std::nullopt;
    // Signs, decimal points and spaces between digits are refused along with letters: "12" gives
    // 12, while "-1" and "1 2" do not pass. The boxes take 3 characters, so the value stays at 999
    // or below and fits an int.
    if (text.find_first_not_of("0123456789") != std::string::npos)
        throw Refusal("Please type a whole number, or leave the box empty", "Problem", std::string(name));
    return static_cast<int>(leadingNumber(text));
}

} // namespace

// Draws a thumbnail of the page: a frame, a heading band, one line for each issue column and, when
// the page is divided, a red line across it. The result is the bytes of a PNG.
std::string sheetPicture(int noDocuments, int noColumns, bool divided) {
    constexpr forms::Colour white{255, 255, 255}, grey{96, 96, 96}, blue{31, 78, 121}, red{200, 0, 0};
    forms::Drawing sheet(64, 88, white);
    sheet.outline(0, 0, 63, 87, grey);
    // A line before each issue column: 20 columns draw five more than 15.
    const int left = 22, top = 10, bottom = 86;
    for (int column = 0; column < noColumns; ++column) {
        // Multiplying before dividing spreads the rounding over the width. With 15 columns the
        // last line falls at 22 + 41 * 14 / 15 = 60; rounding 41 / 15 down to 2 first would put it
        // at 50 and leave a wide gap on the right. With no columns the loop never runs, so nothing
        // is divided by zero.
        const int x = left + (63 - left) * column / noColumns;
        sheet.line(x, top, x, bottom, blue);
    }
    sheet.fill(1, 1, 62, top - 1, blue);
    if (divided) {
        // The line moves down in proportion to the documents allowed for: 0 would put it at 10,
        // just under the heading, and maxLines at 86, the bottom. A number above maxLines would
        // fall outside the page.
        const int y = top + (bottom - top) * noDocuments / maxLines;
        sheet.line(1, y, 62, y, red, 2);
    }
    return sheet.png();
}

// The handlers are attached before the first values are shown. show() ends by calling the enabling
// steps itself, so the state of the dependent controls does not rest on a handler having run.
IssueSheetForm::IssueSheetForm(Session& session)
    : Form(session.desktop, "DOCUMATRIX", "Document Issue Sheet"), session_(session),
      madeBy_(comboBox("MADEBY", 8)), noDocuments_(numberBox("NO_DOCUMENTS", leastDocuments, mostDocuments)),
      drgReseOut_(comboBox("DRGRESEOUT", 2)),
      noColumns_(optionGroup("NO_COLUMNS", {"15 ", "20"}, forms::Direction::Across)),
      pageWize_(checkBox("PAGEWIZE", "Use 'PageWize' to Minimize No. Pages")),
      abbrevCopies_(checkBox("ABBREV_COPIES", "Abbreviate Issue Type to Numbers")),
      summarizeCols_(checkBox("SUMMARIZECOLS", "Summarize Issue Columns")),
      listRecentRecipients_(checkBox("LISTRECENTRECIPIENTS", "List only Recipients Sent Documents Recently")),
      hidePrevIssues_(checkBox("HIDEPREVISSUES", "Remove 'Previous Issues' Column")),
      issuDate_(dateBox("ISSUDATE")), issuedTo_(comboBox("ISSUEDTO", 8)), sentDate_(dateBox("SENTDATE")),
      recipsAtEnd_(checkBox("RECIPSATEND", "List all recipients at the end of the Issue Sheet")),
      ignoreUndistributed_(checkBox("IGNOREUNDISTRIBUTED", "Ignore 'Undistributed' Documents")),
      continuationLayout_(checkBox("CONTINUATIONLAYOUT", "Use 'Continuation Sheet' Layout")),
      ignoreBlanks_(checkBox("IGNOREBLANKS", "Ignore Sheets with No Dist.")),
      minimiseWaste_(checkBox("MINIMISEWASTE", "Remove Irrelevant Sheets")),
      continuationNo_(textBox("CONTINUATION_NO", 3)),
      continuationLabel_(label("ContinuationLabel", "Print C. Sht No. (blank for latest, 0 for first):")),
      printFrom_(textBox("PRINTFROM", 3)), printTo_(textBox("PRINTTO", 3)), progress_(group("Progress")),
      documents_(numberBox("NoDocuments", 0, 999999).plain()),
      recipients_(numberBox("NoRecipients", 0, 999999).plain()),
      pages_(numberBox("NoPages", 0, 999999).plain()), page_(numberBox("WorkingOnPage", 0, 999999).plain()),
      sheetPicture_(add<forms::Picture>("SheetPicture", 64, 88)) {
    const Database& db = session.db();
    // Written when the box is left, in capitals and padded to the width of NAMEREF, so the task
    // holds the reference at full width and not as typed.
    madeBy_.selectOnEntry().onLeave(
        [this] { session_.task.madeBy = POPNM::NAMEREF.padded(upper(madeBy_.text())); });
    issuedTo_.selectOnEntry();
    drgReseOut_.setChoices(codeChoices(db, CodeList::Reasons));
    continuationLabel_.leadsTo(continuationNo_);
    // These boxes only display the progress of a build, so the user cannot type in them.
    for (forms::Control* control : {&documents_, &recipients_, &pages_, &page_})
        control->setEnabled(false);
    progress_.holding(forms::fields({{"No. Documents", documents_},
                                     {"No. Recipients", recipients_},
                                     {"No. Pages", pages_},
                                     {"Working on Page", page_}}));

    // The six buttons that fill a date box with a period.
    const auto periodButtons = [this](forms::DateBox& box, const std::string& prefix) {
        // Turns a function from today to the start of a period into a button action. Today is read
        // at the click, so a form left open overnight still fills in the right period. The box is
        // held by reference, which works because it is a control of this form and not a local.
        const auto filler = [this, &box](Date (*period)(Date)) {
            return [this, &box, period] { box.setDate(period(session_.clock.today())); };
        };
        // An empty date means no lower limit, the same value the constructor uses below to cover
        // every issue.
        const Date none;
        return forms::row({
            button(prefix + "ThisWeek", "This Week", filler(&prevMonday)),
            button(prefix + "LastWeek", "Last Week", filler(&lastMonday)),
            button(prefix + "ThisMonth", "This Month", filler(&prevMonth)),
            button(prefix + "LastMonth", "Last Month", filler(&lastMonth)),
            button(prefix + "AnyTime", "At Any Time", [&box, none] { box.setDate(none); }),
            button(prefix + "Today", "Today", [this, &box] { box.setDate(session_.clock.today()); }),
        });
    };
    // The prefix keeps the names of the two sets apart: IssuedThisWeek fills one date box and
    // SentThisWeek the other.
    const forms::Item issuedButtons = periodButtons(issuDate_, "Issued");
    const forms::Item sentButtons = periodButtons(sentDate_, "Sent");
    forms::Button& preview = pictureButton("Preview", forms::Icon::Preview, "Preview the issue sheets",
                                           [this] { build(SheetOutput::Preview); });
    forms::Button& print = pictureButton("Print", forms::Icon::Print, "Print the issue sheets",
                                         [this] { build(SheetOutput::Print); });
    forms::Button& quit = quitButton();

    noDocuments_.onChange([this] { showSheetPicture(); });
    noColumns_.onChange([this] { showSheetPicture(); });
    recipsAtEnd_.onChange([this] { chooseRecipsAtEnd(); });
    ignoreBlanks_.onChange([this] {
        // Ticking IGNOREBLANKS ticks this box too, as a starting choice the user may then clear;
        // clearing it takes this tick away. The step after it enables or disables the box to
        // match.
        minimiseWaste_.setChecked(ignoreBlanks_.checked());
        chooseIgnoreBlanks();
    });
    continuationLayout_.onChange([this] {
        // The number and its label are usable only while the continuation layout is chosen; show()
        // applies the same rule to the options it is given.
        continuationNo_.setEnabled(continuationLayout_.checked());
        continuationLabel_.setEnabled(continuationLayout_.checked());
    });

    setContent(forms::column({
        forms::heading("Document Issue Sheet"),
        forms::row({
            forms::column({
                forms::framed("Document Originator", forms::fields({{"Working On :", madeBy_}})),
                forms::framed(
                    "Page Layout",
                    forms::column(
                        {forms::fields({{"No. of documents to allow for on each page:", noDocuments_},
                                        {"No. of Issue Columns", noColumns_}}),
                         pageWize_, abbrevCopies_, summarizeCols_, listRecentRecipients_, hidePrevIssues_})),
                forms::framed(
                    "Layout Options:",
                    forms::column({recipsAtEnd_, ignoreUndistributed_, continuationLayout_,
                                   forms::row({continuationLabel_, continuationNo_, forms::stretch()}),
                                   ignoreBlanks_, minimiseWaste_})),
            }),
            forms::column({
                forms::framed(
                    "Exclude details of Issues for",
                    forms::row({drgReseOut_, forms::text("(e.g. 'File' or 'Internal')"), forms::stretch()})),
                forms::framed("Include on Document Issue Sheet only those documents issued since:",
                              forms::column({forms::row({issuDate_, forms::stretch()}), issuedButtons})),
                forms::framed("Create an additional Document Issue Sheet and address to:",
                              forms::row({issuedTo_, forms::stretch()})),
                forms::framed(
                    "Create a separate Issue Sheet for each recipient sent documents since:",
                    forms::column({forms::row({sentDate_, forms::text("(if not done automatically)"),
                                               forms::stretch()}),
                                   sentButtons})),
                forms::framed("Range of Sheets to Print",
                              forms::row({forms::text("From:"), printFrom_, forms::text("To:"), printTo_,
                                          forms::stretch()})),
                forms::row({sheetPicture_, progress_, forms::stretch()}),
            }),
        }),
        forms::row({preview, print, forms::stretch(), quit}),
    }));

    // The first company, then the saved options; on the way back from an issue run, the run's own.
    const std::vector<forms::Choice> companies = companyChoices(db);
    madeBy_.setChoices(companies);
    issuedTo_.setChoices(companies);
    IssueSheetOptions saved = loadIssueSheetOptions(db, session.project.dateOrder);
    // With no companies, front() would have nothing to return, so the originator stays blank and
    // build() refuses until one is given.
    saved.madeBy = companies.empty() ? std::string() : companies.front().value;
    // On return from an issue run, the sent date of that run asks for a separate sheet for each
    // recipient sent documents since then. This has to come before show(), which puts the values
    // into the controls.
    if (session.task.autoAction == "DOCUMATRIX") {
        saved.madeBy = session.task.autoMadeBy;
        saved.sentDate = session.task.autoIssuDate;
        // The sheet then covers every issue of the originator's documents.
        saved.issuDate = {};
    }
    show(saved);
    showProgress(false);
    madeBy_.focus();
}

void IssueSheetForm::show(const IssueSheetOptions& options) {
    madeBy_.setText(trimRight(options.madeBy));
    // The task is set here as well, since the box may be filled without the user ever entering and
    // leaving it.
    session_.task.madeBy = POPNM::NAMEREF.padded(options.madeBy);
    noDocuments_.setValue(options.noDocuments);
    drgReseOut_.setText(trimRight(options.drgReseOut));
    // The option group counts its buttons from 1: 1 is 15 columns and 2 is 20. Any saved number
    // other than 20 is shown as 15, and options() maps the buttons back in the same way.
    noColumns_.setValue(options.noColumns == 20 ? 2 : 1);
    pageWize_.setChecked(options.pageWize);
    abbrevCopies_.setChecked(options.abbrevCopies);
    summarizeCols_.setChecked(options.summarizeCols);
    listRecentRecipients_.setChecked(options.listRecentRecipients);
    hidePrevIssues_.setChecked(options.hidePrevIssues);
    issuDate_.setDate(options.issuDate);
    issuedTo_.setText(trimRight(options.issuedTo));
    sentDate_.setDate(options.sentDate);
    recipsAtEnd_.setChecked(options.recipsAtEnd);
    ignoreUndistributed_.setChecked(options.ignoreUndistributed);
    continuationLayout_.setChecked(options.continuationLayout);
    ignoreBlanks_.setChecked(options.ignoreBlanks);
    // Comes after IGNOREBLANKS, whose change handler writes to this box, so that the saved choice
    // is the last one written.
    minimiseWaste_.setChecked(options.minimiseWaste);
    // The continuation number and the print range are not taken from the options: they start
    // empty, which options() reads as no number given.
    continuationNo_.setText("");
    printFrom_.setText("");
    printTo_.setText("");
    continuationNo_.setEnabled(options.continuationLayout);
    continuationLabel_.setEnabled(options.continuationLayout);
    // These two steps read the boxes, so they come after all of them are set. They clear a saved
    // MINIMISEWASTE that stands without IGNOREBLANKS, and draw the picture from the final numbers.
    chooseIgnoreBlanks();
    chooseRecipsAtEnd();
}

// Reads the controls without changing them. It throws a Refusal naming the box when one of the
// three typed numbers is not made of digits.
IssueSheetOptions IssueSheetForm::options() const {
    IssueSheetOptions options;
    // A blank box gives an empty string, not a blank reference; anything else is put in capitals
    // first, so typing in lower case makes no difference. The reason code and the extra addressee
    // follow the same pattern.
    options.madeBy = isBlank(madeBy_.text()) ? std::string() : companyRef(upper(madeBy_.text()));
    options.noDocuments = noDocuments_.value();
    options.noColumns = noColumns_.value() == 2 ? 20 : 15;
    options.drgReseOut = isBlank(drgReseOut_.text()) ? std::string() : paddedCode(upper(drgReseOut_.text()));
    options.issuDate = issuDate_.date();
    options.sentDate = sentDate_.date();
    options.issuedTo = isBlank(issuedTo_.text()) ? std::string() : companyRef(upper(issuedTo_.text()));
    options.pageWize = pageWize_.checked();
    options.abbrevCopies = abbrevCopies_.checked();
    options.summarizeCols = summarizeCols_.checked();
    options.listRecentRecipients = listRecentRecipients_.checked();
    options.hidePrevIssues = hidePrevIssues_.checked();
    options.recipsAtEnd = recipsAtEnd_.checked();
    options.ignoreUndistributed = ignoreUndistributed_.checked();
    options.continuationLayout = continuationLayout_.checked();
    options.ignoreBlanks = ignoreBlanks_.checked();
    // Counts only together with IGNOREBLANKS, the rule chooseIgnoreBlanks() keeps on the screen,
    // so the options hold to it whatever the box shows.
    options.minimiseWaste = ignoreBlanks_.checked() && minimiseWaste_.checked();
    options.continuationNo = typedNumber(continuationNo_, "CONTINUATION_NO");
    options.printFrom = typedNumber(printFrom_, "PRINTFROM");
    options.printTo = typedNumber(printTo_, "PRINTTO");
    return options;
}

void IssueSheetForm::chooseIgnoreBlanks() {
    minimiseWaste_.setEnabled(ignoreBlanks_.checked());
    if (!ignoreBlanks_.checked())
        minimiseWaste_.setChecked(false);
}

// Disabling leaves the values in place: options() still returns the number of documents and the
// PageWize choice while the recipients are listed at the end. Clearing the check makes them
// editable again as they were.
void IssueSheetForm::chooseRecipsAtEnd() {
    noDocuments_.setEnabled(!recipsAtEnd_.checked());
    pageWize_.setEnabled(!recipsAtEnd_.checked());
    showSheetPicture();
}

void IssueSheetForm::showSheetPicture() {
    // The page is drawn as divided only when the recipients are not all moved to the end. The
    // column count is read from the button number as in options().
    sheetPicture_.setBytes(
        sheetPicture(noDocuments_.value(), noColumns_.value() == 2 ? 20 : 15, !recipsAtEnd_.checked()));
}

void IssueSheetForm::showProgress(bool shown) {
    progress_.setVisible(shown);
    // The counts go back to zero only when the group appears, so a new build does not open with
    // the figures of the last one.
    if (shown)
        for (forms::NumberBox* box : {&documents_, &recipients_, &pages_, &page_})
            box->setValue(0);
}

void IssueSheetForm::build(SheetOutput output) {
    // Read before anything is shown or stored: a refused number leaves the progress hidden and the
    // task as it was.
    const IssueSheetOptions options = this->options();
    if (isBlank(options.madeBy))
        throw Refusal("You must select a document originator", "Problem", "MADEBY");
    showProgress(true);
    forms::Desktop& desktop = session_.desktop;
    PrintQuestions questions;
    questions.build.progress = [this](int documents, int recipients, int pages, int page) {
        documents_.setValue(documents);
        recipients_.setValue(recipients);
        pages_.setValue(pages);
        page_.setValue(page);
    };
    // Yes stands for the single page with all recipients at the bottom, No for two pages.
    questions.build.singlePage = [&desktop] {
        return desktop.askYesNo(
            "This Document Issue Sheet would fit on a single page,\rWITH ALL THE RECIPIENTS AT "
            "THE BOTTOM.\r\rDO YOU WANT " +
                std::string(systemName) +
                " to make a single page Document Issue Sheet\rINSTEAD OF TWO PAGES WITH THE "
                "RECIPIENTS LISTED ON A SEPARATE SHEET?",
            "Could Use Less Paper");
    };
    // Using the suggestion changes the sheet in place before the callback returns. Every answer
    // but Cancel returns true, including one that leaves the sheet as it is.
    questions.build.pageWize = [&desktop](Sheet& sheet, const PageWizeSuggestion& suggestion) {
        PageWizeForm form(desktop, sheet.noDocuments, sheet.noPages, suggestion);
        form.run();
        if (form.answer() == PageWizeForm::Answer::UsePageWize)
            useSuggestion(sheet, suggestion);
        return form.answer() != PageWizeForm::Answer::Cancel;
    };
    // The opening shared by two messages: the warning, which only tells the user, and the reprint
    // question, whose answer goes back to the printing.
    const auto sameDay = [](int previous) {
        return "The last issue on the previous continuation sheet (No. " + std::to_string(previous) + ")" +
               " IS FOR THE SAME DAY AS THE FIRST ONE ON THIS SHEET.\r\r";
    };
    questions.build.continuationWarning = [&desktop, sameDay](int previous) {
        desktop.tell(sameDay(previous) +
                         "YOU SHOULD PROBABLY REPRINT THE PREVIOUS ONE TO PROVIDE A COMPLETE PICTURE "
                         "FOR ANY RECIPIENTS.",
                     "Warning");
    };
    questions.chooseCopies = [this](const std::vector<std::string>& offered) {
        // The group is hidden before the user picks the sheets. The call after printSheets() is
        // still needed for a run that never asks this question.
        showProgress(false);
        SheetSelectionForm form(session_, offered);
        form.run();
        return form.chosen();
    };
    questions.reprintPrevious = [&desktop, sameDay](int previous) {
        return desktop.askYesNo(sameDay(previous) +
                                    "DO YOU WANT TO REPRINT THE PREVIOUS ONE TO PROVIDE A COMPLETE "
                                    "PICTURE FOR ANY RECIPIENTS.",
                                "Reprint Previous Continuation Sheet");
    };
    session_.task.issuDate = options.issuDate;
    std::optional<int> reprint;
    try {
        // On failure the progress is hidden first, then the same exception goes on to the caller
        // with its type and message unchanged.
        reprint = printSheets(session_, options, output, questions);
    } catch (...) {
        showProgress(false);
        throw;
    }
    showProgress(false);
    // A number returned is only put in the box, not printed: 7 is padded to 3 characters, and
    // typedNumber() reads it back as 7 when the user next chooses Preview or Print.
    if (reprint) {
        continuationNo_.setText(padLeft(*reprint, 3));
        continuationNo_.focus();
    }
}

} // namespace korlith::reports
