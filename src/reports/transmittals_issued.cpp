#include "reports/transmittals_issued.h"

#include "core/work_tables.h"
#include "database/text_helpers.h"
#include "platform/base/text.h"

namespace korlith::reports {

std::optional<size_t> extractTransmittals(const Session& session, const TransmittalsRun& run,
                                          const Progress& progress) {
    const Database& db = session.db();
    const table::Table reported = createWorkTable(session, "TMPTR", POPTR::structure(), {TMPTR::TMPTR});
    const std::string reason = paddedCode(trim(run.drgRese));
    // A recipient's transmittals stand together in date order; with none given, the walk covers them all.
    const std::string recipient = isBlank(run.nameRef) ? std::string() : companyRef(trim(run.nameRef));
    for (const table::Cursor& transmittal : db.poptr().rows(POPTR::POPTR2, recipient)) {
        if (!progress(trim(transmittal[POPTR::NAMEREF]) + " " + trim(transmittal[POPTR::MCINO])))
            return std::nullopt;
        const Date issued = transmittal[POPTR::ISSUDATE];
        if (!isBlank(reason) && transmittal.view(POPTR::DRGRESE) != reason)
            continue;
        // Unlike the document reports' ranges, a missing date is earlier than any From date.
        if ((!run.from.empty() && run.from > issued) || (!run.to.empty() && run.to < issued))
            continue;
        reported.append(transmittal);
    }
    return reported.rowCount();
}

} // namespace korlith::reports
