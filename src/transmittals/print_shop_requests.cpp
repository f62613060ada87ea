/*
 * Creates, takes up and removes print-shop requests, and keeps the request in hand of the session
 * in step with them. prepareRegisterRequest is the way in from the register: it either takes up
 * the current transmittal's request or asks for a reference and stores a new one. Both ways end in
 * gather, which sets the list of serials and rebuilds the work tables. Storing and removing hold
 * the lock on POPLO and POPTR together, since a request and its links must change as one.
 */
#include "transmittals/print_shop_requests.h"

#include "database/company_lookups.h"
#include "database/document_lookups.h"
#include "database/issue_journal.h"
#include "database/running_numbers.h"
#include "platform/base/text.h"
#include "transmittals/print_shop_totals.h"
#include "transmittals/transmittal_details.h"

#include <algorithm>

namespace korlith::transmittals {

namespace {

// References are stored, offered and searched at this width; an exact search needs the padding to
// match.
constexpr size_t referenceWidth = 30;

/// The serial without its blanks, as lists show it.
std::string bareSerial(std::string_view serial) {
    return trim(serial);
}

/// The serials in ascending order, each once.
std::vector<std::string> inSerialOrder(std::vector<std::string> serials) {
    // The serials are brought to one form before they are compared, so that "12" and " 12" count
    // as the same one.
    for (std::string& serial : serials)
        serial = runningNumber(bareSerial(serial));
    std::sort(serials.begin(), serials.end());
    // unique drops equal neighbours only, which is why the sort comes first.
    serials.erase(std::unique(serials.begin(), serials.end()), serials.end());
    return serials;
}

/// Makes the serials the request in hand's list, and sums their lines.
void gather(Session& session, const std::vector<std::string>& serials) {
    session.task.copyShopTransList = transList(serials);
    // Replaces both work tables: the lines go into TMPIS2 and their sums into TMPIS3.
    buildTotals(session, collectIssueLines(session, serials));
}

} // namespace

bool printShopNamed(const Database& db) {
    return !isBlank(getNameByRef(db, printShop));
}

std::string suggestReference(const Database& db) {
    const std::string last = db.poplo().findHighest(POPLO::POPLO2)[POPLO::LPOREF];
    size_t mark = last.rfind('/');
    if (mark == std::string::npos)
        mark = last.rfind('\\');
    // Without a separator there is no number to raise, so the last reference is offered unchanged;
    // storeRequest refuses it until it is altered.
    if (mark == std::string::npos)
        return padRight(last, referenceWidth);
    // With "AB/00041" as the last reference the mark is at 2, "00041" reads as 41, and the result
    // is "AB/00042" padded to 30.
    const int64_t next = leadingNumber(trimRight(last.substr(mark + 1))) + 1;
    return padRight(last.substr(0, mark + 1) + padLeft(next, 5, '0'), referenceWidth);
}

std::string proposedReference(std::string_view suggestion, std::string_view project) {
    if (!isBlank(suggestion))
        return padRight(suggestion, referenceWidth);
    return padRight(replaceAll(project, "_", "") + "/00001", referenceWidth);
}

// The case is not changed here. storeRequest passes the reference in capitals, as it stores it.
bool referenceUsed(const Database& db, std::string_view lpoRef) {
    return db.poplo().cursor(POPLO::POPLO2).seekExact(padRight(lpoRef, referenceWidth));
}

std::vector<std::string> storeRequest(Session& session, std::string_view lpoRef,
                                      const std::vector<std::string>& serials) {
    const Database& db = session.db();
    const std::string reference = padRight(upper(lpoRef), referenceWidth);
    recoverIssueRun(db);
    table::WriteLock lock{db.poplo(), db.poptr()};
    if (referenceUsed(db, reference))
        throw Refusal("Sorry that reference has been used already.", "Problem");
    // The free transmittals are gathered before anything is written, so that a refusal leaves both
    // tables as they were. Serials that have been deleted or linked meanwhile are passed over.
    std::vector<table::Cursor> free;
    for (const std::string& serial : inSerialOrder(serials)) {
        table::Cursor transmittal = db.poptr().cursor(POPTR::POPTR);
        if (transmittal.seekExact(serial) && isBlank(transmittal.view(POPTR::LPONO)))
            free.push_back(transmittal);
    }
    if (free.empty())
        throw Refusal("Every transmittal chosen has been given a print shop request meanwhile, or has been "
                      "deleted.\r\nNo request has been made.",
                      "Problem");
    // The number is taken after both refusals, so a refused request does not use one up.
    const std::string lpoNo = nextRequestNumber(db);
    table::Row request(db.poplo().structure());
    request.set(POPLO::LPONO, lpoNo)
        .set(POPLO::LPOREF, reference)
        .set(POPLO::ISSUDATE, session.clock.today());
    db.poplo().append(request);
    std::vector<std::string> linked;
    for (table::Cursor& transmittal : free) {
        transmittal.set(POPTR::LPONO, lpoNo);
        linked.push_back(transmittal[POPTR::ISSUREF]);
    }
    // The task changes once everything is stored. Its list of serials is left to the caller, which
    // sets it through gather.
    session.task.lpoNo = lpoNo;
    session.task.lpoRef = reference;
    return linked;
}

std::vector<std::string> coveredSerials(const Database& db, std::string_view lpoNo) {
    std::vector<std::string> serials;
    for (const table::Cursor& transmittal : db.poptr().rows(POPTR::POPTR4, runningNumber(lpoNo)))
        serials.push_back(transmittal[POPTR::ISSUREF]);
    return serials;
}

std::string transList(const std::vector<std::string>& serials) {
    std::vector<std::string> bare;
    for (const std::string& serial : serials)
        bare.push_back(bareSerial(serial));
    return join(bare, ", ");
}

std::vector<std::string> takeUpRequest(Session& session, std::string_view lpoNo) {
    const std::string number = runningNumber(lpoNo);
    session.task.lpoNo = number;
    session.task.lpoRef = padRight(getLpoRefByLpoNo(session.db(), number), referenceWidth);
    std::vector<std::string> serials = coveredSerials(session.db(), number);
    gather(session, serials);
    return serials;
}

void removeRequest(const Database& db, std::string_view lpoNo) {
    const std::string number = runningNumber(lpoNo);
    recoverIssueRun(db);
    table::WriteLock lock{db.poplo(), db.poptr()};
    // Searches afresh on each pass, because clearing LPONO takes the row out of the very order it
    // was found by. Each pass removes one match, and the loop ends when none is left.
    for (table::Cursor transmittal = db.poptr().find(POPTR::POPTR4, number); transmittal;
         transmittal = db.poptr().find(POPTR::POPTR4, number))
        transmittal.set(POPTR::LPONO, "");
    for (table::Cursor request = db.poplo().find(POPLO::POPLO1, number); request;
         request = db.poplo().find(POPLO::POPLO1, number))
        request.remove();
}

std::vector<std::string> prepareRegisterRequest(Session& session, const std::vector<std::string>& picked,
                                                std::string_view current, const AskReference& ask) {
    Task& task = session.task;
    // Cleared first, so that the early returns without a request leave the reference empty, by
    // which the caller tells that none is in hand.
    task.lpoRef.clear();
    task.lpoNo.clear();
    task.copyShopTransList.clear();
    const Database& db = session.db();
    std::vector<std::string> serials =
        picked.empty() ? std::vector<std::string>{std::string(current)} : picked;
    if (picked.empty()) {
        // An empty list has no transmittal to make a request for.
        if (isBlank(current))
            return {};
        const table::Cursor transmittal = db.poptr().find(POPTR::POPTR, runningNumber(current));
        if (!transmittal)
            throw Refusal(transmittalGone, "Error");
        const std::string lpoNo = transmittal[POPTR::LPONO];
        if (!isBlank(lpoNo)) {
            // No new request was made, so no ticks have been used up and the answer is empty.
            takeUpRequest(session, lpoNo);
            return {};
        }
    }
    const std::optional<std::string> reference = ask();
    if (!reference || isBlank(*reference))
        return {};
    std::vector<std::string> linked;
    try {
        linked = storeRequest(session, *reference, serials);
    } catch (const Refusal&) {
        // Leaves no request in hand after a refusal, whatever ask() may have done to the task.
        task.lpoRef.clear();
        throw;
    }
    // Sums the linked serials rather than the picked ones, as those that already had a request
    // stay with it.
    gather(session, linked);
    return picked.empty() ? std::vector<std::string>{} : linked;
}

} // namespace korlith::transmittals
