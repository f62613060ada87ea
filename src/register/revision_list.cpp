/*
 * Keeps a sorted working copy of one document's revisions in step with the database.
 * createRevisionList must come first, since it registers the key function and makes the table;
 * fillRevisionList then loads it. After a change, syncListRow reads the stored row again and
 * rewrites, adds or removes its copy.
 */
#include "register/revision_list.h"

#include "core/work_tables.h"
#include "database/document_lookups.h"
#include "database/text_helpers.h"
#include "platform/base/text.h"

namespace korlith::documents {

namespace {

/// Newest first: the days from the date received to the far-future date, then the receipt number counted
/// down from the highest possible.
std::string newestFirst(const std::vector<std::string>& arguments) {
    const Date received = Date::fromKey(arguments.at(0));
    const int64_t drgNo = leadingNumber(trim(arguments.at(1)));
    // Zero padding makes the text sort as numbers do. On one date, receipt 7 gives 99999992 and
    // receipt 5 gives 99999994, so 7 sorts first.
    return padLeft(btod(lastDate) - received, 7, '0') + padLeft(99'999'999 - drgNo, 8, '0');
}

table::Cursor listRowOf(const table::Table& list, std::string_view drgNo) {
    table::Cursor row = list.cursor(TMPIV);
    row.setFilter([number = runningNumber(drgNo)](const table::Record& each) {
        return each.view(POPIV::DRGNO) == number;
    });
    row.first();
    return row;
}

} // namespace

table::Table createRevisionList(const Session& session) {
    // The 15 is the key's length: 7 digits for the days and 8 for the receipt.
    session.engine.registerFunction(
        {"NEWESTFIRST", 15, [](const std::string&, const std::vector<std::string>& arguments) {
             return newestFirst(arguments);
         }});
    return createWorkTable(session, "TMPIV", POPIV::structure(), {TMPIV});
}

void fillRevisionList(const Database& db, const table::Table& list, const DocumentKey& document) {
    for (const table::Cursor& revision : db.popiv().rows(POPIV::POPIV5, document.key()))
        list.append(revision);
}

table::Cursor syncListRow(const Database& db, const table::Table& list, std::string_view drgNo) {
    const table::Cursor revision = findReceipt(db, runningNumber(drgNo));
    table::Cursor row = listRowOf(list, drgNo);
    if (!revision) {
        if (row)
            row.remove();
        return list.cursor(TMPIV);
    }
    if (row)
        row.update([&](table::Row& copy) { copy.takeFrom(revision); });
    else
        row.goTo(list.append(revision));
    // A fresh cursor, because row still carries the filter that hides the other revisions.
    table::Cursor placed = list.cursor(TMPIV);
    placed.goTo(row.rowNumber());
    return placed;
}

} // namespace korlith::documents
