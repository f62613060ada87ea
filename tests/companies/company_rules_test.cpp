#include "companies.h"
#include "companies/company_details.h"
#include "companies/company_register.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::companies {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string refusalOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Refusal& refusal) {
        return refusal.title() + ": " + refusal.what() +
               (refusal.control().empty() ? "" : " @" + refusal.control());
    }
    return "(not refused)";
}

class CompanyRulesTest : public test::CompaniesTest {
protected:
    CompanyRulesTest() {
        for (const char* nameRef : {ownOrganisation, "ARCH", "ARCHIVE", "BETA", printShop})
            addCompany({nameRef, std::string("The ") + nameRef});
    }

    CompanyDetails details(std::string_view nameRef) const {
        CompanyDetails details;
        details.nameRef = nameRef;
        return details;
    }
};

TEST_F(CompanyRulesTest, TheOwnOrganisationAndCompaniesWithIssuesOrDocumentsAreNotDeleted) {
    addDocument("ARCH", "A-100");
    issue(receive("ARCH", "A-100", "A"), "1", "BETA");
    EXPECT_EQ(refusalOf([&] { checkDeletable(*db, ownOrganisation, "Grid1"); }),
              "This Item Relates To The Current Project: Unable to delete Project Address @Grid1");
    EXPECT_EQ(refusalOf([&] { checkDeletable(*db, "BETA"); }), "Issues Exist: Unable to delete");
    EXPECT_EQ(refusalOf([&] { checkDeletable(*db, "ARCH"); }), "Documents Exist: Unable to delete");
    // A reference that only begins like a guarded one is free to go.
    table::Cursor archive = findCompany(*db, "ARCHIVE");
    checkDeletable(*db, "ARCHIVE");
    deleteCompany(*db, archive);
    EXPECT_FALSE(findCompany(*db, "ARCHIVE"));
    EXPECT_EQ(db->popnm().rowCount(), 5u);
}

TEST_F(CompanyRulesTest, AnIssueRecordedElsewhereAfterTheQuestionStopsTheDelete) {
    table::Cursor archive = findCompany(*db, "ARCHIVE");
    checkDeletable(*db, "ARCHIVE");
    {
        // Another workstation, while the question is on the screen.
        table::Engine other(home.files);
        const Database elsewhere(other, folder);
        table::Row line = elsewhere.popis().blankRow();
        line.set(POPIS::NAMEREF, "ARCHIVE").set(POPIS::DRGNO, runningNumber(1));
        elsewhere.popis().append(line);
    }
    EXPECT_EQ(refusalOf([&] { deleteCompany(*db, archive); }), "Issues Exist: Unable to delete");
    EXPECT_TRUE(findCompany(*db, "ARCHIVE"));
}

TEST_F(CompanyRulesTest, AddingChecksCopiesThenTheReferenceAndWritesTheScreensFields) {
    CompanyDetails typed = details("");
    typed.sdCopies = -1;
    EXPECT_EQ(refusalOf([&] { companies::addCompany(*db, typed); }),
              "Problem: The Shot-Down number of copies must be zero or greater @SdCopies");
    typed.sdCopies = 0;
    EXPECT_EQ(refusalOf([&] { companies::addCompany(*db, typed); }), "Error: Company Ref. Must Be Entered");
    EXPECT_EQ(refusalOf([&] { companies::addCompany(*db, details("ARCH")); }),
              "Error: Company Ref. Already Exists");

    // A deleted row does not hold its reference, and a longer reference is another one.
    table::Cursor beta = findCompany(*db, "BETA");
    beta.remove();
    typed = details("BETA");
    typed.name = "Beta Fa\xE7"
                 "ades, \"Ltd\"";
    typed.address = {"1 Quay", "", "Leeds", "", "UK"};
    typed.fsCopies = -1;
    typed.sdCopies = 3;
    typed.inclDist = typed.finished = true;
    typed.contPos = "Director";
    const table::Cursor added = companies::addCompany(*db, typed);
    companies::addCompany(*db, details("BET"));
    EXPECT_EQ(added[POPNM::NAMEREF], "BETA    ");
    EXPECT_EQ(added.trimmed(POPNM::NAME), typed.name);
    EXPECT_EQ(added.trimmed(POPNM::ADDRESS5), "UK");
    EXPECT_EQ(added[POPNM::FSCOPIES], -1);
    EXPECT_EQ(added[POPNM::SDCOPIES], 3);
    EXPECT_TRUE(added[POPNM::INCLDIST] && added[POPNM::FINISHED]);
    EXPECT_TRUE(isBlank(added[POPNM::AKA]) && isBlank(added[POPNM::LASTUSED]) &&
                added[POPNM::COMMENTS].empty());
}

