#include "database/running_numbers.h"

#include "platform/base/text.h"

namespace korlith {

namespace {

/// Off the rows a field reads as blanks, which makes the first number 1.
int64_t numberAfter(const table::Cursor& last, const table::TextField& field) {
    return leadingNumber(last.view(field)) + 1;
}

} // namespace

std::string getNewDocNo(const Database& db) {
    return runningNumber(numberAfter(db.popiv().findLast(POPIV::POPIV2), POPIV::DRGNO));
}

std::string nextSerialNumber(const Database& db) {
    return runningNumber(numberAfter(db.poptr().findLast(POPTR::POPTR), POPTR::ISSUREF));
}

std::string nextRecipientNumber(const Database& db, std::string_view nameRef) {
    return recipientNumber(
        numberAfter(db.poptr().findLast(POPTR::POPTR3, companyRef(nameRef)), POPTR::MCINO));
}

std::string nextRequestNumber(const Database& db) {
    return runningNumber(numberAfter(db.poplo().findLast(POPLO::POPLO1), POPLO::LPONO));
}

} // namespace korlith
