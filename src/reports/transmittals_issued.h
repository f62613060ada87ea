#pragma once

#include "core/session.h"
#include "platform/base/progress.h"

// The transmittal notes issued to one recipient, or to every recipient, within a range of issue dates.

namespace korlith::reports {

/// One row per transmittal reported, an unchanged copy of POPTR, by recipient and then the recipient's
/// transmittal number.
namespace TMPTR {
inline constexpr table::Order TMPTR{"TMPTR", "NAMEREF+MCINO"};
}

struct TransmittalsRun {
    /// The recipient at its 8 characters; blanks for every recipient.
    std::string nameRef;
    /// The transmittal's reason; blank for any.
    std::string drgRese;
    /// Both inclusive; a blank bound is open, but a transmittal without a date never passes a From date.
    Date from, to;
};

/// Makes TMPTR anew in the temp folder and fills it. Answers its rows, or nothing when the user stopped the
/// scan. The table is closed when it returns.
std::optional<size_t> extractTransmittals(const Session& session, const TransmittalsRun& run,
                                          const Progress& progress);

} // namespace korlith::reports
