#pragma once

#include "database/database.h"
#include "database/layouts.h"
#include "database/project_lock.h"

namespace korlith {

/// The path of a table ("POPNM", "POPPJ", "POPPM") of the defaults for new projects: in the program folder,
/// else in the Korlith home, else in C:\APPS\KORLITH\.
std::optional<std::string> findProjectDefaults(const os::FileSystem& files, std::string_view programFolder,
                                               std::string_view tableName);

struct MakeTablesEvents {
    /// For the message line.
    std::function<void(std::string_view text)> message = [](std::string_view) {};
    /// For the status box of one of projectTables().
    std::function<void(std::string_view tableName, std::string_view text)> status = [](auto, auto) {};
    /// Asks the question "Import Default Names".
    std::function<bool()> importDefaultNames = [] { return false; };
};

/// Packs and re-indexes the tables that `folder` holds, and makes and seeds whatever is missing: a new
/// database at version 1.02, a lost table at the stored version. The caller has closed its own Database.
/// CannotLock or ProjectInUse when the project cannot be had; nothing is changed then. Answers the names of
/// the tables whose index orders disagreed with their rows before they were rebuilt.
std::vector<std::string> makeTables(table::Engine& engine, std::string_view folder,
                                    std::string_view programFolder, const MakeTablesEvents& events = {});

/// For tests and tools: makes `folder`, and in it what makeTables() without defaults followed by
/// upgradeStructure() would leave, only sooner.
void createCurrentDatabase(table::Engine& engine, std::string_view folder);

} // namespace korlith
