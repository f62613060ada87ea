#pragma once

#include "database/database.h"
#include "platform/base/progress.h"

#include <optional>

// Changing, merging and deleting a document number across the tables that carry it: POPIN, POPIV and
// POPIS. Every row of the old key moves, and the document row moves last, so that a run that was cut short
// can be asked for again and completes.

namespace korlith::os {
class FileSystem;
}

namespace korlith::documents {

/// What the user typed on the number change screen.
struct NumberChangeRequest {
    std::string fromMadeBy, fromClientDrg, toMadeBy, toClientDrg, reason;
};

enum class NumberChange {
    /// The new key is free: the document takes it.
    Change,
    /// The new key is a document already: the old one is folded into it.
    Merge,
    /// Both new boxes are blank: the document goes with all its revisions and issue lines.
    Delete,
};

/// What the request asks for, or a Refusal whose text is the screen's message for it.
NumberChange checkNumberChange(const Database& db, const NumberChangeRequest& request);

/// Where the locally attached files of the originators lie: the attachment root, or the project folder.
struct AttachmentStore {
    const os::FileSystem& files;
    std::string root;
};

/// Gives every row of `from` the key `to`, the document row last; with `merge`, the document row of `from`
/// is deleted in place of being renamed. When the originator changes, the revisions' locally attached files
/// are copied into the new originator's folder first, so that they can still be opened; a file that cannot be
/// copied, or whose name is taken there by another file, refuses the change before any row is written.
void changeNumber(const Database& db, const AttachmentStore& store, bool merge, const DocumentKey& from,
                  const DocumentKey& to, const Progress& progress = silently);

/// Deletes the document row, revisions and issue lines of the key, the document row last.
void deleteDocumentNumber(const Database& db, const DocumentKey& document,
                          const Progress& progress = silently);

/// The revision code that both documents hold, which a merge would give the document twice.
std::optional<std::string> sharedRevision(const Database& db, const DocumentKey& from, const DocumentKey& to);

} // namespace korlith::documents
