#pragma once

#include "core/session.h"

// Giving a company a new reference throughout the project.

namespace korlith::companies {

/// The folder of a company's attached files inside the attachment root.
std::string originatorFolder(std::string_view attachmentRoot, std::string_view nameRef);

/// Turns down a new reference for the company `oldRef`: a blank one, the same one, or one in use.
void checkNewReference(const Database& db, std::string_view oldRef, std::string_view newRef);

/// What became of the company's folder of attached files.
struct FolderMove {
    enum class Outcome {
        Moved,
        /// Both references name the same folder, so there was nothing to move.
        SameFolder,
        /// The move failed: there is no such folder, the new one exists already, or a file is in use.
        Failed,
        /// Other companies' references name the folder too, so it was left where it was.
        Shared,
    };
    Outcome outcome = Outcome::Moved;
    /// For Shared, those companies' references.
    std::vector<std::string> sharers;

    /// What the user is told; empty when all is well.
    std::string message() const;
};

/// Rewrites every live row that names the company by `oldRef` (issue lines as recipient and as originator,
/// revisions, transmittals and documents, then the company's own row) to `newRef`, and moves the company's
/// folder inside `attachmentRoot`, unless other companies map to it too. The company's own row is written
/// last, under the lock that keeps others out of all five tables, so an interrupted change can be made again
/// and completes. During the move the root of the project's drive is the current folder, and afterwards the
/// project's folder is.
FolderMove changeReference(const Database& db, os::FileSystem& files, std::string_view attachmentRoot,
                           std::string_view oldRef, std::string_view newRef);

} // namespace korlith::companies
