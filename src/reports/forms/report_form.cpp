/*
 * Builds a report's criteria screen from a description and runs the report from what the user
 * enters. The constructor makes the controls the description asks for and leaves the pointers to
 * the others null, which is what the later methods test before using an optional control. An
 * output button gathers the controls into a run and hands it to the description's require, extract
 * and output functions, in that order. The originator last worked on is shared with the rest of
 * the session through its task.
 */
#include "reports/forms/report_form.h"

#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "register/forms/document_picker_form.h"

namespace korlith::reports {
namespace {

// The value of the third option, "Regardless of whether a status has been returned", which stands
// for no status test.
constexpr int allOptions = 3;

std::string padded(const forms::ComboBox& box) {
    return companyRef(upper(trim(box.text())));
}

} // namespace

// Start values are set before most of the change handlers are attached, and the layout is put
// together once all the controls exist. The two show methods then run at the end to bring the
// enabled states into line with those values.
ReportForm::ReportForm(Session& session, const ReportScreen& screen)
    : Form(session.desktop, screen.name, screen.caption), session_(session), screen_(screen),
      madeBy_(comboBox("MadeBy", 8)), clientDrg_(textBox("ClientDrg", 30)),
      toMadeBy_(comboBox("ToMadeby", 8)), toClientDrg_(textBox("ToClientDrg", 30)), message_(messageLine()) {
    const Database& db = session.db();
    const FrameParts& parts = screen.parts;
    if (screen.company)
        company_ = &comboBox(screen.company->name, 8).selectOnEntry();
    if (parts.received) {
        dateRecd_ = &dateBox("DateRecd");
        toDateRecd_ = &dateBox("ToDateRecd");
    }
    if (parts.issued) {
        issuDate_ = &dateBox("IssuDate");
        toIssuDate_ = &dateBox("ToIssuDate");
    }
    if (parts.reasonIn) {
        drgRese_ = &comboBox("DRGRESE", 2).selectOnEntry();
        drgRese_->setChoices(codeChoices(db, CodeList::Reasons));
    }
    if (parts.reasonOut) {
        drgReseOut_ = &comboBox("DRGRESEOUT", 2).selectOnEntry();
        drgReseOut_->setChoices(codeChoices(db, CodeList::Reasons));
        issuOptn_ = &optionGroup("IssuOptn", {"&Documents which have been returned with a status",
                                              "Documents which have &not been returned",
                                              "&Regardless of whether a status has been returned"});
        issuOptn_->setValue(allOptions);
        drgReseOut_->onLeave([this] { showStatusOptions(); });
        // The choice is copied to the session's task as well, and the status box is enabled or
        // disabled to suit it.
        issuOptn_->onChange([this] {
            session_.task.option = issuOptn_->value();
            showStatusOptions();
        });
    }
    // A screen with the status part needs the reasonOut part too, because the handlers here use
    // the reason box and the options without testing them for null.
    if (parts.status) {
        drgRete_ = &comboBox("DRGRETE", 2).selectOnEntry();
        drgRete_->setChoices(codeChoices(db, CodeList::Statuses));
        drgReseOut_->onChange([this] { showStatusOptions(); });
        // Clearing the status gives up the status test; a status offers the options again.
        drgRete_->onChange([this] {
            if (isBlank(drgRete_->text())) {
                // The value is set before the disabling, so the options end up disabled even if
                // setting the value runs their own change handler, which enables them while a
                // reason is given.
                issuOptn_->setValue(allOptions);
                issuOptn_->setEnabled(false);
                drgRete_->setEnabled(false);
            } else {
                issuOptn_->setEnabled(true);
            }
        });
    }
    // Makes the box and its mode together or neither, so testing the box alone is enough
    // elsewhere. The Match value doubles as the option group's value, so the enumeration must keep
    // to the order Starts, Ends, Contains.
    const auto textFilter = [this](TextFilterControls& controls, const char* box, const char* mode, int width,
                                   std::optional<Match> start) {
        if (!start)
            return;
        controls.box = &textBox(box, width).upperCase().selectOnEntry();
        controls.mode = &optionGroup(mode, {"Starts", "Ends", "Contains"}, forms::Direction::Across);
        controls.mode->setValue(static_cast<int>(*start));
    };
    textFilter(number_, "DrgNumber", "Number", 30, parts.numberFilter);
    textFilter(title_, "DRGTITLE", "Title", 100, parts.titleFilter);
    textFilter(comments_, "DrgComments", "Comments", 100, parts.commentsFilter);
    if (screen.latest) {
        latest_ = &checkBox(screen.latest->name, screen.latest->caption);
        latest_->setChecked(screen.latest->start(session));
    }
    // Filled in the order of the description's checks, so one index finds both a check box and its
    // description. The layout, showNumber and printProcess rely on this.
    for (const OwnCheck& check : screen.checks) {
        checks_.push_back(&checkBox(check.name, check.caption));
        checks_.back()->setChecked(check.start(session));
    }
    if (screen.number) {
        const OwnNumber& number = *screen.number;
        numberCaption_ = &label(number.name + "Caption", number.caption);
        ownNumber_ = &numberBox(number.name, number.least, number.most);
        ownNumber_->setValue(number.start);
        numberAfter_ = &label(number.name + "After", number.after);
        for (size_t place = 0; place < checks_.size(); ++place)
            if (screen.checks[place].name == number.disabledBy)
                checks_[place]->onChange([this, box = checks_[place]] {
                    // The number is enabled first and given the focus after that, since clearing
                    // the check box is what makes it available.
                    showNumber();
                    if (!box->checked())
                        ownNumber_->focus();
                });
    }

    madeBy_.selectOnEntry().onLeave([this] { leaveMadeBy(); });
    // Leaving the To box changes just the task; the From box is not altered.
    toMadeBy_.selectOnEntry().onLeave([this] { session_.task.madeBy = padded(madeBy_); });
    // The range starts as a single document: leaving From with D10 puts D10 in To as well. A
    // different To number has to be entered last, as leaving From again overwrites it.
    clientDrg_.upperCase().selectOnEntry().onLeave([this] { toClientDrg_.setText(clientDrg_.text()); });
    toClientDrg_.upperCase().selectOnEntry();

    std::vector<forms::Item> content = {forms::heading(screen.heading)};
    if (company_) {
        std::vector<forms::Item> box = {*company_};
        if (screen.company->magnifier)
            box.push_back(companyMagnifier("GetCompany", *company_));
        box.push_back(forms::stretch());
        content.push_back(forms::fields({{screen.company->caption, forms::row(box)}}));
    }
    content.push_back(rangeGrid());
    if (number_.box || title_.box || comments_.box)
        content.push_back(textFilters());
    content.push_back(reasons());
    content.push_back(message_);
    content.push_back(outputRow());
    setContent(forms::column(content));

    // With no reason given this sets the options to 3 and disables them, along with the status
    // box.
    showStatusOptions();
    showNumber();
    if (company_)
        company_->focus();
    else
        madeBy_.focus();
}

// The headings and the two range lines are built side by side, one entry for each column. An
// optional column must be added to all three lists, or the later columns no longer stand under
// their headings.
forms::Item ReportForm::rangeGrid() {
    forms::Button& documents =
        magnifier("Documents", clientDrg_, "Documents", [this] { pickDocument(madeBy_, clientDrg_); });
    forms::Button& toDocuments = magnifier("ToDocuments", toClientDrg_, "Documents",
                                           [this] { pickDocument(toMadeBy_, toClientDrg_); });
    std::vector<forms::Item> heads = {forms::Item(), forms::text("Originator")};
    std::vector<forms::Item> from = {forms::text("Report From:")};
    std::vector<forms::Item> to = {forms::text("Report To:")};
    if (screen_.parts.originatorMagnifier) {
        from.push_back(forms::row({madeBy_, companyMagnifier("GetOriginator", madeBy_)}));
        to.push_back(toMadeBy_);
    } else {
        from.push_back(madeBy_);
        to.push_back(toMadeBy_);
    }
    heads.push_back(forms::text("Document No."));
    from.push_back(forms::row({clientDrg_, documents}));
    to.push_back(forms::row({toClientDrg_, toDocuments}));
    if (dateRecd_) {
        heads.push_back(forms::text("Received"));
        from.push_back(*dateRecd_);
        to.push_back(*toDateRecd_);
    }
    if (issuDate_) {
        heads.push_back(forms::text("Issued"));
        from.push_back(*issuDate_);
        to.push_back(*toIssuDate_);
    }
    return forms::framed("", forms::aligned({heads, from, to}));
}

// The button is disabled when the session has no company screen to open. Companies added there
// reach the boxes through comeIntoView, which reads the choices again.
forms::Button& ReportForm::companyMagnifier(std::string_view name, forms::Control& box) {
    forms::Button& button = magnifier(name, box, "Companies", [this] { session_.open(Screen::COMPANY); });
    button.setEnabled(session_.screens.has(Screen::COMPANY));
    return button;
}

forms::Item ReportForm::textFilters() {
    std::vector<std::vector<forms::Item>> rows;
    // The pairs hold pointers to the members, and a filter the screen does not have is passed
    // over. The mode can be used once the box is known to exist.
    for (const auto& [caption, controls] :
         {std::pair{"Doc. No.", &number_}, {"Doc. Title", &title_}, {"Comments", &comments_}})
        if (controls->box)
            rows.push_back({forms::text(caption), *controls->box, *controls->mode});
    return forms::framed("", forms::aligned(rows));
}

// Gathers the optional criteria under the range. The status box sits inside the block for the
// "from us" reason, as it depends on it, and a screen with none of these parts gets a stretch
// instead of an empty frame.
forms::Item ReportForm::reasons() {
    std::vector<forms::Item> column;
    if (drgRese_)
        column.push_back(
            forms::fields({{"Reason for Issue (to us)", forms::row({*drgRese_, forms::stretch()})}}));
    if (latest_) {
        std::vector<forms::Item> line = {*latest_};
        if (!screen_.latest->after.empty())
            line.push_back(forms::text(screen_.latest->after));
        line.push_back(forms::stretch());
        column.push_back(forms::row(line));
    }
    for (size_t place = 0; place < checks_.size(); ++place) {
        std::vector<forms::Item> line = {*checks_[place]};
        if (!screen_.checks[place].after.empty())
            line.push_back(forms::text(screen_.checks[place].after));
        line.push_back(forms::stretch());
        column.push_back(forms::row(line));
    }
    if (ownNumber_)
        column.push_back(forms::row({*numberCaption_, *ownNumber_, *numberAfter_, forms::stretch()}));
    if (drgReseOut_) {
        std::vector<forms::LabelledItem> fields = {
            {"Reason for Issue (from us)", forms::row({*drgReseOut_, forms::stretch()})}};
        if (drgRete_)
            fields.push_back({"Document Status", forms::row({*drgRete_, forms::stretch()})});
        column.push_back(forms::row({forms::fields(fields), *issuOptn_}));
    }
    return column.empty() ? forms::stretch() : forms::framed("", forms::column(column));
}

forms::Item ReportForm::outputRow() {
    std::vector<forms::Item> buttons = {
        pictureButton("PrintPrv", forms::Icon::Preview, "Preview", [this] { printProcess("PREVIEW"); }),
        pictureButton("PrintBtn", forms::Icon::Print, "Print", [this] { printProcess("PRINTER"); })};
    // Each button keeps its own copy of the keyword, which printProcess puts in the run so that
    // the description's functions can tell which output was asked for.
    for (const OwnOutput& output : screen_.outputs)
        buttons.push_back(pictureButton(output.name, output.icon, output.tip,
                                        [this, keyword = output.keyword] { printProcess(keyword); }));
    buttons.push_back(forms::stretch());
    buttons.push_back(quitButton());
    return forms::row(buttons);
}

void ReportForm::comeIntoView() {
    // The company register may have been opened from here.
    const std::vector<forms::Choice> companies = companyChoices(session_.db());
    // The company box is null on a screen without one, while the two originator boxes exist on
    // every screen.
    for (forms::ComboBox* box : {company_, &madeBy_, &toMadeBy_})
        if (box)
            box->setChoices(companies);
}

void ReportForm::leaveMadeBy() {
    // Giving a From originator makes the report that originator's until the To box is changed.
    session_.task.madeBy = padded(madeBy_);
    // The To box gets the text as typed, less the outer spaces, while the task gets the upper-case
    // reference: " ab " puts "ab" in the box and the reference for "AB" in the task.
    toMadeBy_.setText(trim(madeBy_.text()));
}

// Serves both ends of the range, with the originator and document boxes of the end in question.
void ReportForm::pickDocument(forms::ComboBox& madeBy, forms::TextBox& clientDrg) {
    const std::string kept = session_.task.madeBy;
    const std::optional<std::string> picked =
        documents::pickDocument(session_, padded(madeBy), clientDrg.text());
    // Put back before the result is looked at, so the task keeps its originator whether or not a
    // document was picked, even if the picker changed it.
    session_.task.madeBy = kept;
    if (!picked)
        return;
    clientDrg.setText(trimRight(*picked));
    // A pick for the From box fills To just as leaving From does; a pick for the To box changes
    // that box alone.
    if (&clientDrg == &clientDrg_)
        toClientDrg_.setText(clientDrg_.text());
}

// Keeps the reason, the options and the status box consistent. A blank reason forces option 3 and
// disables both of the others; a reason enables the options, and the status box opens only under
// Returned. Text in a disabled status box is not erased, but filters() leaves it out.
void ReportForm::showStatusOptions() {
    if (!issuOptn_)
        return;
    const bool reasonGiven = !isBlank(drgReseOut_->text());
    if (!reasonGiven)
        issuOptn_->setValue(allOptions);
    issuOptn_->setEnabled(reasonGiven);
    if (drgRete_)
        drgRete_->setEnabled(reasonGiven && issuOptn_->value() == static_cast<int>(StatusOption::Returned));
}

// The number is enabled unless the check box named by disabledBy is ticked. If no check box has
// that name, the number stays enabled. Its caption and trailing text follow it, and all three are
// made together, so testing one pointer covers them.
void ReportForm::showNumber() {
    if (!ownNumber_)
        return;
    bool enabled = true;
    for (size_t place = 0; place < checks_.size(); ++place)
        if (screen_.checks[place].name == screen_.number->disabledBy) {
            // The check box's own caption is greyed while it is cleared and the number counts.
            checks_[place]->setDimmed(!checks_[place]->checked());
            if (checks_[place]->checked())
                enabled = false;
        }
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{numberCaption_, ownNumber_, numberAfter_})
        control->setEnabled(enabled);
}

