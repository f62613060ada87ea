#pragma once

#include "core/session.h"

#include <functional>

// The base data copy: the project header, the code lists and settings, and the companies, as three free
// tables POPPJ.DBF, POPPM.DBF and POPNM.DBF in a folder, carried from one project into another.

namespace korlith::maintenance {

/// Which of the three tables a run takes.
struct BaseDataTables {
    bool header = true, settings = true, companies = true;
};

/// What a run shows on its message line, and the boxes of its problems, titled "Error".
struct BaseDataEvents {
    std::function<void(const std::string& step)> message;
    std::function<void(const std::string& problem)> problem;
};

/// Writes the open project's tables into `folder`, the settings without the structure version row. Refusals
/// for the project's own folder or one inside it, and for a folder that holds a database (an empty folder
/// names the project's own). True when every table asked for was written; `EXPORT_PATH` becomes the folder
/// in any case.
bool exportBaseData(Session& session, std::string_view folder, const BaseDataTables& tables,
                    const BaseDataEvents& events);

/// Replaces the open project's rows of each table asked for with those of the copy in `folder`. The project
/// keeps its number and title, its structure version row and its own organisation. A copy is read whole
/// before its table is touched, and a table that another workstation has open is left as it was; each
/// problem is told, and the run is then not completed. True when every table asked for was replaced.
bool importBaseData(Session& session, std::string_view folder, const BaseDataTables& tables,
                    const BaseDataEvents& events);

} // namespace korlith::maintenance
