/*
 * Puts the copies that a recipient gets into words. Full-size and reduced copies each give one
 * part, the parts are joined, and the fixed form is then brought to its width.
 */
#include "database/issue_type.h"

#include "database/code_lookups.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

std::string countAndSize(int64_t count, std::string_view size, IssueTypeForm form) {
    // Two copies of A1 give " 2xA1" here and "2xA1" in the free form. Only the free form drops the
    // "x" when there is no size.
    if (form == IssueTypeForm::Fixed)
        return padLeft(count, 2) + "x" + paddedCode(size);
    return std::to_string(count) + (isBlank(size) ? " " : "x") + paddedCode(size);
}

std::string inForm(const std::string& text, IssueTypeForm form) {
    // Room for two parts with two-digit counts: "12xA1 & 10xA3" is 5 + 3 + 5 characters.
    constexpr size_t fixedWidth = 13;
    return form == IssueTypeForm::Fixed ? padRight(trim(text), fixedWidth) : text;
}

} // namespace

Copies Copies::of(const table::Record& line) {
    // The order must match that of the members of Copies.
    return {line[POPIS::FSCOPIES], line[POPIS::FULLSIZE], line[POPIS::SDCOPIES], line[POPIS::SHOTDOWN]};
}

std::string issueType(const Copies& copies, IssueTypeForm form) {
    std::vector<std::string> parts;
    // Zero adds no part, so a line without any copies gives an empty text, or blanks in the fixed
    // form.
    if (copies.fsCopies > 0)
        parts.push_back(countAndSize(copies.fsCopies, copies.fullSize, form));
    if (copies.fsCopies < 0)
        parts.push_back("Or@" + paddedCode(copies.fullSize));
    if (copies.sdCopies != 0)
        parts.push_back(countAndSize(copies.sdCopies, copies.shotDown, form));
    return inForm(join(parts, " & "), form);
}

std::string issueType(const Database& db, const Copies& copies, std::string_view drgRese,
                      IssueTypeForm form) {
    // An empty reason must not reach the look-up, where a key without its code would find the
    // first reason of the list.
    if (!isBlank(drgRese) && getFlagByRef(db, {CodeList::Reasons, drgRese}))
        return inForm("(Blind)", form);
    return issueType(copies, form);
}

} // namespace korlith
