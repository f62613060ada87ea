#pragma once

#include "core/session.h"

namespace korlith::projects {

/// The project header of the open folder: the row of `project`, or the first when that is empty; off the
/// rows when the project has none.
table::Cursor findHeader(const Database& db, std::string_view project);

/// The number that a project without a header is offered: the name of its own folder.
std::string proposedNumber(std::string_view dataLocation);
/// A typed number made fit to name files and folders: "_" for what cannot stand there, at 10 characters.
std::string projectNumber(std::string_view typed);

/// Makes the header of a new project, from the defaults for new projects when there are any, and seeds the
/// rows that every project needs; or turns the number down.
void saveProjectHeader(Session& session, std::string_view number, std::string_view title);

} // namespace korlith::projects
