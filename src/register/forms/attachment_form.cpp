#include "register/forms/attachment_form.h"

#include "core/configuration.h"
#include "core/file_helpers.h"
#include "core/notices.h"
#include "database/document_lookups.h"
#include "platform/base/text.h"
#include "register/attachment_store.h"

namespace korlith::documents {
namespace {

/// The folder to start a chooser in: `folder` when its drive answers, else none.
std::string startingFolder(const os::FileSystem& files, std::string_view folder) {
    if (isBlank(folder) || !files.folderExists(myVolName(files, folder) + "\\"))
        return {};
    return std::string(folder);
}

forms::TextBox& shown(forms::TextBox& box, std::string_view text) {
    box.setText(trimRight(text));
    box.setEnabled(false);
    return box;
}

} // namespace

AttachmentForm::AttachmentForm(Session& session, const table::Record& revision)
    : Form(session.desktop, "DOCATTADD", "Location of Attachment File"), session_(session),
      drgNo_(revision[POPIV::DRGNO]), message_(messageLine()),
      location_(textBox("Location", POPIV::FILENAME.width())) {
    forms::TextBox& madeBy = shown(textBox("MadeBy", POPIV::MADEBY.width()), revision[POPIV::MADEBY]);
    forms::TextBox& clientDrg =
        shown(textBox("ClientDrg", POPIV::CLIENTDRG.width()), revision[POPIV::CLIENTDRG]);
    forms::TextBox& revNo = shown(textBox("RevNo", POPIV::REVNO.width()), revision[POPIV::REVNO]);
    forms::Label& title = label("DrgTitle", trimRight(getTitleByDrgNo(session.db(), DocumentKey(revision))));
    title.wrapped(70);
    location_.shown(60);
    forms::Button& choose = magnifier("GetLocation", location_, "Choose the file", [this] { chooseFile(); });
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::aligned({
            {forms::text("Originator"), madeBy},
            {forms::text("Document Number"), clientDrg},
            {forms::text("Rev "), revNo},
            {forms::Item(), title},
            {forms::text("Location of Attachment File:"), forms::row({location_, choose})},
        }),
        message_,
        forms::row({forms::stretch(), save, quit}),
    }));
    message_.setText("Enter Location of Attachment File");
    location_.focus();
}

void AttachmentForm::chooseFile() {
    const std::string start = startingFolder(session_.files, session_.memories.lastIncoming);
    if (const std::optional<std::string> file = desktop().chooseFile("File", start, "All files (*)")) {
        session_.memories.lastIncoming = myFullPath(*file);
        // The box would cut it, and the cut location would name no file.
        if (std::ssize(*file) > POPIV::FILENAME.width())
            throw Refusal(tooLongMessage("location of the selected file") + CRLF +
                              "YOU SHOULD MOVE THE SELECTED FILE TO A FOLDER WITH A SHORTER PATH.",
                          "Problem", "Location");
        location_.setText(*file);
    }
}

void AttachmentForm::save() {
    if (isBlank(location_.text()))
        throw Refusal("You need to specify a Location for the Filename", "Problem", "Location");
    message_.setText("Moving Attachment...");
    const AttachQuestions questions{
        .saveAnyway = [this] { return desktop().askYesNo(saveAnywayQuestion(), "Problem"); },
        .notDeleted = [this] { korlith::show(desktop(), deleteProblem()); },
    };
    std::optional<std::string> stored;
    try {
        stored = attachFile(session_, drgNo_, location_.text(), questions);
    } catch (const Refusal&) {
        message_.setText("Enter Location of Attachment File");
        throw;
    }
    if (!stored) {
        message_.setText("Enter Location of Attachment File");
        location_.focus();
        return;
    }
    message_.setText("Saving Details...");
    close();
}

void attachDocument(Session& session, std::string_view drgNo) {
    if (isBlank(drgNo))
        return;
    const table::Cursor revision = findReceipt(session.db(), runningNumber(drgNo));
    if (!revision)
        throw Refusal("Sorry, Cannot Locate Revision (PopIV)", "Error");
    AttachmentForm(session, revision).run();
}

void viewDocument(Session& session, std::string_view drgNo) {
    if (isBlank(drgNo))
        return;
    table::Cursor revision = findReceipt(session.db(), runningNumber(drgNo));
    if (!revision)
        throw Refusal("Sorry, Cannot Locate Revision (PopIV)", "Error");
    if (isBlank(revision[POPIV::FILENAME])) {
        AttachmentForm(session, revision).run();
        revision.reread();
    }
    const std::string address =
        attachmentAddress(session, revision[POPIV::MADEBY], revision[POPIV::FILENAME]);
    if (!address.empty())
        attempt([&] { browser(session.files, address); });
}

IncomingFolderForm::IncomingFolderForm(Session& session)
    : Form(session.desktop, "LOCINCOMING", "Default Location for Attachments"), session_(session),
      incoming_(textBox("Incoming", 250)) {
    incoming_.shown(60);
    incoming_.setText(session.installation.incoming);
    incoming_.setEnabled(false);
    forms::Button& choose =
        magnifier("GetIncoming", incoming_, "Choose the folder", [this] { chooseFolder(); });
    forms::Button& clear = button("Clear", "&Clear", [this] { incoming_.setText({}); });
    forms::Button& save = button("Save", "&Save", [this] { this->save(); });
    forms::Button& quit = quitButton();

    setContent(forms::column({
        forms::heading("Default Location for New Attachments"),
        messageLine(),
        forms::fields({{"Default Location for New Attachments", forms::row({incoming_, choose})}}),
        forms::row({forms::stretch(), clear, save, quit}),
    }));
}

void IncomingFolderForm::chooseFolder() {
    const std::string start = startingFolder(session_.files, incoming_.text());
    if (const std::optional<std::string> folder = desktop().chooseFolder("Default Location", start))
        incoming_.setText(*folder);
}

void IncomingFolderForm::save() {
    session_.installation.incoming = incoming_.text();
    updateIniFile(session_);
    close();
}

} // namespace korlith::documents
