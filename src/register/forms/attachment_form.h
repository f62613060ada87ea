#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::documents {

/// `DOCATTADD`, "Location of Attachment File": names the file of one revision and copies it into the store.
class AttachmentForm : public forms::Form {
public:
    /// `revision` is the revision's row of POPIV.
    AttachmentForm(Session& session, const table::Record& revision);

private:
    void chooseFile();
    void save();

    Session& session_;
    std::string drgNo_;
    forms::MessageLine& message_;
    forms::TextBox& location_;
};

/// Lets the user attach a file to the revision with that receipt number; its POPIV row then names it.
void attachDocument(Session& session, std::string_view drgNo);
/// Opens the file of the revision with that receipt number, letting the user attach one first when it has
/// none.
void viewDocument(Session& session, std::string_view drgNo);

/// `LOCINCOMING`, "Default Location for Attachments": the installation's incoming folder.
class IncomingFolderForm : public forms::Form {
public:
    explicit IncomingFolderForm(Session& session);

private:
    void chooseFolder();
    void save();

    Session& session_;
    forms::TextBox& incoming_;
};

} // namespace korlith::documents
