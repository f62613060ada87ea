#pragma once

#include "core/session.h"

namespace korlith {

/// Makes an empty table in the temp folder, in place of any of that name, which must be closed.
table::Table createWorkTable(const Session& session, std::string_view name, const table::Structure& structure,
                             const std::vector<table::Order>& orders = {});
/// Shares the handle when the table is open already.
table::Table openWorkTable(const Session& session, std::string_view name);

/// The documents picked in the register, in the layout of POPIN.
namespace TMPPICK {
inline constexpr table::Order TMPPICK{"TMPPICK", "MADEBY+CLIENTDRG"};
/// The order when the table holds the transmittal register's picked serial numbers, in MADEBY.
inline constexpr table::Order bySerial{"TMPPICK", "MADEBY"};
} // namespace TMPPICK

/// The pick list of an issue, in the layout of POPIS; FLAG is the tick.
inline constexpr table::Order TMPIS1{"TMPIS1", "MADEBY+CLIENTDRG+REVNO"};
/// The pending lines of an issue, in the layout of POPIS.
inline constexpr table::Order TMPIS2{"TMPIS2", "NAMEREF+MADEBY+CLIENTDRG+REVNO"};

} // namespace korlith
