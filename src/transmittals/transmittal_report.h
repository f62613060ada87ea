#pragma once

#include "core/session.h"
#include "platform/report/job.h"

namespace korlith::transmittals {

/// What becomes of the note of a transmittal without lines: the register refuses to print it, while an issue
/// run prints it, for a recipient without lines still gets a transmittal.
enum class WithoutLines { Refuse, Print };

/// The printed transmittal note of the stored transmittal `issuRef`: the layout TRANSMIT, or the project's
/// own AltTRANSMIT, over the transmittal's lines in order POPIS2 (by originator). Besides the shared
/// variables the layout reads ISSUREF, the transmittal's fields as TR.<field>, the recipient's and our own
/// company's as TO.<field> and FROM.<field>, the project's INCLADDR, FULLDIST, ALLSTATUS and SAMEDAYDIST,
/// SHOWSTATUS (some line carries a status) and the look-ups that it needs. Refusal when the transmittal is
/// gone, and when it has no lines unless `withoutLines` asks for the note that says so.
report::Job transmittalReport(const Session& session, std::string_view issuRef,
                              WithoutLines withoutLines = WithoutLines::Refuse);

} // namespace korlith::transmittals
