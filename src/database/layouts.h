#pragma once

#include "database/tables.h"

// What each project table holds at each structure version. A version is counted in hundredths here.

namespace korlith {

inline constexpr int firstVersion = 100;
inline constexpr int creationVersion = 102;
inline constexpr int currentVersion = 110;

/// 102 is "1.02".
std::string versionText(int version);
/// Nothing unless the text is one of "1.00" to "1.10".
std::optional<int> knownVersion(std::string_view text);

struct TableLayout {
    struct VersionedField {
        table::Field field;
        int since = firstVersion;
    };
    struct VersionedOrder {
        table::Order order;
        /// What is shown while the order is built.
        std::vector<std::string_view> statusTexts = {};
        int since = firstVersion;
    };

    std::string_view name;
    std::string_view caption;
    /// A field that was widened is listed again, with its new width.
    std::vector<VersionedField> fields;
    std::vector<VersionedOrder> orders;
    int since = firstVersion;

    table::Structure structureAt(int version) const;
    std::vector<table::Order> ordersAt(int version) const;
};

/// The eight tables, in the order in which they are made and packed.
const std::vector<TableLayout>& projectTables();
const TableLayout& tableLayout(std::string_view name);

} // namespace korlith
