#pragma once

#include "core/session.h"

// Where attached files lie. Each originator has a folder under the attachment root (the project's folder when
// the project names none), and a revision's FILENAME is one of:
// - a bare file name, in its originator's folder;
// - a name that holds "/", which lies in the web store under the project's web address for attachments;
// - a full path, or a web address, that the user typed although no file lay there.
// Nothing here deletes a file from the store.

namespace korlith::documents {

enum class StoredName {
    None,
    /// In the originator's folder.
    Local,
    /// Under the web address for attachments.
    WebStore,
    /// A web address, used as it stands.
    WebAddress,
    /// A path as typed.
    Typed,
};
StoredName storedForm(std::string_view fileName);
/// The label of the revisions screen: "No Document Linked", or the name and where it is stored.
std::string storedDescription(std::string_view fileName);

/// Whether that revision of the document has a file; with a blank revision, whether any revision has one.
bool isAtt(const Database& db, const DocumentKey& document, std::string_view revNo);

/// The folder of an originator's files: its 8-character reference made safe as a file name.
std::string originatorFolder(std::string_view madeBy);
/// The attachment root, ending in "\".
std::string storeRoot(const Session& session);
/// Where the bare name lies in the store. A Refusal when it is not a bare name, which could lead elsewhere.
std::string storedPath(const Session& session, std::string_view madeBy, std::string_view fileName);

/// What the shell is given to open a revision's file: the stored file when it is there, a web address as
/// it stands, else the name under the web address for attachments. A name that comes from the web store
/// is only ever opened as a web address. Empty when the revision has no file; a Refusal when the name
/// cannot be opened safely.
std::string attachmentAddress(const Session& session, std::string_view madeBy, std::string_view fileName);

/// How attachFile() asks and tells.
struct AttachQuestions {
    /// No file lies at the location: whether to store the text anyway.
    std::function<bool()> saveAnyway;
    /// The file was copied into the store but could not be removed from the incoming folder.
    std::function<void()> notDeleted;
};

/// Says that `what` ("location", ...) is longer than FILENAME can hold.
std::string tooLongMessage(std::string_view what);

/// The text that AttachQuestions::saveAnyway asks.
std::string saveAnywayQuestion();

/// Attaches the file at `location` to the revision with that receipt number. A file is copied into its
/// originator's folder, and then removed when it lay in or below the incoming folder; a file that is already
/// the stored one is only named. Answers the name stored in FILENAME, or nothing when the user chose not
/// to store a location at which no file lies. A Refusal, before anything is copied or asked, for an empty
/// location and a name longer than FILENAME; and for a different file of the same name in the store, a
/// copy that failed (nothing is then stored) and a revision deleted meanwhile.
std::optional<std::string> attachFile(Session& session, std::string_view drgNo, std::string_view location,
                                      const AttachQuestions& questions);

} // namespace korlith::documents
