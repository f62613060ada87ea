#include "projects/forms/code_list_form.h"

#include "database/code_lookups.h"
#include "platform/report/output.h"
#include "projects/code_lists.h"

namespace korlith::projects {

/// A line of help under or beside the list; a coloured one is bold.
struct HelpLine {
    const char* text;
    std::optional<forms::Colour> colour;
};

/// What sets the three code-list screens apart.
struct CodeListScreen {
    CodeList list;
    const char* title;
    const char* addName;
    const char* saveCaption;
    /// A reason's type, blank for "Normal" or "IN".
    bool hasType = false;
    /// A size's reduced size.
    bool hasShotDown = false;
    bool hasBlind = false;
    /// The texts that a reason puts at the top and the bottom of transmittal notes.
    bool hasTexts = false;
    bool boldAdd = false;
    bool helpBeside = false;
    std::vector<HelpLine> help;
    /// The web store upload of the list.
    std::optional<Screen> upload;
};

namespace {

constexpr forms::Colour green{0, 128, 0}, orange{255, 128, 0}, red{255, 0, 0};

const std::vector<CodeListScreen>& screens() {
    static const std::vector<CodeListScreen> screens = {
        {.list = CodeList::Reasons,
         .title = "Issue Reasons",
         .addName = "ADDRCODE",
         .saveCaption = "&Save New Reason for Issue",
         .hasType = true,
         .hasBlind = true,
         .hasTexts = true,
         .boldAdd = true,
         .helpBeside = true,
         .help =
             {{"Every incoming and outgoing document needs a 'Reason for Issue', it helps identify the status "
               "of a document - i.e. is it just for Information, for Tender, Construction or is it an "
               "As-Built record. A 'Blind' copy requires no paper copy to be issued."},
              {"Korlith allows you to add two comments to each reason, which are used on transmittal notes, "
               "the first one goes at the beginning of the list of documents, the second at the end."}}},
        {.list = CodeList::Statuses,
         .title = "Return Status Codes",
         .addName = "ADDCODE",
         .saveCaption = "&Save",
         .help =
             {{"Documents which are sent out for approval are normally received back with a 'Status Code'. "
               "Typically these are:"},
              {"A - Approved (normally go ahead and build to this document)", green},
              {"B - Approved with Comments (normally expect a new revision of the document amended to take "
               "into account the comments).",
               orange},
              {"C - Rejected (not normally ok to build to this document, expect a completely new revision).",
               red}}},
        {.list = CodeList::Sizes,
         .title = "Document Sizes",
         .addName = "ADDCODE",
         .saveCaption = "&Save",
         .hasShotDown = true,
         .hasBlind = true,
         .help =
             {{"It is important to know what size incoming documents are, it makes them easier to find. "
               "Typically A0 documents would be stored on  special racks, sometimes called 'Sticks', whereas "
               "A3 documents would normally be held in a large binders."},
              {"The column headed up 'ShotDown' refers to an alternative size to which a document might be "
               "reduced ( for example an A1 document might be distributed in A3 format). "},
              {"The column headed up 'Blind' enables you to exclude documents of a specific size from being "
               "included in a Print Shop request - such as A4 and/or A3, which might be copied in house."}},
         .upload = Screen::SizeUpload},
    };
    return screens;
}

const CodeListScreen& screenOf(CodeList list) {
    for (const CodeListScreen& screen : screens())
        if (screen.list == list)
            return screen;
    throw std::logic_error("a code list without a screen");
}

constexpr char topLabel[] = "Comment used in &top section of transmittals (before the list of documents):";
constexpr char bottomLabel[] = "Comment used in &bottom section of transmittals (after list of documents):";
constexpr char topSpelling[] = "Checking Spelling in 'Comments at Top of Transmittal Notes'";
constexpr char bottomSpelling[] = "Checking Spelling in 'Comments at Bottom of Transmittal Notes'";
constexpr char bottomSpellingOfNew[] = "Checking Spelling in 'Comments at bottom of Transmittal Notes'";
/// In characters, beside the list and under it.
constexpr int helpBesideWidth = 40, helpUnderWidth = 80;

} // namespace

CodeScreen::CodeScreen(Session& session, std::string_view name, std::string_view caption)
    : Form(session.desktop, name, caption), session_(session) {}

forms::Item CodeScreen::framedHeading(std::string_view title) {
    forms::Label& heading = label("Heading", title);
    heading.large().italic();
    return forms::framed("", forms::row({forms::stretch(), heading, forms::stretch()}));
}

forms::Item CodeScreen::transmittalText(forms::EditBox*& box, std::string_view name, const char* caption,
                                        const char* spelling) {
    box = &editBox(name, 60, 4);
    forms::EditBox& text = *box;
    forms::Button& check = pictureButton("Check" + std::string(name), forms::Icon::SpellCheck,
                                         "Check the spelling", [this, &text, spelling] {
                                             session_.task.cCaption = spelling;
                                             text.checkSpelling(spelling);
                                         });
    return forms::row({forms::above(caption, text), check});
}

CodeListForm::CodeListForm(Session& session, CodeList list, std::string_view title)
    : CodeScreen(session, listName(list), "Codes"), screen_(screenOf(list)), title_(title),
      rows_(codeCursor(session.db(), list)), grid_(add<forms::Grid>("Grid1", rows_)) {
    grid_.column("Code", POPPM::CODE)
        .column(forms::Column("Description", POPPM::DESCRIP).editable().stretch())
        .column(forms::Column("Default", POPPM::DEFAULT).onWrite([this](const table::Value& value) {
            tickDefault(std::get<bool>(value));
        }));
    if (screen_.hasType)
        grid_.column(forms::Column("Type", POPPM::MAPPEDTO)
                         .choices({{"", "Normal"}, {"IN", "Issue for Incoming Reason"}})
                         .width(28));
    if (screen_.hasShotDown)
        grid_.column(forms::Column("ShotDown", POPPM::MAPPEDTO).editable().upperCase().width(8));
    if (screen_.hasBlind)
        grid_.column(forms::Column("Blind", POPPM::FLAG).editable());
    grid_.lines(10).wholeWidth().onRowChange([this] { showTexts(); });

    std::vector<forms::Item> texts;
    if (screen_.hasTexts) {
        texts.push_back(transmittalText(comment_, "Comment", topLabel, topSpelling));
        texts.push_back(transmittalText(notes_, "Notes", bottomLabel, bottomSpelling));
        onTextLeft(*comment_, POPPM::COMMENT);
        onTextLeft(*notes_, POPPM::NOTES);
    }
    forms::Button& addCode = button("AddCode", "&Add Code", [this] { this->addCode(); });
    if (screen_.boldAdd)
        addCode.emphasised();
    forms::Button& remove = button("Delete", "&Delete", [this] { deleteCode(); });
    forms::Button& print =
        pictureButton("Print", forms::Icon::Print, "Print the list", [this] { this->print(); });
    std::vector<forms::Item> buttons = {addCode, remove, print};
    if (screen_.upload) {
        forms::Button& upload = button("Upload", "Upload To 'Tessivo'", [this] {
            session_.open(*screen_.upload);
            comeIntoView();
        });
        upload.setEnabled(session.screens.has(*screen_.upload));
        buttons.push_back(upload);
    }
    buttons.push_back(forms::stretch());
    buttons.push_back(quitButton());

    std::vector<forms::Item> help;
    int number = 0;
    for (const HelpLine& line : screen_.help) {
        forms::Label& text = label("Help" + std::to_string(++number), line.text);
        text.wrapped(screen_.helpBeside ? helpBesideWidth : helpUnderWidth);
        if (line.colour)
            text.bold().coloured(*line.colour);
        help.push_back(text);
    }
    const forms::Item entries = forms::above("&Grid", grid_);
    std::vector<forms::Item> content = {framedHeading(title)};
    if (screen_.helpBeside) {
        help.push_back(forms::stretch());
        content.push_back(forms::row({entries, forms::column(help)}));
    } else {
        content.push_back(entries);
        content.push_back(forms::column(help));
    }
    content.insert(content.end(), texts.begin(), texts.end());
    content.push_back(forms::row(buttons));
    setContent(forms::column(content));
}

void CodeListForm::comeIntoView() {
    grid_.refresh();
    grid_.focus();
}

void CodeListForm::showTexts() {
    if (!screen_.hasTexts)
        return;
    comment_->setText(codeText(rows_, POPPM::COMMENT));
    notes_->setText(codeText(rows_, POPPM::NOTES));
}

void CodeListForm::onTextLeft(forms::EditBox& box, const table::MemoField& field) {
    box.onLeave([this, &box, &field] { setCodeText(rows_, field, box.text()); });
}

void CodeListForm::tickDefault(bool ticked) {
    setDefaultCode(session_.db(), screen_.list, rows_[POPPM::CODE], ticked);
    grid_.refresh();
}

void CodeListForm::addCode() {
    AddCodeForm(session_, screen_, title_, rows_, comment_ ? comment_->text() : "",
                notes_ ? notes_->text() : "")
        .run();
}

void CodeListForm::deleteCode() {
    projects::deleteCode(rows_);
    grid_.refresh();
    grid_.focus();
}

void CodeListForm::print() {
    report::preview(desktop(), codeListJob(session_, screen_.list, title_));
    // Choosing a file to print to may have moved the current folder.
    session_.files.setCurrentFolder(session_.project.dataLocation);
    // The preview is no form of ours, so the list is brought back by hand.
    comeIntoView();
}

AddCodeForm::AddCodeForm(Session& session, const CodeListScreen& screen, std::string_view title,
                         table::Cursor& rows, std::string_view comment, std::string_view notes)
    : CodeScreen(session, screen.addName, "Add Code"), screen_(screen), rows_(rows),
      code_(textBox("Code", POPPM::CODE.width())), descrip_(textBox("Descrip", POPPM::DESCRIP.width())) {
    code_.upperCase();
    code_.setText(rows[POPPM::CODE]);
    descrip_.setText(rows[POPPM::DESCRIP]);
    std::vector<forms::Item> content = {
        framedHeading(title),
        forms::row({forms::fields({{"Code", code_}, {"Description", descrip_}}), forms::stretch()})};
    if (screen.hasTexts) {
        content.push_back(transmittalText(comment_, "Comment", topLabel, topSpelling));
        content.push_back(transmittalText(notes_, "Notes", bottomLabel, bottomSpellingOfNew));
        comment_->setText(comment);
        notes_->setText(notes);
    }
    forms::Button& save = button("Save", screen.saveCaption, [this] { this->save(); });
    save.emphasised();
    content.push_back(forms::row({save, forms::stretch(), quitButton()}));
    setContent(forms::column(content));
}

void AddCodeForm::save() {
    addCode(rows_, screen_.list,
            {.code = code_.text(),
             .descrip = descrip_.text(),
             .comment = comment_ ? comment_->text() : "",
             .notes = notes_ ? notes_->text() : ""});
    close();
}

void openCodeList(Session& session, CodeList list) {
    const CodeListScreen& screen = screenOf(list);
    session.task.designator = std::string(1, static_cast<char>(list));
    CodeListForm(session, list, screen.title).run();
}

} // namespace korlith::projects
