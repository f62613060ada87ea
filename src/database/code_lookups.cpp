#include "database/code_lookups.h"

#include "platform/base/text.h"

namespace korlith {

namespace {

void setMemo(const Database& db, const CodeKey& row, const table::MemoField& field, std::string_view text) {
    writeCode(db, row, [&](table::Row& values) { values.set(field, isBlank(text) ? "" : text); });
}

} // namespace

table::Cursor findCode(const Database& db, const CodeKey& row) {
    return db.poppm().find(POPPM::POPPM, row.key());
}

bool codeExists(const Database& db, const CodeKey& row) {
    return findCode(db, row).onRow();
}

table::Cursor codeCursor(const Database& db, CodeList list) {
    table::Cursor codes = db.poppm().cursor(POPPM::POPPM);
    codes.setScope(std::string(1, static_cast<char>(list)));
    codes.first();
    return codes;
}

table::Rows codeRows(const Database& db, CodeList list) {
    return table::Rows(codeCursor(db, list));
}

std::string getDescByRef(const Database& db, const CodeKey& row) {
    return findCode(db, row)[POPPM::DESCRIP];
}

bool getFlagByRef(const Database& db, const CodeKey& row) {
    return findCode(db, row)[POPPM::FLAG];
}

std::string getCommentByRef(const Database& db, const CodeKey& row) {
    return findCode(db, row)[POPPM::COMMENT];
}

std::string getNotesByRef(const Database& db, const CodeKey& row) {
    return findCode(db, row)[POPPM::NOTES];
}

void writeCode(const Database& db, const CodeKey& row, const std::function<void(table::Row&)>& change) {
    writeCode(db.poppm(), row, change);
}

void writeCode(const table::Table& poppm, const CodeKey& row,
               const std::function<void(table::Row&)>& change) {
    // A setter never writes to another code that merely begins like this one.
    const std::string key = row.fullKey();
    const table::WriteLock lock(poppm);
    if (table::Cursor existing = poppm.find(POPPM::POPPM, key)) {
        existing.update(change);
        return;
    }
    table::Row added = poppm.blankRow();
    added.set(POPPM::DESIGNATOR, row.designator()).set(POPPM::CODE, row.code());
    change(added);
    poppm.append(added);
}

void setDescByRef(const Database& db, const CodeKey& row, std::string_view text) {
    writeCode(db, row, [&](table::Row& values) { values.set(POPPM::DESCRIP, text); });
}

void setFlagByRef(const Database& db, const CodeKey& row, bool flag) {
    writeCode(db, row, [&](table::Row& values) { values.set(POPPM::FLAG, flag); });
}

void setCommentByRef(const Database& db, const CodeKey& row, std::string_view text) {
    setMemo(db, row, POPPM::COMMENT, text);
}

void setNotesByRef(const Database& db, const CodeKey& row, std::string_view text) {
    setMemo(db, row, POPPM::NOTES, text);
}

bool isIncomingReason(const Database& db, std::string_view drgRese) {
    return findCode(db, {CodeList::Reasons, drgRese})[POPPM::MAPPEDTO] == incomingReason;
}

std::string getAllDesc(const Database& db, CodeList list) {
    std::vector<std::string> entries;
    for (const table::Cursor& code : codeRows(db, list))
        entries.push_back("[" + code[POPPM::CODE] + "]-" + code.trimmed(POPPM::DESCRIP));
    return join(entries, ", ");
}

std::string getAllDrgRese(const Database& db, std::string_view excluded) {
    const std::string excludedCodes = std::string(excluded) + ",";
    std::vector<std::string> entries;
    for (const table::Cursor& reason : codeRows(db, CodeList::Reasons)) {
        if (reason[POPPM::MAPPEDTO] != incomingReason && !contains(excludedCodes, reason[POPPM::CODE] + ","))
            entries.push_back(reason[POPPM::CODE] + "-" + reason.trimmed(POPPM::DESCRIP));
    }
    return join(entries, ", ");
}

} // namespace korlith