// A criterion without a control keeps the default it has in ReportFilters. The range texts are
// passed on as they stand in the boxes, while the reasons and the status are trimmed and put in
// upper case.
ReportFilters ReportForm::filters() const {
    ReportFilters filters;
    filters.madeBy = madeBy_.text();
    filters.clientDrg = clientDrg_.text();
    filters.toMadeBy = toMadeBy_.text();
    filters.toClientDrg = toClientDrg_.text();
    if (dateRecd_) {
        filters.dateRecd = dateRecd_->date();
        filters.toDateRecd = toDateRecd_->date();
    }
    if (issuDate_) {
        filters.issuDate = issuDate_->date();
        filters.toIssuDate = toIssuDate_->date();
    }
    if (drgRese_)
        filters.drgRese = upper(trim(drgRese_->text()));
    if (drgReseOut_) {
        filters.drgReseOut = upper(trim(drgReseOut_->text()));
        // The options stand at 3 while no "from us" reason is given, so no status test applies then.
        if (!filters.drgReseOut.empty())
            filters.issuOptn = static_cast<StatusOption>(issuOptn_->value());
    }
    // A status typed earlier counts only while Returned is chosen, so switching to another option
    // drops it from the run without clearing the box.
    if (drgRete_ && filters.issuOptn == StatusOption::Returned)
        filters.drgRete = upper(trim(drgRete_->text()));
    // Reverses the constructor's cast: the value of the chosen option becomes the Match again.
    const auto read = [](const TextFilterControls& controls, TextFilter& filter) {
        if (!controls.box)
            return;
        filter.text = trim(controls.box->text());
        filter.mode = static_cast<Match>(controls.mode->value());
    };
    read(number_, filters.drgNumber);
    read(title_, filters.drgTitle);
    read(comments_, filters.drgComments);
    return filters;
}

