#pragma once

#include "core/session.h"
#include "platform/base/progress.h"

namespace korlith::projects {

/// The folder of a new project under `basePath`: the number filled up to 10 characters with "_" and made safe
/// as a folder name; `basePath` alone when no number is given.
std::string newProjectFolder(std::string_view basePath, std::string_view number);

/// Adds the list row of a completely new project and answers a cursor on it, or turns it down.
table::Cursor addNewProject(const table::Table& list, std::string_view basePath, std::string_view description,
                            std::string_view folder);

/// `SUBFOLDERSEARCH`: lists every file below `top` whose name matches `mask`, folder by folder, breadth
/// first, into the work table `TMPFILES` of `workFolder`, which it answers. Linked folders are not followed.
table::Table subFolderSearch(table::Engine& engine, std::string_view top, std::string_view mask,
                             std::string_view workFolder, const Progress& progress);

namespace TMPFILES {
inline constexpr table::TextField FULLNAME{"FULLNAME", 240};
inline constexpr table::NumberField FILESIZE{"FILESIZE", 12};
inline constexpr table::DateField FILEDATE{"FILEDATE"};
inline constexpr table::TextField FILETIME{"FILETIME", 8};
inline constexpr table::TextField FILEATTR{"FILEATTR", 20};
inline constexpr table::Order TMPFILES{"TMPFILES", "FULLNAME"};
} // namespace TMPFILES

/// What a search of a folder tree for projects found.
struct ProjectSearch {
    int found = 0, withoutHeader = 0, added = 0, listed = 0;

    /// The four lines of the "Done" box.
    std::string report() const;
};

/// Adds every project below `top` that the list lacks, described by its own title.
ProjectSearch addProjectsBelow(table::Engine& engine, const table::Table& list, std::string_view top,
                               std::string_view workFolder, const Progress& progress);

} // namespace korlith::projects
