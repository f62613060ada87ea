#include "projects/code_lists.h"

#include "core/report_jobs.h"
#include "database/code_lookups.h"
#include "platform/base/text.h"

namespace korlith::projects {

std::string_view listName(CodeList list) {
    switch (list) {
    case CodeList::Reasons: return "RCODES";
    case CodeList::Statuses: return "TCODES";
    case CodeList::Sizes: return "ZCODES";
    }
    return {};
}

void setDefaultCode(const Database& db, CodeList list, std::string_view code, bool ticked) {
    const table::Table poppm = db.poppm();
    const table::WriteLock lock(poppm);
    for (table::Cursor& row : codeRows(db, list)) {
        if (row[POPPM::DEFAULT])
            row.set(POPPM::DEFAULT, false);
    }
    if (!ticked)
        return;
    if (table::Cursor chosen = poppm.find(POPPM::POPPM, CodeKey(list, code).fullKey()))
        chosen.set(POPPM::DEFAULT, true);
}

void addCode(table::Cursor& rows, CodeList list, const NewCode& entry) {
    const CodeKey key(list, upper(entry.code));
    const table::Table poppm = rows.table();
    const table::WriteLock lock(poppm);
    if (poppm.find(POPPM::POPPM, key.fullKey())) {
        rows.first();
        throw Refusal("Sorry - Code Already exists", "Error");
    }
    table::Row added = poppm.blankRow();
    added.set(POPPM::DESIGNATOR, key.designator()).set(POPPM::CODE, key.code());
    added.set(POPPM::DESCRIP, entry.descrip);
    added.set(POPPM::COMMENT, encodeText(entry.comment)).set(POPPM::NOTES, encodeText(entry.notes));
    rows.goTo(poppm.append(added));
}

void deleteCode(table::Cursor& rows) {
    if (!rows.onRow())
        return;
    rows.remove();
    if (!rows.previous())
        rows.first();
}

std::string codeText(const table::Record& row, const table::MemoField& field) {
    return uncodeText(row[field]);
}

void setCodeText(table::Cursor& row, const table::MemoField& field, std::string_view typed) {
    if (row.onRow())
        row.set(field, encodeText(typed));
}

report::Job codeListJob(const Session& session, CodeList list, std::string_view title) {
    report::Job job = reportJob(session, listName(list), codeCursor(session.db(), list));
    job.variables["TITLE"] = std::string(title);
    return job;
}

} // namespace korlith::projects
