#include "core/forms/choices.h"
#include "database/code_lookups.h"
#include "platform/table/table.h"

namespace korlith {

std::vector<forms::Choice> companyChoices(const Database& db) {
    std::vector<forms::Choice> choices;
    for (const table::Cursor& company : db.popnm().rows(POPNM::POPNM))
        choices.push_back({company.trimmed(POPNM::NAMEREF), company.trimmed(POPNM::NAME)});
    return choices;
}

std::vector<forms::Choice> codeChoices(const Database& db, CodeList list) {
    std::vector<forms::Choice> choices;
    for (const table::Cursor& code : codeRows(db, list))
        choices.push_back({code.trimmed(POPPM::CODE), code.trimmed(POPPM::DESCRIP)});
    return choices;
}

} // namespace korlith
