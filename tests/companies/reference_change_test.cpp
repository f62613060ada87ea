#include "companies.h"
#include "companies/reference_change.h"
#include "database/company_lookups.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/failure_of.h"

#include <csignal>

namespace korlith::companies {
namespace {

using test::refusalOf;

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Outcome = FolderMove::Outcome;

class ReferenceChangeTest : public test::CompaniesTest {
protected:
    ReferenceChangeTest() {
        for (const char* nameRef : {ownOrganisation, "ABC", "ABCD", "QS"})
            addCompany({nameRef, std::string("The ") + nameRef});
        // ABC originates two documents, one of them issued to itself, and receives one of ABCD's.
        addDocument("ABC", "A-1");
        addDocument("ABC", "A-2");
        addDocument("ABCD", "A-1");
        const std::string a1 = receive("ABC", "A-1", "A"), a1b = receive("ABC", "A-1", "B", "CO");
        const std::string a2 = receive("ABC", "A-2", "A"), d1 = receive("ABCD", "A-1", "A");
        issue(a1, "1", "QS");
        issue(a1b, "2", "ABC");
        issue(a2, "3", "ABCD");
        issue(d1, "4", "ABC");
        home.files.makeFolder(folder + "ABC_____\\");
        home.files.write(folder + "ABC_____\\A-1.PDF", "drawing");
        home.files.makeFolder(folder + "ABCD____\\");
    }

    FolderMove change(std::string_view from, std::string_view to, std::string_view root = {}) {
        return changeReference(*db, home.files, root, from, to);
    }

    /// Every company reference that the five tables hold, sorted, without repeats.
    std::set<std::string> references() const {
        std::set<std::string> found;
        const auto take = [&](const table::Table& table, const table::TextField& field) {
            for (const std::string& value : column(table, field))
                found.insert(value);
        };
        take(db->popnm(), POPNM::NAMEREF);
        take(db->popis(), POPIS::NAMEREF);
        take(db->popis(), POPIS::MADEBY);
        take(db->popiv(), POPIV::MADEBY);
        take(db->poptr(), POPTR::NAMEREF);
        take(db->popin(), POPIN::MADEBY);
        return found;
    }

