#pragma once

#include "database/keys.h"
#include "database/tables.h"
#include "platform/table/container.h"

namespace korlith {

inline constexpr char containerName[] = "Korlith.DBC";

/// The container of the project in `folder`.
std::string containerPath(std::string_view folder);
/// The .DBF file of the table `name` in `folder`.
std::string tablePath(std::string_view folder, std::string_view name);
/// Lets the engine work out the keys of POPIN3. A Database sees to this itself.
void registerKeyFunctions(table::Engine& engine);

/// An open project. While it lives, nobody can pack or upgrade the project. Its tables are shared, opened
/// when first asked for and then kept open.
class Database {
public:
    Database(table::Engine& engine, std::string_view folder);

    table::Engine& engine() const { return *engine_; }
    /// A full path, ending in "\".
    const std::string& folder() const { return folder_; }

    /// Documents.
    table::Table popin() const;
    /// Revisions; write them only through revisions.h.
    table::Table popiv() const { return opened(popiv_, "POPIV"); }
    /// Issue lines.
    table::Table popis() const { return opened(popis_, "POPIS"); }
    /// Companies.
    table::Table popnm() const { return opened(popnm_, "POPNM"); }
    /// The project header.
    table::Table poppj() const { return opened(poppj_, "POPPJ"); }
    /// Code lists and settings.
    table::Table poppm() const { return opened(poppm_, "POPPM"); }
    /// Transmittals.
    table::Table poptr() const { return opened(poptr_, "POPTR"); }
    /// Print-shop requests.
    table::Table poplo() const { return opened(poplo_, "POPLO"); }

private:
    table::Table opened(table::Table& kept, std::string_view name) const;

    table::Engine* engine_;
    std::string folder_;
    table::Container container_;
    mutable table::Table popin_, popiv_, popis_, popnm_, poppj_, poppm_, poptr_, poplo_;
};

} // namespace korlith
