#include "exchange/forms/mapping_form.h"

#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "projects/forms/code_list_form.h"

namespace korlith::exchange {
namespace {

/// What differs between the three mapping stages.
struct Stage {
    const char* name;
    const char* caption;
    const char* heading;
    const char* description;
    const char* comboCaption;
    int width;
    const char* instructions;
    const char* continueCaption;
};

const Stage& stageOf(Mapping mapping) {
    static const Stage stages[] = {
        {"IMPTMADEBY", "Importing Transmittal - Document Originators",
         "Importing Transmittal - Stage 1 of 4 : Document Originators", "Full Name", "Save As Originator", 8,
         "ENTER THE REFERENCE CODE THAT YOU WANT TO USE FOR EACH ORIGINATOR FOUND IN THE IMPORT FILE. IF YOU DO "
         "NOT WANT TO IMPORT THE DOCUMENTS FROM ANY PARTICULAR ORIGINATOR - UNCHECK THE 'Acceptable' COLUMN FOR "
         "THAT SOURCE.\n\nYOU CAN EITHER TYPE DIRECTLY IN THE GRID 'Save As' COLUMN OR SELECT AN ORIGINATOR FROM "
         "THE DROP-DOWN LIST AT THE BOTTOM.",
         "&Continue (Stage 2 : Issue Reasons)"},
        {"IMPTRESE", "Importing Transmittal - Reasons for Issue",
         "Importing Transmittal - Stage 2 of 4 : Reasons for Issue", "Description",
         "Save As Reason for Issue", 2,
         "ENTER THE REFERENCE CODE THAT YOU WANT TO USE FOR EACH REASON FOR ISSUE FOUND IN THE IMPORT FILE. IF "
         "YOU DO NOT WANT TO IMPORT THE DOCUMENTS WITH ANY PARTICULAR REASON FOR ISSUE - UNCHECK THE 'Acceptable' "
         "COLUMN FOR THAT REASON.",
         "&Continue (Stage 3 : Document Sizes)"},
        {"IMPTSIZE", "Importing Transmittal - Document Sizes",
         "Importing Transmittal - Stage 3 of 4 : Document Sizes", "Description", "Save As Document Size", 2,
         "ENTER THE REFERENCE CODE THAT YOU WANT TO USE FOR EACH DOCUMENT SIZE FOUND IN THE IMPORT FILE. IF YOU "
         "DO NOT WANT TO IMPORT THE DOCUMENTS WITH ANY PARTICULAR SIZE - UNCHECK THE 'Acceptable' COLUMN FOR THAT "
         "SIZE.",
         "&Continue (Final Stage - Review Documents)"},
    };
    return stages[int(mapping) - 1];
}

} // namespace

MappingForm::MappingForm(Session& session, Mapping mapping)
    : Form(session.desktop, stageOf(mapping).name, stageOf(mapping).caption), session_(session),
      mapping_(mapping), rows_(mappingTable(session, mapping).cursor(mappingOrder(mapping))),
      grid_(add<forms::Grid>("Grid1", rows_)), saveAs_(comboBox("SaveAs", stageOf(mapping).width)) {
    const Stage& stage = stageOf(mapping);
    grid_.column(forms::Column("Import", sentCode(mapping)))
        .column(forms::Column("Save As", savedAs(mapping))
                    .upperCase()
                    .onWrite([this](const table::Value& value) {
                        chooseSavedAs(session_, mapping_, rows_, std::get<std::string>(value));
                    })
                    .afterWrite([this] { saveAs_.setText(rows_.trimmed(savedAs(mapping_))); }))
        .column(forms::Column("Acceptable", TMPIMPT::FLAG).onWrite([this](const table::Value& value) {
            // A row with nothing to save it as cannot be acceptable.
            const bool ticked = std::get<bool>(value) && !isBlank(rows_[savedAs(mapping_)]);
            rows_.set(TMPIMPT::FLAG, ticked);
        }))
        .column(stage.description, 40,
                [this](const table::Record& row) { return savedAsDescription(session_, mapping_, row); });
    if (mapping == Mapping::Originators)
        grid_.column(forms::Column("Prefix", TMPIMPT::PREFIX).editable().upperCase().width(20));
    grid_.lines(12).onRowChange([this] { saveAs_.setText(rows_.trimmed(savedAs(mapping_))); });
    // A value typed is applied at each key, and the focus stays for the rest of it; one chosen from the list
    // sends the user back to the grid.
    saveAs_.onChange([this] { choose(); }).onChoose([this] { grid_.focus(); });
    forms::Button& find = magnifier("Find", saveAs_, "Look up", [this] { lookUp(); });
    std::vector<forms::Item> buttons;
    if (mapping != Mapping::Originators)
        buttons.push_back(button("Back", "&Back", [this] { leave(StageAnswer::Back); }));
    forms::Button& next = button("Continue", stage.continueCaption, [this] { leave(StageAnswer::Continue); });
    next.emphasised();
    buttons.insert(buttons.end(), {next, forms::stretch(), quitButton([this] { leave(StageAnswer::Quit); })});
    readChoices();
    setContent(
        forms::column({forms::heading(stage.heading), messageLine(),
                       forms::row({grid_, forms::paragraph(stage.instructions, 36)}),
                       forms::fields({{stage.comboCaption, forms::row({saveAs_, find, forms::stretch()})}}),
                       forms::row(buttons)}));
}

void MappingForm::comeIntoView() {
    grid_.focus();
}

void MappingForm::readChoices() {
    if (mapping_ == Mapping::Originators)
        saveAs_.setChoices(companyChoices(session_.db()));
    else
        saveAs_.setChoices(
            codeChoices(session_.db(), mapping_ == Mapping::Reasons ? CodeList::Reasons : CodeList::Sizes));
}

void MappingForm::choose() {
    if (!rows_.onRow())
        return;
    chooseSavedAs(session_, mapping_, rows_, saveAs_.text());
    grid_.refresh();
}

void MappingForm::lookUp() {
    switch (mapping_) {
    case Mapping::Originators:
        if (session_.screens.has(Screen::COMPANY))
            session_.open(Screen::COMPANY);
        break;
    case Mapping::Reasons:
        session_.task.designator = "S";
        projects::CodeListForm(session_, CodeList::Reasons, "Issue Reasons").run();
        break;
    case Mapping::Sizes:
        session_.task.designator = "Z";
        projects::CodeListForm(session_, CodeList::Sizes, "Document Sizes").run();
        break;
    }
    readChoices();
    grid_.refresh();
}

void MappingForm::leave(StageAnswer answer) {
    answer_ = answer;
    close();
}

} // namespace korlith::exchange
