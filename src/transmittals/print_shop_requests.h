#pragma once

#include "core/session.h"

// Print-shop requests: a row of POPLO, and the transmittals whose LPONO points to it. What a request asks
// for is never stored; it is summed again from their lines (print_shop_totals.h).

namespace korlith::transmittals {

// The issue run makes its request from these pieces: printShopNamed(), askRequestReference()
// (forms/request_reference_form.h), storeRequest() for its serials, buildTotals() over its own stored lines
// and transList() of its serials, then outputRequest() (forms/print_shop_output.h).

/// Whether the project has a print shop to ask: its row exists and has a name.
bool printShopNamed(const Database& db);

/// The reference to offer for the next request: the one that sorts last, with the number after its last
/// "/" (else "\") raised by one and written in five digits; blanks when there is no request.
std::string suggestReference(const Database& db);
/// What the reference box starts with: the suggestion, or for a project's first request its number (less
/// any "_", trailing blanks kept) and "/00001". Both at 30 characters.
std::string proposedReference(std::string_view suggestion, std::string_view project);
/// Whether a stored request has this reference, padded to 30.
bool referenceUsed(const Database& db, std::string_view lpoRef);

/// Stores a request under `lpoRef` for those of `serials` that have no request yet, and links them to it.
/// The reference is checked, and the number taken, under the tables' lock, so that another workstation's
/// request made meanwhile is neither given the same number nor shares the reference. Answers the serials
/// linked. A Refusal, and nothing stored, when the reference has been used or none of them is free.
std::vector<std::string> storeRequest(Session& session, std::string_view lpoRef,
                                      const std::vector<std::string>& serials);

/// The serials of the transmittals that the request covers, in serial order.
std::vector<std::string> coveredSerials(const Database& db, std::string_view lpoNo);
/// The serials joined as COPYSHOP_TRANSLIST has them: "12, 13".
std::string transList(const std::vector<std::string>& serials);
/// Takes up the stored request `lpoNo`: its number, reference and covered serials become the request in
/// hand. Answers the serials.
std::vector<std::string> takeUpRequest(Session& session, std::string_view lpoNo);

/// Removes the request, and its link from every transmittal that it covered.
void removeRequest(const Database& db, std::string_view lpoNo);

/// Runs the reference dialog: the accepted reference, or nothing when the request was aborted.
using AskReference = std::function<std::optional<std::string>()>;

/// The request that a print-shop button of the transmittal register works on, made ready in the work
/// tables and the request in hand (`task.lpoRef`, `task.lpoNo`, `task.copyShopTransList`):
/// - with transmittals `picked`, a new request for those of them that have none yet;
/// - else, for the `current` transmittal without a request, a new request for it alone;
/// - else the request that `current` belongs to, taken up again without a question.
/// A new request is asked for through `ask`. Answers the serials whose ticks the new request used up;
/// `task.lpoRef` is empty when no request is in hand (aborted, or nothing left to cover).
std::vector<std::string> prepareRegisterRequest(Session& session, const std::vector<std::string>& picked,
                                                std::string_view current, const AskReference& ask);

} // namespace korlith::transmittals
