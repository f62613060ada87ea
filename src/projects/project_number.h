#pragma once

#include "core/session.h"

// Giving the open project a new number, and its folder and this workstation's list a new name to match.

namespace korlith::projects {

/// A typed new number as the project will hold it, in upper case at its 10 characters; or turned down, for an
/// empty number, one that begins with "COPYSHOP", the project's own number, a number that a header of the
/// project has already, or a folder that holds no project database.
std::string checkNewNumber(const Session& session, std::string_view typed);

/// The folder that the project's folder would be renamed to for the new number: every occurrence of the old
/// number replaced. Empty when the folder is not named after the old number, or names the new one already.
std::string renamedFolder(std::string_view dataLocation, std::string_view oldNumber,
                          std::string_view newNumber);

/// Writes the new number into every row of each of the project's tables that has a field PROJECTNO. Every
/// table is had to itself first, so a project that is in use elsewhere is turned down with nothing changed.
/// `message` is told the name of each table as it is changed.
void writeProjectNumber(
    Session& session, std::string_view number,
    const std::function<void(std::string_view text)>& message = [](std::string_view) {});

/// Points the rows of this workstation's list that lie at or inside `from` at the same place inside `to`,
/// and answers how many there were. An Error, with the list as it was, when the list cannot be had.
int repointProjectList(Session& session, std::string_view from, std::string_view to);

struct NumberChangeEvents {
    /// For the message line.
    std::function<void(std::string_view text)> message;
    /// Asks whether the folder is to be renamed.
    std::function<bool(std::string_view text, std::string_view title)> ask;
    /// Tells how the renaming went.
    std::function<void(std::string_view text, std::string_view title)> tell;
};

/// The whole change, once checkNewNumber() has passed and the user has agreed: the number, then, when the
/// folder is named after the number and the user agrees, the folder and the list.
void changeProjectNumber(Session& session, std::string_view number, const NumberChangeEvents& events);

} // namespace korlith::projects
