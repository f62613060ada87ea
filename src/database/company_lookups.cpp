#include "database/company_lookups.h"

#include "platform/base/text.h"

#include <map>
#include <set>

namespace korlith {

namespace {

/// The parts of an address that come before the post code.
constexpr table::TextField addressParts[] = {POPNM::CONTACT,  POPNM::NAME,     POPNM::ADDRESS1,
                                             POPNM::ADDRESS2, POPNM::ADDRESS3, POPNM::ADDRESS4,
                                             POPNM::ADDRESS5};

table::Cursor companyOrOwn(const Database& db, std::string_view nameRef) {
    const bool isFullWidth = std::ssize(nameRef) == POPNM::NAMEREF.width();
    return findCompany(db, isFullWidth ? nameRef : ownOrganisation);
}

} // namespace

table::Cursor findCompany(const Database& db, std::string_view nameRef) {
    return db.popnm().find(POPNM::POPNM, companyRef(nameRef));
}

std::string getNameByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::NAME];
}

std::string getNmDescByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::DESC];
}

std::string getTelNoByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::TFNO];
}

std::string getFaxNoByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::FAXNO];
}

std::string getEmailByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::EMAIL];
}

bool wantsDistByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::INCLDIST];
}

bool getFinishedByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::FINISHED];
}

bool hideOnMtxByRef(const Database& db, std::string_view nameRef) {
    return companyOrOwn(db, nameRef)[POPNM::HIDEONMTX];
}

std::string getAddressByRef(const Database& db, std::string_view nameRef) {
    const table::Cursor company = companyOrOwn(db, nameRef);
    const auto lineOf = [&](const table::TextField& part) {
        return isBlank(company.view(part)) ? "" : company[part] + CRLF;
    };
    std::string address;
    for (const table::TextField& part : addressParts)
        address += lineOf(part);
    return address + lineOf(POPNM::POSTCODE);
}

std::string getOneLineAddressByRef(const Database& db, std::string_view nameRef) {
    const table::Cursor company = companyOrOwn(db, nameRef);
    std::string address;
    for (const table::TextField& part : addressParts) {
        if (!isBlank(company.view(part)))
            address += company.trimmed(part) + "  ";
    }
    return address + company.trimmed(POPNM::POSTCODE);
}

std::string getDistByDocNo(const Database& db, std::string_view drgNo, std::string_view addressee,
                           std::string_view prefix, Date since) {
    if (!wantsDistByRef(db, addressee))
        return {};

    std::map<std::string, std::set<std::string>> reasonsByRecipient;
    for (const table::Cursor& line : db.popis().rows(POPIS::POPIS, runningNumber(drgNo))) {
        if (line.view(POPIS::NAMEREF) != addressee && line[POPIS::ISSUDATE] >= since)
            reasonsByRecipient[line[POPIS::NAMEREF]].insert(line[POPIS::DRGRESE]);
    }

    std::vector<std::string> entries;
    for (const auto& [recipient, reasons] : reasonsByRecipient)
        entries.push_back(trimRight(recipient) + " [" + join({reasons.begin(), reasons.end()}, ",") + "]");
    return std::string(prefix) + join(entries, ", ");
}

} // namespace korlith
