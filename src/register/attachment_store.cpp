#include "register/attachment_store.h"

#include "core/file_helpers.h"
#include "database/document_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/os/process.h"

namespace korlith::documents {

StoredName storedForm(std::string_view fileName) {
    const std::string name = trim(fileName);
    if (name.empty())
        return StoredName::None;
    if (os::isWebAddress(name))
        return StoredName::WebAddress;
    if (name.find('/') != std::string::npos)
        return StoredName::WebStore;
    if (name.find_first_of("\\:") != std::string::npos)
        return StoredName::Typed;
    return StoredName::Local;
}

std::string storedDescription(std::string_view fileName) {
    const std::string name = trim(fileName);
    if (name.empty())
        return "No Document Linked";
    return name + (name.find('/') != std::string::npos ? " (Stored in Tessivo)" : " (Stored Locally)");
}

bool isAtt(const Database& db, const DocumentKey& document, std::string_view revNo) {
    if (!isBlank(revNo))
        return !isBlank(findRevision(db, RevisionKey(document, revNo))[POPIV::FILENAME]);
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV4, document.key()))
        if (!isBlank(revision[POPIV::FILENAME]))
            return true;
    return false;
}

std::string originatorFolder(std::string_view madeBy) {
    return dosFile(companyRef(madeBy));
}

std::string storeRoot(const Session& session) {
    const std::string& root = session.project.localBasePath;
    return asFolder(isBlank(root) ? session.project.dataLocation : root);
}

std::string storedPath(const Session& session, std::string_view madeBy, std::string_view fileName) {
    const std::string name = trim(fileName);
    if (storedForm(name) != StoredName::Local || name == "." || name == "..")
        throw Refusal("The file name [" + name + "] does not name a file in the store of attachments.",
                      "Problem");
    return storeRoot(session) + originatorFolder(madeBy) + "\\" + name;
}

std::string attachmentAddress(const Session& session, std::string_view madeBy, std::string_view fileName) {
    const std::string name = trim(fileName);
    const os::FileSystem& files = session.files;
    std::string address;
    switch (storedForm(name)) {
    case StoredName::None: return {};
    case StoredName::WebAddress: return name;
    case StoredName::Typed:
        if (files.fileExists(name))
            return name;
        address = name;
        break;
    case StoredName::Local:
        if (const std::string stored = storedPath(session, madeBy, name); files.fileExists(stored))
            return stored;
        [[fallthrough]];
    case StoredName::WebStore:
        // What the web store answered, or another installation sent, is opened only as a web address.
        address = trim(session.project.wwwBasePath) + (name.starts_with('/') ? name.substr(1) : name);
        if (os::isWebAddress(address))
            return address;
        break;
    }
    throw Refusal(pageMissingMessage(address), "Problem");
}

std::string tooLongMessage(std::string_view what) {
    return "The " + std::string(what) + " is longer than the " + std::to_string(POPIV::FILENAME.width()) +
           " characters that can be saved for an attachment.";
}

std::string saveAnywayQuestion() {
    return std::string("A file by that name cannot be located.") + CRLF +
           "DO YOU WANT TO SAVE THE LOCATION/FILENAME ANYWAY?" + CRLF +
           "(THIS MIGHT BE NEEDED IF THE DOCUMENT WAS STORED ON A WEB SERVER)";
}

namespace {

constexpr char locationBox[] = "Location";

/// Whether the two paths are one file.
bool sameFile(const os::FileSystem& files, std::string_view a, std::string_view b) {
    const std::optional<os::FileInfo> first = files.info(a), second = files.info(b);
    return first && second && first->identity == second->identity;
}

/// Copies the file at `source` into the store as `destination`, and answers whether it was copied.
bool store(const Session& session, const std::string& source, const std::string& destination) {
    const os::FileSystem& files = session.files;
    if (files.fileExists(destination)) {
        if (sameFile(files, source, destination))
            return false;
        throw Refusal(std::string("A file by the same name already exists in the proposed destination.") +
                          CRLF + "[" + myFullPath(destination) + "]" + CRLF +
                          "YOU SHOULD PROBABLY RENAME THE SELECTED FILE, OR DELETE THE ONE FROM THE PROPOSED "
                          "DESTINATION.",
                      "Problem", locationBox);
    }
    const std::optional<os::FileInfo> original = files.info(source);
    const std::string root = storeRoot(session);
    const bool copied = files.folderExists(root) && copyFile(files, source, destination);
    const std::optional<os::FileInfo> copy = files.info(destination);
    if (!copied || !original || !copy || copy->size != original->size)
        throw Refusal(std::string("Unable to copy the file into the store of attachments.") + CRLF + "[" +
                          destination + "]" + CRLF + CRLF + "The attachment folder [" + root +
                          "] may be missing, or you may not have sufficient access rights." + CRLF +
                          "Nothing has been saved.",
                      "Problem", locationBox);
    return true;
}

/// Removes a file that has been copied into the store when it came from the incoming folder.
void leaveIncoming(const Session& session, const std::string& source, const AttachQuestions& questions) {
    const os::FileSystem& files = session.files;
    const std::string& incoming = session.installation.incoming;
    if (isBlank(incoming) || !files.liesWithin(source, trim(incoming)))
        return;
    if (!attempt([&] { files.erase(source); }) || files.fileExists(source))
        questions.notDeleted();
}

} // namespace

std::optional<std::string> attachFile(Session& session, std::string_view drgNo, std::string_view location,
                                      const AttachQuestions& questions) {
    const std::string typed = trimRight(location);
    if (isBlank(typed))
        throw Refusal("You need to specify a Location for the Filename", "Problem", locationBox);
    const Database& db = session.db();
    table::Cursor revision = findReceipt(db, drgNo);
    if (!revision)
        throw Refusal("Sorry, Cannot Locate Revision (PopIV)", "Error");

    const os::FileSystem& files = session.files;
    // The location names one file: a pattern or a web address finds none.
    const bool found =
        !os::isWebAddress(typed) && typed.find_first_of("*?") == std::string::npos && files.fileExists(typed);
    const std::string source = found ? files.fullPath(typed) : std::string();
    const std::string name = found ? fileNameOf(source) : typed;
    // A name cut to fit would lose the file it names.
    if (std::ssize(name) > POPIV::FILENAME.width())
        throw Refusal(found ? tooLongMessage("name of the selected file") + CRLF +
                                  "YOU SHOULD RENAME THE SELECTED FILE."
                            : tooLongMessage("location"),
                      "Problem", locationBox);
    bool copied = false;
    if (found) {
        session.memories.lastIncoming = myFullPath(source);
        copied = store(session, source, storedPath(session, revision[POPIV::MADEBY], name));
    } else if (!questions.saveAnyway()) {
        return std::nullopt;
    }
    changeRevision(db, revision, [&](table::Row& row) { row.set(POPIV::FILENAME, name); });
    // Only once the copy is whole and named does the incoming file go.
    if (copied)
        leaveIncoming(session, source, questions);
    return name;
}

} // namespace korlith::documents
