#include "database/code_lookups.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "project.h"

namespace korlith::test {
namespace {

class CompanyLookupTest : public ProjectTest {
protected:
    CompanyLookupTest() {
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
    EXPECT_TRUE(wantsDistByRef(*db, "ARCH"));
    EXPECT_FALSE(wantsDistByRef(*db, "ARCH    "));
}

TEST_F(CompanyLookupTest, TheOneLineAddressSkipsBlankPartsAndEndsWithThePostCode) {
    EXPECT_EQ(getOneLineAddressByRef(*db, "ARCH    "), "J Smith  Architects  1 High St  Leeds  ");
    db->popnm().find(POPNM::POPNM, "ARCH    ").set(POPNM::POSTCODE, "LS1 4AB");
    EXPECT_EQ(getOneLineAddressByRef(*db, "ARCH    "), "J Smith  Architects  1 High St  Leeds  LS1 4AB");
    EXPECT_EQ(getOneLineAddressByRef(*db, "NOBODY  "), "");
}

TEST_F(CompanyLookupTest, ALookUpLeavesACallersWalkWhereItWas) {
    std::vector<std::string> walked;
    for (table::Cursor& company : db->popnm().rows(POPNM::POPNM)) {
        walked.push_back(company.trimmed(POPNM::NAMEREF) + "=" + trimRight(getNameByRef(*db, "ARCHIT  ")));
        db->popnm().find(POPNM::POPNM, "ARCHIT  ").set(POPNM::TFNO, company.trimmed(POPNM::NAMEREF));
    }
    EXPECT_THAT(walked, testing::ElementsAre("ARCH=Architects Two", "ARCHIT=Architects Two",
                                             "________=Architects Two"));
}

TEST_F(CompanyLookupTest, TheDistributionListsEveryOtherRecipientOnceWithTheirReasons) {
    const Date early(2026, 1, 5), late(2026, 2, 1);
    addLine("7", "1", "ENG     ", late, "FC");
    addLine("7", "1", "ENG     ", late, "FC");
    addLine("7", "2", "ENG     ", early, "AP");
    addLine("7", "3", "ARCHIT  ", late, "FC");
    addLine("7", "4", "QS      ", early, "FI");
    addLine("8", "5", "OTHER   ", late, "FC");

    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "ARCHIT  ", "Copies: "), "Copies: ENG [AP,FC], QS [FI]");
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "ARCHIT  ", "", late), "ENG [FC]");
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "", ""), "ARCHIT [FC], ENG [AP,FC], QS [FI]");
    // Somebody who does not want the distribution gets nothing, not even the prefix.
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(7), "ARCH    ", "Copies: "), "");
    EXPECT_EQ(getDistByDocNo(*db, runningNumber(9), "ARCHIT  ", "Copies: "), "Copies: ");
}

TEST_F(ProjectTest, CodeLookUpsReadMissingRowsAsEmptyAndTheSettersAddThem) {
    addCode(CodeList::Reasons, "FC", "For Construction");
    addCode(CodeList::Reasons, "AB", "As Built", "", true);
    addCode(CodeList::Reasons, "IN", "Incoming", "IN");
    addCode(CodeList::Reasons, "A ", "Approval");
    addCode(CodeList::Sizes, "A1", "A1 Sheet", "A3");

    EXPECT_EQ(getDescByRef(*db, {CodeList::Reasons, "FC"}), POPPM::DESCRIP.padded("For Construction"));
    EXPECT_EQ(getDescByRef(*db, {CodeList::Sizes, "A"}), POPPM::DESCRIP.padded("A1 Sheet"));
    EXPECT_EQ(getDescByRef(*db, {CodeList::Reasons, "XX"}), std::string(30, ' '));
    EXPECT_TRUE(getFlagByRef(*db, {CodeList::Reasons, "AB"}));
    EXPECT_FALSE(getFlagByRef(*db, "0NP"));
    EXPECT_EQ(getCommentByRef(*db, "0TP"), "");
    EXPECT_TRUE(isIncomingReason(*db, "IN"));

    EXPECT_EQ(getAllDesc(*db, CodeList::Reasons),
              "[A ]-Approval, [AB]-As Built, [FC]-For Construction, [IN]-Incoming");
    EXPECT_EQ(getAllDesc(*db, CodeList::Statuses), "");
    EXPECT_EQ(getAllDrgRese(*db, ""), "A -Approval, AB-As Built, FC-For Construction");
    EXPECT_EQ(getAllDrgRese(*db, "FC,AB"), "A -Approval");

    setDescByRef(*db, "0TR", std::string(40, 'x'));
    EXPECT_EQ(getDescByRef(*db, "0TR"), std::string(30, 'x'));
    EXPECT_FALSE(getFlagByRef(*db, "0TR"));
    setCommentByRef(*db, "1IL", " \t\r\n ");
    EXPECT_EQ(findCode(*db, "1IL")[POPPM::COMMENT], "");
    setNotesByRef(*db, "3WQ", "proxy:8080");
    setFlagByRef(*db, "0NP", true);
    EXPECT_EQ(getNotesByRef(*db, "3WQ"), "proxy:8080");
    EXPECT_TRUE(getFlagByRef(*db, "0NP"));
    // A setter with a one-letter code writes its own row, never a code that merely begins with the letter.
    setDescByRef(*db, {CodeList::Sizes, "A"}, "Sheet A");
    EXPECT_EQ(getDescByRef(*db, {CodeList::Sizes, "A1"}), POPPM::DESCRIP.padded("A1 Sheet"));
    EXPECT_EQ(getDescByRef(*db, {CodeList::Sizes, "A "}), POPPM::DESCRIP.padded("Sheet A"));
    int rows = 0;
    for ([[maybe_unused]] const table::Cursor& row : db->poppm().rows(POPPM::POPPM, "0"))
        ++rows;
    EXPECT_EQ(rows, 3);
}

} // namespace
} // namespace korlith::test
