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
    return runningNumber(numberAfter(db.popiv().findHighest(POPIV::POPIV2), POPIV::DRGNO));
}

std::string nextSerialNumber(const Database& db) {
    return runningNumber(numberAfter(db.poptr().findHighest(POPTR::POPTR), POPTR::ISSUREF));
}

std::string nextRecipientNumber(const Database& db, std::string_view nameRef) {
    const std::string company = companyRef(nameRef);
    // The company's latest transmittal, found through another order, bounds its highest number too.
    const table::RowNumber latest = db.poptr().findLast(POPTR::POPTR1, company).rowNumber();
    return recipientNumber(numberAfter(db.poptr().findHighest(POPTR::POPTR3, company, latest), POPTR::MCINO));
}

std::string nextRequestNumber(const Database& db) {
    return runningNumber(numberAfter(db.poplo().findHighest(POPLO::POPLO1), POPLO::LPONO));
}

} // namespace korlith
