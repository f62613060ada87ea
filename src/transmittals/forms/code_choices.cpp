/*
 * Turns the rows of a code list into combo box choices, in the order codeRows() yields them, each
 * a trimmed code with its trimmed description.
 */
#include "transmittals/forms/code_choices.h"

#include "database/code_lookups.h"
#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::transmittals {

std::vector<forms::Choice> codeChoices(const Database& db, CodeList list) {
    std::vector<forms::Choice> choices;
    for (const table::Cursor& code : codeRows(db, list))
        choices.push_back({code.trimmed(POPPM::CODE), code.trimmed(POPPM::DESCRIP)});
    return choices;
}

} // namespace korlith::transmittals