    /// What the next user finds after a change of ABC to NEWCO was cut short: the orders agreeing with the
    /// rows and the company under one reference; the change can then be made, and taken back.
    void expectRecoveredAndChangedAgain(const std::set<std::string>& before,
                                        const std::set<std::string>& after) {
        db.reset();
        db.emplace(engine, folder);
        EXPECT_THAT(faults(), IsEmpty());
        if (findCompany(*db, "ABC")) {
            EXPECT_FALSE(findCompany(*db, "NEWCO"));
            change("ABC", "NEWCO");
        }
        EXPECT_EQ(references(), after);
        EXPECT_THAT(faults(), IsEmpty());
        change("NEWCO", "ABC");
        EXPECT_EQ(references(), before);
    }
};

TEST_F(ReferenceChangeTest, NewReferencesMustBeGivenDifferentAndFree) {
    EXPECT_EQ(refusalOf([&] { checkNewReference(*db, "ABC", "  "); }), "A New Company Ref. Must Be Entered");
    EXPECT_EQ(refusalOf([&] { checkNewReference(*db, "ABC", "ABC     "); }),
              "New Company Ref. Needs to be Different to the Old One");
    EXPECT_EQ(refusalOf([&] { checkNewReference(*db, "ABC", "QS"); }), "New Company Ref. Already Exists");
    findCompany(*db, "QS").remove();
    checkNewReference(*db, "ABC", "QS");
    checkNewReference(*db, "ABC", "AB");
}

TEST_F(ReferenceChangeTest, AReferenceTakenElsewhereAfterTheQuestionStopsTheChange) {
    checkNewReference(*db, "ABC", "NEWCO");
    {
        // Another workstation adds the company while the question is on the screen.
        table::Engine other(home.files);
        const Database elsewhere(other, folder);
        table::Row company = elsewhere.popnm().blankRow();
        company.set(POPNM::NAMEREF, "NEWCO");
        elsewhere.popnm().append(company);
    }
    EXPECT_EQ(refusalOf([&] { change("ABC", "NEWCO"); }), "New Company Ref. Already Exists");
    EXPECT_THAT(column(db->popin(), POPIN::MADEBY), ElementsAre("ABC", "ABC", "ABCD"));
    EXPECT_TRUE(home.files.folderExists(folder + "ABC_____\\"));
}

TEST_F(ReferenceChangeTest, EveryRowOfTheCompanyTakesTheNewReferenceAndItsNeighbourKeepsItsOwn) {
    const auto before = [&](const table::Table& table, const table::TextField& field) {
        return column(table, field);
    };
    const std::vector<std::string> lineRecipients = before(db->popis(), POPIS::NAMEREF);
    const std::vector<std::string> lineOriginators = before(db->popis(), POPIS::MADEBY);
    EXPECT_EQ(change("ABC", "NEWCO").outcome, Outcome::Moved);

    const auto renamed = [](std::vector<std::string> values) {
        std::ranges::replace(values, std::string("ABC"), std::string("NEWCO"));
        return values;
    };
    EXPECT_EQ(column(db->popis(), POPIS::NAMEREF), renamed(lineRecipients));
    EXPECT_EQ(column(db->popis(), POPIS::MADEBY), renamed(lineOriginators));
    EXPECT_THAT(column(db->popiv(), POPIV::MADEBY), ElementsAre("NEWCO", "NEWCO", "NEWCO", "ABCD"));
    EXPECT_THAT(column(db->popin(), POPIN::MADEBY), ElementsAre("NEWCO", "NEWCO", "ABCD"));
    EXPECT_THAT(column(db->poptr(), POPTR::NAMEREF), ElementsAre("QS", "NEWCO", "ABCD", "NEWCO"));
    EXPECT_THAT(references(), ElementsAre("ABCD", "NEWCO", "QS", ownOrganisation));
    EXPECT_EQ(findCompany(*db, "NEWCO").trimmed(POPNM::NAME), "The ABC");
    EXPECT_THAT(faults(), IsEmpty());
    // The documents are found under their new originator in every order, the reasons' one included.
    EXPECT_TRUE(db->popin().find(POPIN::POPIN3, "CONEWCO   A-1"));

    EXPECT_EQ(home.files.read(folder + "NEWCO___\\A-1.PDF"), "drawing");
    EXPECT_FALSE(home.files.folderExists(folder + "ABC_____\\"));
    EXPECT_TRUE(home.files.folderExists(folder + "ABCD____\\"));
    EXPECT_EQ(home.files.currentFolder(), folder);
}

TEST_F(ReferenceChangeTest, IndependentReadersFindTheRowsUnderTheNewReference) {
    change("ABC", "NEWCO");
    const auto keys = [&](std::string_view table, std::string_view tag) {
        const test::CommandResult result =
            test::runCommand({"index_dump", "--type=char",
                              home.files.hostPath(folder + std::string(table) + ".CDX"), std::string(tag)});
        EXPECT_EQ(result.status, 0) << result.output;
        std::vector<std::string> companies;
        for (const std::string& line : split(result.output, '\n'))
            if (!line.empty())
                companies.push_back(trimRight(line.substr(0, 8)));
        return companies;
    };
    EXPECT_THAT(keys("POPIN", "POPIN1"), ElementsAre("ABCD", "NEWCO", "NEWCO"));
    EXPECT_THAT(keys("POPIS", "POPIS4"), ElementsAre("ABCD", "NEWCO", "NEWCO", "QS"));
    EXPECT_THAT(keys("POPTR", "POPTR1"), ElementsAre("ABCD", "NEWCO", "NEWCO", "QS"));
    EXPECT_EQ(test::runPython(R"(
import sys, dbfread
print(sorted(row["NAMEREF"] for row in dbfread.DBF(sys.argv[1])))
)",
                              {home.files.hostPath(folder + "POPNM.DBF")}),
              "['ABCD', 'NEWCO', 'QS', '________']\n");
}

TEST_F(ReferenceChangeTest, TheFolderMovesInsideTheAttachmentRootWhenOneIsSet) {
    const std::string root = "C:\\ATTACH\\";
    home.files.makeFolder(root + "ABC_____\\");
    EXPECT_EQ(change("ABC", "NEWCO", root).outcome, Outcome::Moved);
    EXPECT_TRUE(home.files.folderExists(root + "NEWCO___\\"));
    EXPECT_TRUE(home.files.folderExists(folder + "ABC_____\\"));
}

TEST_F(ReferenceChangeTest, FoldersAreNamedSafelyAndLeftAloneWhereTheyCannotOrNeedNotMove) {
    addCompany({"AB C.D", "Dotted"});
    home.files.makeFolder(folder + "AB_C_D__\\");
    EXPECT_EQ(change("AB C.D", "ABCDE").outcome, Outcome::Moved);
    EXPECT_TRUE(home.files.folderExists(folder + "ABCDE___\\"));

    // Both references make the same folder name, so the files are where they belong already.
    addCompany({"X Y", "Spaced"});
    home.files.makeFolder(folder + "X_Y_____\\");
    const FolderMove same = change("X Y", "X.Y");
    EXPECT_EQ(same.outcome, Outcome::SameFolder);
    EXPECT_EQ(same.message(), "");

    // Another company's reference names that folder too: it stays, and the user hears why.
    addCompany({"P Q", "One"});
    addCompany({"P/Q", "Other"});
    home.files.makeFolder(folder + "P_Q_____\\");
    const FolderMove shared = change("P Q", "PQ");
    EXPECT_EQ(shared.outcome, Outcome::Shared);
    EXPECT_THAT(shared.message(), testing::HasSubstr("attachments of P/Q"));
    EXPECT_TRUE(home.files.folderExists(folder + "P_Q_____\\"));
    EXPECT_TRUE(findCompany(*db, "PQ"));

    // QS has no folder; its references change all the same.
    const FolderMove missing = change("QS", "QSNEW");
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_EQ(missing.message(), "Unable to change Data Location for attachments.\r\n\r\n"
                                 "If you need to do this you will have to do it manually.");
    EXPECT_THAT(references(), Not(Contains("QS")));
}

TEST_F(ReferenceChangeTest, AChangeCutShortLeavesTheCompanyAsItWasAndCanBeMadeAgain) {
    // The disk fills up while the issue lines and the rest are written, or only at the company's own row.
    for (const char* failing : {"POPTR", "POPNM"}) {
        SCOPED_TRACE(failing);
        home.faults.failAfter(0, test::FaultyCalls::Fault::FromThenOn, failing);
        EXPECT_THAT(test::failureOf([&] { change("ABC", "NEWCO"); }), testing::HasSubstr(failing));
        home.faults.heal();
        db.reset();
        db.emplace(engine, folder);
        EXPECT_TRUE(findCompany(*db, "ABC"));
        EXPECT_FALSE(findCompany(*db, "NEWCO"));
        EXPECT_TRUE(home.files.folderExists(folder + "ABC_____\\"));
    }
    EXPECT_THAT(column(db->popin(), POPIN::MADEBY), ElementsAre("NEWCO", "NEWCO", "ABCD"));

    EXPECT_EQ(change("ABC", "NEWCO").outcome, Outcome::Moved);
    EXPECT_THAT(references(), ElementsAre("ABCD", "NEWCO", "QS", ownOrganisation));
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(ReferenceChangeTest, LinesAllOverALongTableAreChangedInEveryOrder) {
    // More lines than are read ahead together, the company's among others', as sender and as recipient.
    const std::vector<std::string> refs = {"ABC", "ABCD", "QS", "ABC", "ABCD"};
    {
        const table::WriteLock lock(db->popis());
        for (int number = 0; number < 7000; ++number) {
            table::Row line = db->popis().blankRow();
            line.set(POPIS::MADEBY, refs[number % refs.size()])
                .set(POPIS::CLIENTDRG, "L-" + std::to_string(number));
            line.set(POPIS::NAMEREF, refs[number % 3]).set(POPIS::ISSUREF, std::to_string(number % 97));
            db->popis().append(line);
        }
    }
    const std::vector<std::string> recipients = column(db->popis(), POPIS::NAMEREF);
    const std::vector<std::string> originators = column(db->popis(), POPIS::MADEBY);
    change("ABC", "NEWCO");

    const auto renamed = [](std::vector<std::string> values) {
        std::ranges::replace(values, std::string("ABC"), std::string("NEWCO"));
        return values;
    };
    EXPECT_EQ(column(db->popis(), POPIS::NAMEREF), renamed(recipients));
    EXPECT_EQ(column(db->popis(), POPIS::MADEBY), renamed(originators));
    EXPECT_THAT(faults(), IsEmpty());
    // Another workstation finds every line under the new reference, and none under the old.
    table::Engine other(home.files);
    const Database elsewhere(other, folder);
    const auto count = [&](const table::Order& order, std::string_view ref) {
        size_t found = 0;
        for (const table::Cursor& line : elsewhere.popis().rows(order, companyRef(ref)))
            found +=
                line.view(POPIS::NAMEREF) == companyRef(ref) || line.view(POPIS::MADEBY) == companyRef(ref);
        return found;
    };
    EXPECT_EQ(count(POPIS::POPIS4, "NEWCO"), std::ranges::count(recipients, "ABC"));
    EXPECT_EQ(count(POPIS::POPIS3, "NEWCO"), std::ranges::count(originators, "ABC"));
    EXPECT_EQ(count(POPIS::POPIS4, "ABC") + count(POPIS::POPIS3, "ABC"), 0U);
}

TEST_F(ReferenceChangeTest, AChangeKilledAtAnyWriteIsRecoveredAndCanBeMadeAgain) {
    const std::set<std::string> before = references(), after = {"ABCD", "NEWCO", "QS", ownOrganisation};
    bool killed = true;
    for (int changes = 0; killed && changes < 300 && !HasFailure(); ++changes) {
        SCOPED_TRACE("after " + std::to_string(changes) + " changes");
        test::ChildProcess child([&] {
            table::Engine engine(home.files);
            const Database theirs(engine, folder);
            home.faults.failAfter(changes, test::FaultyCalls::Fault::Death);
            changeReference(theirs, home.files, {}, "ABC", "NEWCO");
        });
        const int status = child.wait();
        ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << status;
        killed = status != 0;

        expectRecoveredAndChangedAgain(before, after);
    }
    EXPECT_FALSE(killed);
}

TEST_F(ReferenceChangeTest, AChangeOfManyLinesThatFailsAtAnyWriteIsRecoveredAndCanBeMadeAgain) {
    {
        const table::WriteLock lock(db->popis());
        for (int number = 0; number < 3000; ++number) {
            table::Row line = db->popis().blankRow();
            line.set(POPIS::MADEBY, number % 3 == 0 ? "ABC" : "QS")
                .set(POPIS::CLIENTDRG, "L-" + std::to_string(number));
            line.set(POPIS::NAMEREF, number % 5 == 0 ? "ABC" : "ABCD")
                .set(POPIS::ISSUREF, std::to_string(number));
            db->popis().append(line);
        }
    }
    const std::set<std::string> before = references(), after = {"ABCD", "NEWCO", "QS", ownOrganisation};
    for (const auto fault : {test::FaultyCalls::Fault::Once, test::FaultyCalls::Fault::FromThenOn}) {
        bool struck = true;
        for (int changes = 0; struck && changes < 5000 && !HasFailure(); ++changes) {
            SCOPED_TRACE("after " + std::to_string(changes) + " changes");
            home.faults.failAfter(changes, fault);
            struck = test::failureOf([&] { change("ABC", "NEWCO"); }) != "(it did not fail)";
            home.faults.heal();
            expectRecoveredAndChangedAgain(before, after);
        }
        EXPECT_FALSE(struck);
    }
}

} // namespace
} // namespace korlith::companies