void ReportForm::printProcess(const std::string& keyword) {
    ReportRun run{.session = session_, .filters = filters(), .keyword = keyword};
    if (company_)
        run.company = padded(*company_);
    // This check and the description's own checks share one set of names, so the names must differ
    // or a later value replaces an earlier one.
    if (latest_)
        run.checks[screen_.latest->name] = latest_->checked();
    for (size_t place = 0; place < checks_.size(); ++place)
        run.checks[screen_.checks[place].name] = checks_[place]->checked();
    if (ownNumber_)
        run.number = ownNumber_->value();
    // The run carries on as soon as this returns and no result is looked at, so a requirement that
    // must stop the report has to throw.
    screen_.require(run);
    if (screen_.parts.reasonOut)
        session_.memories.subTitle = subtitle(run.filters);

    // Clears the message line on each way out from here on, including the early returns and an
    // exception from the extract or the output.
    struct Clearing {
        forms::MessageLine& line;
        ~Clearing() { line.clear(); }
    } clearing{message_};
    message_.setText("Compiling Data...");
    // A fresh progress for each run, so that an Esc of an earlier one does not stop it.
    run.progress = progress();
    const std::optional<size_t> count = screen_.extract(run);
    // No count at all ends the run without output, which is different from a count of zero.
    if (!count)
        return;
    message_.setText(extractedMessage(*count));
    // With checkEmpty set, a count of 0 is reported to the user and nothing is output. Without it,
    // the output runs even for 0 records.
    if (*count == 0 && screen_.checkEmpty) {
        desktop().tell("No Records Extracted", "Unable to print report");
        return;
    }
    screen_.output(run);
    // After an output the current folder is the project's data location, whichever folder the
    // output left. The early returns above do not reach this.
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

} // namespace korlith::reports
