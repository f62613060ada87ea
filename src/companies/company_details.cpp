/*
 * Carries a company between its register row and the plain structure that the screens edit.
 * detailsOf() reads the row and writeDetails() writes the same fields back, except the reference,
 * which addCompany() sets itself. Both addCompany() and changeCompany() check the details first,
 * then lock the table, and only then look the reference up, so that the answer still holds when
 * the row is written. A refusal is thrown before anything is written.
 */
#include "companies/company_details.h"

#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::companies {

namespace {

// Indexed by the position in CompanyDetails::address, with loops that run to that array's size. A
// sixth address line there needs a sixth field here, or the loops read past the end.
constexpr table::TextField addressFields[] = {POPNM::ADDRESS1, POPNM::ADDRESS2, POPNM::ADDRESS3,
                                              POPNM::ADDRESS4, POPNM::ADDRESS5};

// Leaves the reference alone, since it is the key by which changeCompany() found the row.
void writeDetails(table::Row& row, const CompanyDetails& details) {
    row.set(POPNM::NAME, details.name).set(POPNM::DESC, details.desc);
    for (size_t line = 0; line < details.address.size(); ++line)
        row.set(addressFields[line], details.address[line]);
    row.set(POPNM::POSTCODE, details.postCode)
        .set(POPNM::CONTACT, details.contact)
        .set(POPNM::CONTPOS, details.contPos)
        .set(POPNM::TFNO, details.tfNo)
        .set(POPNM::FAXNO, details.faxNo)
        .set(POPNM::EMAIL, details.email)
        .set(POPNM::FSCOPIES, details.fsCopies)
        .set(POPNM::SDCOPIES, details.sdCopies)
        .set(POPNM::INCLDIST, details.inclDist)
        .set(POPNM::FINISHED, details.finished);
}

/// The checks that come before the reference is looked up.
void checkDetails(const CompanyDetails& details) {
    // Only the reduced copies are held to zero or more. A negative fsCopies passes, because it
    // stands for originals.
    if (details.sdCopies < 0)
        throw Refusal("The Shot-Down number of copies must be zero or greater", "Problem", "SdCopies");
    if (isBlank(details.nameRef))
        throw Refusal("Company Ref. Must Be Entered", "Error");
}

} // namespace

CompanyDetails detailsOf(const table::Record& company) {
    CompanyDetails details;
    details.nameRef = company.trimmed(POPNM::NAMEREF);
    details.name = company.trimmed(POPNM::NAME);
    details.desc = company.trimmed(POPNM::DESC);
    for (size_t line = 0; line < details.address.size(); ++line)
        details.address[line] = company.trimmed(addressFields[line]);
    details.postCode = company.trimmed(POPNM::POSTCODE);
    details.tfNo = company.trimmed(POPNM::TFNO);
    details.faxNo = company.trimmed(POPNM::FAXNO);
    details.contact = company.trimmed(POPNM::CONTACT);
    details.contPos = company.trimmed(POPNM::CONTPOS);
    details.email = company.trimmed(POPNM::EMAIL);
    details.fsCopies = static_cast<int>(company[POPNM::FSCOPIES]);
    details.sdCopies = static_cast<int>(company[POPNM::SDCOPIES]);
    details.inclDist = company[POPNM::INCLDIST];
    details.finished = company[POPNM::FINISHED];
    return details;
}

CompanyDetails startOfAdding(const Database& db, std::string_view nameRef) {
    CompanyDetails details = detailsOf(findCompany(db, nameRef));
    // The cleared reference has to be typed in, as checkDetails() refuses a blank one. A copy of
    // another company keeps its reference, which addCompany() refuses as existing until it is
    // changed.
    if (details.nameRef == ownOrganisation)
        details.nameRef.clear();
    // -1 becomes 0 and 3 stays 3, so a copy of the company that receives originals does not become
    // a second receiver.
    details.fsCopies = std::max(details.fsCopies, 0);
    details.inclDist = false;
    return details;
}

CompanyDetails printShopDetails() {
    CompanyDetails details;
    details.nameRef = printShop;
    details.desc = "Document Print Shop";
    return details;
}

Offer offerOf(const Database& db) {
    if (!findCompany(db, ownOrganisation))
        return Offer::Self;
    if (!findCompany(db, printShop))
        return Offer::CopyShop;
    return Offer::None;
}

table::Cursor addCompany(const Database& db, const CompanyDetails& details) {
    checkDetails(details);
    const table::Table popnm = db.popnm();
    const table::WriteLock lock(popnm);
    if (findCompany(db, details.nameRef))
        throw Refusal("Company Ref. Already Exists", "Error");
    // The fields that the screens do not keep stay as blankRow() gives them.
    table::Row row = popnm.blankRow();
    row.set(POPNM::NAMEREF, details.nameRef);
    writeDetails(row, details);
    table::Cursor added = popnm.cursor(POPNM::POPNM);
    // append() answers the new row's number, which places the cursor. The lock ends on return, so
    // the caller holds the cursor without it.
    added.goTo(popnm.append(row));
    return added;
}

// The reference only selects the row and cannot be changed here: an altered one finds another
// company or is refused.
void changeCompany(const Database& db, const CompanyDetails& details) {
    checkDetails(details);
    const table::WriteLock lock(db.popnm());
    table::Cursor company = findCompany(db, details.nameRef);
    if (!company)
        throw Refusal("Company Ref. Does Not Exist", "Error");
    company.update([&](table::Row& row) { writeDetails(row, details); });
}

} // namespace korlith::companies
