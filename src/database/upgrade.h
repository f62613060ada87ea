#pragma once

#include "database/database.h"
#include "database/project_lock.h"

namespace korlith {

/// The settings row that holds the structure version.
inline constexpr CodeKey versionRow = "0-1";

/// The structure version of the project in `folder`, trimmed; empty when it has none.
std::string storedVersion(table::Engine& engine, std::string_view folder);
/// Writes the structure version.
void updateStpm(table::Engine& engine, std::string_view folder, std::string_view version);

enum class StructureAge { Older, Current, Newer };
/// How a stored version stands to the program's. One that is empty or no number is older.
StructureAge structureAge(std::string_view storedVersion);

/// No step leads on from the stored version. Nothing was changed.
class UnknownVersion : public Refusal {
public:
    explicit UnknownVersion(const std::string& version,
                            std::source_location where = std::source_location::current());
};

struct UpgradeEvents {
    /// For the message line.
    std::function<void(std::string_view text)> message = [](std::string_view) {};
    /// One line as each step starts, and at last "Update Completed".
    std::function<void(std::string_view text)> line = [](std::string_view) {};
};

/// Brings the project to the current version, recording each version as it is reached, so that a run that
/// was cut short can be taken up again. The caller has closed its own Database. CannotLock, ProjectInUse
/// or UnknownVersion when it cannot start.
void upgradeStructure(table::Engine& engine, std::string_view folder, const UpgradeEvents& events = {});

} // namespace korlith