TEST_F(CompanyRulesTest, EditingRewritesTheScreensFieldsAndNoOthers) {
    findCompany(*db, "ARCH").update([](table::Row& row) {
        row.set(POPNM::AKA, "AR1").set(POPNM::COMMENTS, "kept").set(POPNM::HIDEONMTX, true);
    });
    CompanyDetails typed = detailsOf(findCompany(*db, "ARCH"));
    typed.name = "Arch Partners";
    typed.email = "mail@arch.example";
    typed.fsCopies = -1;
    changeCompany(*db, typed);
    const table::Cursor arch = findCompany(*db, "ARCH");
    EXPECT_EQ(arch.trimmed(POPNM::NAME), "Arch Partners");
    EXPECT_EQ(arch.trimmed(POPNM::EMAIL), "mail@arch.example");
    EXPECT_EQ(arch[POPNM::FSCOPIES], -1);
    EXPECT_EQ(arch.trimmed(POPNM::AKA), "AR1");
    EXPECT_EQ(arch[POPNM::COMMENTS], "kept");
    EXPECT_TRUE(arch[POPNM::HIDEONMTX]);

    findCompany(*db, "ARCH").remove();
    EXPECT_EQ(refusalOf([&] { changeCompany(*db, typed); }), "Error: Company Ref. Does Not Exist");
}

TEST_F(CompanyRulesTest, AddingStartsFromTheSelectedCompanyAndOffersTheMissingFixedRows) {
    findCompany(*db, ownOrganisation).update([](table::Row& row) {
        row.set(POPNM::ADDRESS1, "1 Main Street").set(POPNM::FSCOPIES, -1).set(POPNM::INCLDIST, true);
        row.set(POPNM::FINISHED, true);
    });
    const CompanyDetails own = startOfAdding(*db, ownOrganisation);
    EXPECT_EQ(own.nameRef, "");
    EXPECT_EQ(own.name, std::string("The ") + ownOrganisation);
    EXPECT_EQ(own.address[0], "1 Main Street");
    EXPECT_EQ(own.fsCopies, 0);
    EXPECT_FALSE(own.inclDist);
    EXPECT_TRUE(own.finished);
    EXPECT_EQ(startOfAdding(*db, "BETA").nameRef, "BETA");
    EXPECT_EQ(startOfAdding(*db, "NOBODY").name, "");

    EXPECT_EQ(offerOf(*db), Offer::None);
    findCompany(*db, printShop).remove();
    EXPECT_EQ(offerOf(*db), Offer::CopyShop);
    findCompany(*db, ownOrganisation).remove();
    EXPECT_EQ(offerOf(*db), Offer::Self);
}

TEST_F(CompanyRulesTest, FindingTakesTheFirstReferenceThatBeginsWithTheTypedText) {
    table::Cursor company = db->popnm().cursor(POPNM::POPNM);
    company.first();
    EXPECT_TRUE(findCompanyStarting(company, "a"));
    EXPECT_EQ(company.trimmed(POPNM::NAMEREF), "ARCH");
    EXPECT_TRUE(findCompanyStarting(company, "ARCHI  "));
    EXPECT_EQ(company.trimmed(POPNM::NAMEREF), "ARCHIVE");
    EXPECT_FALSE(findCompanyStarting(company, "ZZZ"));
    EXPECT_EQ(company.trimmed(POPNM::NAMEREF), "ARCHIVE");
}

TEST_F(CompanyRulesTest, CommentsComeBackAsTyped) {
    const std::string typed = "Line one, \"quoted\"\r\nit's line two\r\n\r\n\xC0 la fin";
    const table::RowNumber arch = findCompany(*db, "ARCH").rowNumber();
    saveComments(*db, arch, typed);
    EXPECT_EQ(commentsOf(findCompany(*db, "ARCH")), typed);
    EXPECT_NE(findCompany(*db, "ARCH")[POPNM::COMMENTS], typed);
}

TEST_F(CompanyRulesTest, TwoReceiversOfOriginalsAreNamedInReferenceOrder) {
    EXPECT_THAT(originalReceivers(*db), IsEmpty());
    addCompany({"ZETA", "Zeta", -1});
    addCompany({"ALPHA", "Alpha", -3});
    EXPECT_THAT(originalReceivers(*db), ElementsAre("ALPHA   ", "ZETA    "));
    EXPECT_EQ(tooManyOriginalsMessage(originalReceivers(*db)),
              "Korlith only allows there to be ONE recipient of original documents\r\n"
              "CURRENTLY THE FOLLOWING ARE SETUP TO RECEIVE THEM WHERE POSSIBLE:\r\n\r\n"
              "ALPHA   \r\nZETA    \r\n\r\nYOU SHOULD SET ONE OF THEM TO RECEIVE REAL COPIES");
}

TEST_F(CompanyRulesTest, TheRegisterColoursTheFixedRows) {
    EXPECT_EQ(compColour(findCompany(*db, ownOrganisation)), aColor);
    EXPECT_EQ(compColour(findCompany(*db, printShop)), bColor);
    EXPECT_EQ(compColour(findCompany(*db, "ARCH")), (forms::Colour{255, 255, 255}));
}

} // namespace
} // namespace korlith::companies
