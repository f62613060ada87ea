/*
 * Finds, colours, annotates and deletes companies of the register, and names those set to receive
 * originals. Deleting is the guarded path: deleteCompany() locks, rereads the row, lets
 * checkDeletable() throw, and removes the row only if it did not. Comments are stored encoded, so
 * they are read through commentsOf() and written through saveComments().
 */
#include "companies/company_register.h"

#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::companies {

namespace {

constexpr forms::Colour white{255, 255, 255};

} // namespace

forms::Colour compColour(const table::Record& company) {
    const std::string_view nameRef = company.view(POPNM::NAMEREF);
    if (nameRef == ownOrganisation)
        return aColor;
    if (nameRef == printShop)
        return bColor;
    return white;
}

// Searches with a cursor of its own, so `company` stays where it was when nothing matches. Typed
// "ab " is sought as "AB".
bool findCompanyStarting(table::Cursor& company, std::string_view typed) {
    const std::string prefix = trimRight(upper(typed));
    table::Cursor found = company.table().find(POPNM::POPNM, prefix);
    if (!found)
        return false;
    company.goTo(found.rowNumber());
    return true;
}

std::string commentsOf(const table::Record& company) {
    return uncodeText(company[POPNM::COMMENTS]);
}

void saveComments(const Database& db, table::RowNumber company, std::string_view comments) {
    table::Cursor row = db.popnm().cursor();
    // Compares the decoded texts, so unchanged comments cause no write. A row that cannot be
    // reached is passed over silently.
    if (!row.goTo(company) || commentsOf(row) == comments)
        return;
    row.set(POPNM::COMMENTS, encodeText(comments));
}

void checkDeletable(const Database& db, std::string_view nameRef, const std::string& list) {
    const std::string company = companyRef(nameRef);
    if (company == ownOrganisation)
        throw Refusal("Unable to delete Project Address", "This Item Relates To The Current Project", list);
    if (db.popis().find(POPIS::POPIS4, company))
        throw Refusal("Unable to delete", "Issues Exist", list);
    if (db.popin().find(POPIN::POPIN1, company))
        throw Refusal("Unable to delete", "Documents Exist", list);
}

void deleteCompany(const Database& db, table::Cursor& company, const std::string& list) {
    // Issues and documents are locked along with the company, so that none can be added for it
    // between the check and the removal.
    const table::WriteLock lock({db.popnm(), db.popis(), db.popin()});
    if (!company.reread())
        return;
    checkDeletable(db, company[POPNM::NAMEREF], list);
    company.remove();
}

std::vector<std::string> originalReceivers(const Database& db) {
    std::vector<std::string> receivers;
    for (const table::Cursor& company : db.popnm().rows(POPNM::POPNM)) {
        // A negative number stands for originals: -1 is listed, 0 is not.
        if (company[POPNM::FSCOPIES] < 0)
            receivers.push_back(company[POPNM::NAMEREF]);
    }
    return receivers;
}

// Does not test how many receivers there are; the caller decides when the message is due.
std::string tooManyOriginalsMessage(const std::vector<std::string>& receivers) {
    std::string text = std::string(systemName) +
                       " only allows there to be ONE recipient of original documents" + CRLF +
                       "CURRENTLY THE FOLLOWING ARE SETUP TO RECEIVE THEM WHERE POSSIBLE:" + CRLF + CRLF;
    for (const std::string& receiver : receivers)
        text += receiver + CRLF;
    return text + CRLF + "YOU SHOULD SET ONE OF THEM TO RECEIVE REAL COPIES";
}

} // namespace korlith::companies
