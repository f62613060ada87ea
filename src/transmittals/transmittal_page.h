#pragma once

#include "core/session.h"

// The HTML transmittal note: the page form of one stored transmittal, the same wherever it is produced.
// Stored values are escaped, so that a "<" or "&" in a name or title shows as typed.

namespace korlith::transmittals {

/// What a page reads besides the tables.
struct PageSettings {
    DateOrder dateOrder = DateOrder::DayMonthYear;
    /// The web store's features are on, so stored files get links.
    bool wwwLink = false;
    /// The web address of the stored attachments, ending in "/".
    std::string wwwBasePath;

    static PageSettings of(const Session& session);
};

/// The anchor to a revision's file in the web store, or nothing when the file is not held there (its name
/// lacks the originator folder and "/"). The name's parts are percent-encoded in the address; a name that is
/// a web address of its own is linked as it stands.
std::optional<std::string> webStoreLink(const PageSettings& settings, std::string_view fileName);

/// The page of `transmittal`, a row of POPTR, whose serial `issuRef` is written as given. With `appended`,
/// the page begins on a new printed page, to follow another in one file.
std::string transmittalPage(const Database& db, const table::Record& transmittal, std::string_view issuRef,
                            const PageSettings& settings, bool appended = false);

/// The page's own file: the temp folder, the serial without blanks, ".HTM".
std::string transmittalPagePath(const Session& session, std::string_view issuRef);

/// Writes the page of the stored transmittal `issuRef` to its own file and answers the path. Refusal when the
/// transmittal is no longer there; an Error when the file cannot be written, and then no earlier page of
/// that name is left to be shown or mailed.
std::string writeTransmittalPage(const Session& session, std::string_view issuRef);
/// Adds the page to the end of `file`, after a page break; `file` is made when missing.
void appendTransmittalPage(const Session& session, std::string_view issuRef, std::string_view file);
/// The same for several, in the order given. When one is no longer there, none is added.
void appendTransmittalPages(const Session& session, const std::vector<std::string>& issuRefs,
                            std::string_view file);

/// Writes a generated page whole, or reports why it could not and leaves no page of that name.
void writePage(const Session& session, std::string_view path, std::string_view text);

} // namespace korlith::transmittals
