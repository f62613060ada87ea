#pragma once

#include "exchange/web_store.h"

// The three runs that publish the project to its web store: the ticked revisions of the list awaiting issue,
// every company, and every document size. A request that fails never stops a run.

namespace korlith::exchange {

/// What a run shows while it works, and how it hears the keyboard.
struct UploadWatch {
    /// A notice that goes on by itself.
    std::function<void(std::string_view)> passing;
    /// A notice that waits for a key, or 20 seconds; answers whether Esc closed it.
    std::function<bool(std::string_view)> waiting;
    /// Reads the keys pressed since it was last asked: whether Esc was among them.
    std::function<bool()> escaped;
    /// For each request, so that the window stays alive while it runs.
    net::Watch request;
};

/// The upload shape: the fields of an issue line and the store's reply, COMMENTS.
namespace TMPIS3 {
inline constexpr table::MemoField COMMENTS{"COMMENTS"};
const table::Structure& structure();
} // namespace TMPIS3

/// The question asked before the ticked revisions are sent.
std::string revisionUploadQuestion(int picked);

/// Sends each ticked row of `pickList` (TMPIS1, walked in its order) and answers TMPIS3, made afresh, with a
/// copy of each such row and what came of it. A row whose revision has left the project is not sent.
table::Table uploadRevisions(const Session& session, const table::Table& pickList, int picked,
                             const UploadWatch& watch);

/// Sends every company in reference order, until Esc is read before one.
void uploadCompanies(const Session& session, const UploadWatch& watch);

/// Sends every size of the list in code order. The keys are read as each size begins, and an Esc read
/// there still lets that size go; the run ends before the next.
void uploadSizes(const Session& session, const UploadWatch& watch);

} // namespace korlith::exchange
