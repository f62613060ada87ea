/*
 * Checks what is read about a company through its reference, and the distribution list built from
 * a document's issue lines. The fixture adds the own organisation and two companies whose
 * references share their first letters, so a search that matched only the beginning would be
 * noticed. The look-ups run on the same tables that a caller may be walking, which one test does
 * on purpose.
 */
#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "project.h"

namespace korlith::test {
namespace {

class CompanyLookupTest : public ProjectTest {
protected:
    CompanyLookupTest() {
        // The last argument marks a company that wants the distribution: the own organisation and
        // ARCHIT do, ARCH does not.
        addCompany(ownOrganisation, "Our Team", true);
        addCompany("ARCH", "Architects");
        addCompany("ARCHIT", "Architects Two", true);
        table::Cursor arch = db->popnm().find(POPNM::POPNM, "ARCH    ");
        arch.update([](table::Row& row) {
            row.set(POPNM::CONTACT, "J Smith")
                .set(POPNM::ADDRESS1, "1 High St")
                .set(POPNM::ADDRESS3, "Leeds");
            row.set(POPNM::TFNO, "0113")
                .set(POPNM::EMAIL, "a@example.com")
                .set(POPNM::DESC, "Architects Ltd");
        });
    }
};

TEST_F(CompanyLookupTest, AReferenceThatIsNotEightCharactersLongReadsTheOwnOrganisation) {
    // Length decides first: ARCH with four characters and the ten underscores both read the own
    // organisation. NOBODY filled to eight is a proper reference without a row, so its name is
    // blank.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ARCH    ", "Architects"}, {"ARCHIT  ", "Architects Two"}, {"ARCH", "Our Team"},
        {"", "Our Team"},           {"__________", "Our Team"},     {"NOBODY  ", ""},
        {"________", "Our Team"},
    };
    for (const auto& [nameRef, name] : cases)
        EXPECT_EQ(getNameByRef(*db, nameRef), POPNM::NAME.padded(name)) << "[" << nameRef << "]";
    EXPECT_EQ(getNmDescByRef(*db, "ARCH    "), POPNM::DESC.padded("Architects Ltd"));
    EXPECT_EQ(getTelNoByRef(*db, "ARCH    "), POPNM::TFNO.padded("0113"));
    EXPECT_EQ(getEmailByRef(*db, "ARCH    "), POPNM::EMAIL.padded("a@example.com"));
    EXPECT_EQ(getFaxNoByRef(*db, "ARCH    "), POPNM::FAXNO.padded(""));
    // Four characters again mean the own organisation, which wants the distribution; the filled
    // reference reads ARCH itself, which does not.
    EXPECT_TRUE(wantsDistByRef(*db, "ARCH"));
    EXPECT_FALSE(wantsDistByRef(*db, "ARCH    "));
}

TEST_F(CompanyLookupTest, TheOneLineAddressSkipsBlankPartsAndEndsWithThePostCode) {
    // Two blanks follow each part that is filled. ADDRESS2 is skipped, but the post code is added
    // even when empty, which leaves the blanks at the end.
    EXPECT_EQ(getOneLineAddressByRef(*db, "ARCH    "), "J Smith  Architects  1 High St  Leeds  ");
    db->popnm().find(POPNM::POPNM, "ARCH    ").set(POPNM::POSTCODE, "LS1 4AB");
    EXPECT_EQ(getOneLineAddressByRef(*db, "ARCH    "), "J Smith  Architects  1 High St  Leeds  LS1 4AB");
    EXPECT_EQ(getOneLineAddressByRef(*db, "NOBODY  "), "");
}

TEST_F(CompanyLookupTest, ALookUpLeavesACallersWalkWhereItWas) {
    std::vector<std::string> walked;
    for (table::Cursor& company : db->popnm().rows(POPNM::POPNM)) {
        walked.push_back(company.trimmed(POPNM::NAMEREF) + "=" + trimRight(getNameByRef(*db, "ARCHIT  ")));
        // Finds and writes a row of the table being walked. Were the position shared, the walk
        // would jump to ARCHIT and miss or repeat companies.
        db->popnm().find(POPNM::POPNM, "ARCHIT  ").set(POPNM::TFNO, company.trimmed(POPNM::NAMEREF));
    }
    EXPECT_THAT(walked, testing::ElementsAre("ARCH=Architects Two", "ARCHIT=Architects Two",
                                             "________=Architects Two"));
}

TEST_F(CompanyLookupTest, TheDistributionListsEveryOtherRecipientOnceWithTheirReasons) {
    const Date early(2026, 1, 5), late(2026, 2, 1);
    // ENG gets FC twice and AP once, yet must appear once as [AP,FC], with its reasons sorted.
    // OTHER belongs to document 8 and must stay out.
    addLine("7", "1", "ENG     ", late, "FC");
    addLine("7", "1", "ENG     ", late, "FC");
    addLine("7", "2", "ENG     ", early, "AP");
    addLine("7", "3", "ARCHIT  ", late, "FC");
    addLine("7", "4", "QS      ", early, "FI");
    addLine("8", "5", "OTHER   ", late, "FC");

    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "ARCHIT  ", "Copies: "), "Copies: ENG [AP,FC], QS [FI]");
    // With a date given, only that day's lines count, so QS and the AP of ENG drop out.
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "ARCHIT  ", "", late), "ENG [FC]");
    // An empty reference reads the own organisation, which wants the list, and ARCHIT is no longer
    // left out as the reader.
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "", ""), "ARCHIT [FC], ENG [AP,FC], QS [FI]");
    // Somebody who does not want the distribution gets nothing, not even the prefix.
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "ARCH    ", "Copies: "), "");
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(9), "ARCHIT  ", "Copies: "), "Copies: ");
}

} // namespace
} // namespace korlith::test
