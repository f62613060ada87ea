#include "transmittals/forms/transmittal_notes_form.h"

#include "transmittals/transmittal_register.h"

namespace korlith::transmittals {

TransmittalNotesForm::TransmittalNotesForm(Session& session, table::Cursor& transmittal)
    : Form(session.desktop, "EDITTNOT", "Edit Transmittal Notes"), session_(session),
      transmittal_(transmittal), comment_(editBox("Comment", 70, 6)), notes_(editBox("Notes", 70, 6)) {
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    save.emphasised();
    setContent(forms::column({
        forms::heading("Edit Transmittal Notes"),
        checked(comment_, "CheckComment", "&Comments at Top of Transmittal Note",
                "Checking Spelling in 'Comments at Top of Transmittal Note'"),
        checked(notes_, "CheckNotes", "Comments at &Bottom of Transmittal Note",
                "Checking Spelling in 'Comments at Bottom of Transmittal Note'"),
        messageLine(),
        forms::row({forms::stretch(), save, quitButton()}),
    }));
    comment_.setText(uncodeText(transmittal[POPTR::COMMENT]));
    notes_.setText(uncodeText(transmittal[POPTR::NOTES]));
}

void TransmittalNotesForm::comeIntoView() {
    comment_.focus();
}

forms::Item TransmittalNotesForm::checked(forms::EditBox& box, std::string_view name, std::string_view label,
                                          const char* caption) {
    forms::Button& check =
        pictureButton(name, forms::Icon::SpellCheck, "Check the spelling", [this, &box, caption] {
            session_.task.cCaption = caption;
            box.checkSpelling(caption);
        });
    return forms::row({forms::above(label, box), check});
}

void TransmittalNotesForm::save() {
    saveNotes(transmittal_, comment_.text(), notes_.text());
    close();
}

} // namespace korlith::transmittals
