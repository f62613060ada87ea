#pragma once

#include "core/session.h"

#include <array>

// The rules of the screens that add and change one company.

namespace korlith::companies {

/// What those screens keep of a company, as texts without trailing blanks.
struct CompanyDetails {
    std::string nameRef, name, desc;
    std::array<std::string, 5> address;
    std::string postCode, tfNo, faxNo, contact, contPos, email;
    /// Full-size copies; negative sends the original where possible.
    int fsCopies = 0;
    /// Reduced ("shot-down") copies.
    int sdCopies = 0;
    bool inclDist = false, finished = false;
};

CompanyDetails detailsOf(const table::Record& company);

/// What adding starts from: a copy of the company, without its reference when it is the own organisation,
/// and with neither originals nor the distribution on transmittals. Blank for an unknown reference.
CompanyDetails startOfAdding(const Database& db, std::string_view nameRef);
/// The print shop's row as "Copy Shop..." proposes it.
CompanyDetails printShopDetails();

/// Which of the two rows with a fixed meaning adding offers: the own organisation while it is missing, else
/// the print shop while that is missing.
enum class Offer { None, Self, CopyShop };
Offer offerOf(const Database& db);

/// Appends the company and answers a cursor on it, in order POPNM, or turns it down. The reference is checked
/// with the append, under the table's lock, so that two workstations cannot both add one reference.
table::Cursor addCompany(const Database& db, const CompanyDetails& details);
/// Rewrites the fields that the screens keep of the company of that reference, or turns it down. Its other
/// fields stay as they are.
void changeCompany(const Database& db, const CompanyDetails& details);

} // namespace korlith::companies
