#pragma once

#include "core/session.h"
#include "platform/forms/boxes.h"

namespace korlith {

/// The project's companies, in reference order, as the entries of an originator or recipient combo box.
std::vector<forms::Choice> companyChoices(const Database& db);

/// A code list of the project, in code order, as the entries of a combo box.
std::vector<forms::Choice> codeChoices(const Database& db, CodeList list);

} // namespace korlith
