#include "database/document_lookups.h"
#include "document_project.h"
#include "register/document_register.h"

namespace korlith::documents {
namespace {

/// The Att column worked out for a page at once, against the document's revisions one at a time.
class PageAttachments : public test::DocumentProject {
protected:
    struct Case {
        const char* clientDrg;
        /// The revisions in the order received, each "-" without a file, "F" with one, and "x" deleted.
        std::vector<const char*> revisions;
        Attachment expected;
    };

    /// The revisions are received in rounds, a revision of each document in turn, with other documents'
    /// revisions between the rounds, so that a document's rows lie near other documents' and far apart.
    void receiveAll(const std::vector<Case>& cases) {
        addDocument({"ENG", "FILLER"});
        for (const Case& of : cases)
            addDocument({"ARCH", of.clientDrg});
        for (size_t round = 0; round < 5; ++round) {
            for (const Case& of : cases) {
                if (round >= of.revisions.size())
                    continue;
                const std::string_view revision = of.revisions[round];
                const std::string drgNo = receive(
                    {"ARCH", of.clientDrg}, std::string(1, char('A' + round)), Date(2026, 1, 1 + int(round)),
                    true, revision.find('F') != std::string_view::npos ? "A.PDF" : "");
                if (revision.find('x') != std::string_view::npos) {
                    table::Cursor row = findReceipt(db(), drgNo);
                    deleteRevision(db(), row);
                }
            }
            for (int filler = 0; filler < 40 * int(round + 1); ++filler)
                receive({"ENG", "FILLER"}, "A", Date(2026, 1, 1));
        }
    }
};

TEST_F(PageAttachments, AnswerAsEachDocumentsRevisionsOneAtATime) {
    const std::vector<Case> cases = {
        {"NONE", {}, Attachment::None},
        {"LATEST", {"-", "-", "F"}, Attachment::Latest},
        {"FIRST", {"F", "-", "-"}, Attachment::OlderOnly},
        {"MIDDLE", {"-", "-", "F", "-", "-"}, Attachment::OlderOnly},
        {"NOFILE", {"-", "-", "-", "-"}, Attachment::None},
        {"ONE", {"F"}, Attachment::Latest},
        {"LATESTGONE", {"F", "-", "Fx"}, Attachment::OlderOnly},
        {"LATESTGONE2", {"-", "F", "-x", "-x"}, Attachment::Latest},
        {"FILEGONE", {"-", "Fx", "-"}, Attachment::None},
        {"ALLGONE", {"Fx", "Fx"}, Attachment::None},
        {"BOTH", {"F", "-", "F", "F"}, Attachment::Latest},
    };
    receiveAll(cases);
    std::vector<DocumentKey> page;
    for (const Case& of : cases)
        page.emplace_back("ARCH", of.clientDrg);
    // Another workstation, whose cache holds none of it, and one that has just read it all.
    table::Engine other(files);
    const Database theirs(other, folder);
    for (const Database* database : {&theirs, &db()}) {
        const std::vector<Attachment> together = readAheadRevisions(*database, page);
        ASSERT_EQ(together.size(), cases.size());
        for (size_t at = 0; at < cases.size(); ++at) {
            EXPECT_EQ(together[at], cases[at].expected) << cases[at].clientDrg;
            EXPECT_EQ(thisAtt(*database, page[at]), cases[at].expected) << cases[at].clientDrg;
        }
    }
}

TEST_F(PageAttachments, ADocumentWithManyRevisionsHasAllOfThemLookedAt) {
    // The only file on one of the last older ones, which the read of the latest brings into the cache. Until
    // no more are left than a round chooses among, the rounds choose among the oldest, so with so many
    // revisions the file is met only after several rounds' worth of looks: a window that never moved on, or
    // looks that stopped after one window's worth, would miss it.
    const DocumentKey many("ARCH", "MANY"), none("ARCH", "NONE");
    addDocument(many);
    addDocument(none);
    for (int number = 0; number < 200; ++number) {
        const std::string revision = std::to_string(100 + number);
        const Date received = Date(2026, 1, 1) + number;
        receive(many, revision, received, true, number == 197 ? "A.PDF" : "");
        receive(none, revision, received, true, "");
    }
    table::Engine other(files);
    const Database theirs(other, folder);
    const DocumentKey page[] = {many, none};
    EXPECT_EQ(readAheadRevisions(theirs, page), (std::vector{Attachment::OlderOnly, Attachment::None}));
}

} // namespace
} // namespace korlith::documents
