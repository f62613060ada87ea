/*
 * Checks the web store client against a loopback server: the exact requests it builds, how it
 * reads the text of a reply, and what it then writes to the register or sends afterwards. A
 * typical test enters a revision with receive, queues replies for the pages it expects, calls send
 * and compares the recorded requests with literal fields. The connection is made from the
 * session's settings, so a test that changes the password or the proxy has to make it again before
 * sending. Follow-ups can be seen in two places, as kinds in followUps and as pages in the
 * server's record.
 */
#include "exchange/web_store.h"

#include "database/document_lookups.h"
#include "database/revisions.h"
#include "exchange/store_fixture.h"
#include "platform/base/text.h"
#include "support/failure_of.h"

namespace korlith::exchange {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The user and the originator go out at their full width of eight, so ADMIN is followed by three
// escaped blanks and AB by six. The ampersand inside the ALTINF value is escaped as %26, or it
// would end that parameter early.
constexpr char abQuery[] = "UID=ADMIN%20%20%20&CREID=AB%20%20%20%20%20%20&ALTINF=OPEN%26SESAM&AOB=harbour_";
// Requests that supply a size, a reason or a company belong to no single originator's revision and
// carry no CREID.
constexpr char plainQuery[] = "UID=ADMIN%20%20%20&ALTINF=OPEN%26SESAM&AOB=harbour_";

class WebStoreTest : public test::StoreTest {
protected:
    // Looks the revision up anew and sends it through a new WebStore, so nothing but the register,
    // the session and the connection carries over from one call to the next.
    RevisionResult send(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo) {
        table::Cursor revision = findRevision(db(), RevisionKey(DocumentKey(madeBy, clientDrg), revNo));
        return WebStore(session, connection).sendRevision(revision, [&](FollowUp next) {
            followUps.push_back(next);
        });
    }

    StoreConnection connection = storeConnection(session);
    // Grows with each send and is not emptied by it. A test that checks the follow-ups of one send
    // among several must clear it first.
    std::vector<FollowUp> followUps;
};

std::string pad(std::string_view text, size_t width) {
    return padRight(text, width);
}

TEST_F(WebStoreTest, SendsARevisionWithItsFileAndTakesTheNameTheStoreKeepsItUnder) {
    std::string drawing(70'000, '\0');
    // As 13 is odd, the pattern runs through all 256 byte values in every 256 bytes, zeros and
    // line ends included. A file cut short or handled as text would not compare equal.
    for (size_t at = 0; at < drawing.size(); ++at)
        drawing[at] = static_cast<char>(at * 13);
    receive("AB", "A-100", "B", "Plan A.pdf");
    store("AB______", "Plan A.pdf", drawing);
    // Both keywords are in lower case here, and the reply must still count as a success that gives
    // a new name.
    server.serve("/remoteuploadwithatt.asp", {"success\r\nfilename : Plan A (2).pdf\r\n"});

    const RevisionResult result = send("AB", "A-100", "B");
    EXPECT_TRUE(result.accepted && result.withFile);
    EXPECT_EQ(result.text, "success\r\nfilename : Plan A (2).pdf\r\n");
    EXPECT_EQ(trimRight(fileName("AB", "A-100", "B")), "AB______/Plan A (2).pdf");

    const std::vector<test::WebRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/remoteuploadwithatt.asp");
    EXPECT_EQ(requests[0].query, abQuery);
    EXPECT_EQ(requests[0].contentType, "multipart/form-data");
    EXPECT_EQ(requests[0].fileName, "Plan A.pdf");
    // Texts go out at their padded width: the document number at 30, the revision at 3, the title
    // at 100. File01 comes last and holds the bytes of the file, where the page without an
    // attachment has only a name.
    const test::WebRequest::Fields expected{{"Clientdrg", pad("A-100", 30)},
                                            {"Revno", "B  "},
                                            {"Drgtitle", pad("PLAN OF A-100", 100)},
                                            {"Drgrese", "FC"},
                                            {"Drgsize", "A1"},
                                            {"DrgType", ""},
                                            {"DateRecd", "20260203"},
                                            {"File01", drawing}};
    // Comparing inside EXPECT_TRUE keeps a failure from printing the 70,000 bytes of the drawing.
    EXPECT_TRUE(requests[0].fields == expected);
    EXPECT_TRUE(followUps.empty());
}

TEST_F(WebStoreTest, SendsOnlyTheNameOfAFileThatIsNotInTheStore) {
    files.write("C:\\secret.txt", "not for the store");
    store("AB______", "Kept.pdf", "kept");
    // The file goes along only when the register holds a plain name that is found in the
    // originator's folder. Kept.pdf does lie there, but its entry already has the folder in front,
    // the form a name takes after an accepted upload, so only the name is sent. For a path, what
    // is sent is the part after the last separator: ..\..\secret.txt gives secret.txt.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AB______/Kept.pdf", "Kept.pdf"},
        {"Missing.pdf", "Missing.pdf"},
        {"..\\..\\secret.txt", "secret.txt"},
        {"C:\\secret.txt", "secret.txt"},
    };
    server.serve("/remoteuploadNoatt.asp", {"Refused\r\n"});
    for (size_t at = 0; at < std::size(cases); ++at) {
        // Each case gets a revision of its own, 0 to 4, so no case sees the file name that another
        // one left.
        const std::string revNo = std::to_string(at);
        receive("AB", "A-1", revNo, cases[at].first);
        const RevisionResult result = send("AB", "A-1", revNo);
        EXPECT_FALSE(result.withFile || result.accepted) << cases[at].first;
        const test::WebRequest request = server.requests().back();
        EXPECT_EQ(request.path, "/remoteuploadNoatt.asp");
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(request.fields.back().first, "File01");
        EXPECT_EQ(request.fields.back().second, cases[at].second);
        // The comparison covers the whole field of 254 characters, padding included.
        EXPECT_EQ(fileName("AB", "A-1", revNo), pad(cases[at].first, 254)) << "a refusal changes nothing";
    }
}

TEST_F(WebStoreTest, ReadsTheReplyByItsLines) {
    struct Case {
        std::string reply;
        bool accepted;
        std::string storedName;
    };
    // SUCCESS must be the very first text of the reply, so one leading blank makes it a refusal.
    // The name counts only at the start of the second line, and a bare line feed is enough to end
    // the first. A name with a folder in it, plain or percent-encoded, is dropped while the
    // success stands.
    const Case cases[] = {
        {"SUCCESS", true, ""},
        {" SUCCESS\r\nFILENAME : X.pdf", false, ""},
        {"Refused\r\nFILENAME : X.pdf", false, ""},
        {"SUCCESS\nFILENAME : X.pdf", true, "        /X.pdf"},
        {"SUCCESS\r\nNote\r\nFILENAME : X.pdf", true, ""},
        {"SUCCESS\r\nFILENAME : ../../X.pdf", true, ""},
        {"SUCCESS\r\nFILENAME : %2e%2E/X.pdf", true, ""},
        {"SUCCESS\r\n" + std::string(280, 'x') + "FILENAME : X.pdf", true, ""},
    };
    // Each request takes the next reply.
    for (const Case& sample : cases)
        server.serve("/remoteuploadNoatt.asp", {sample.reply});
    server.serve("/remoteuploadNoatt.asp", {"SUCCESS\r\nFILENAME : Plan A.pdf"});
    int revision = 0;
    for (const Case& sample : cases) {
        const std::string revNo = std::to_string(++revision);
        receive("________", "OWN-1", revNo);
        EXPECT_EQ(send("________", "OWN-1", revNo).accepted, sample.accepted) << sample.reply;
        EXPECT_EQ(trimRight(fileName("________", "OWN-1", revNo)), sample.storedName) << sample.reply;
    }
    // The own organisation's folder is eight blanks.
    receive("________", "OWN-2", "A", "Plan A.pdf");
    send("________", "OWN-2", "A");
    EXPECT_EQ(trimRight(fileName("________", "OWN-2", "A")), "        /Plan A.pdf");
    // The query keeps the eight underscores of the reference, although the stored file name has
    // blanks in their place.
    EXPECT_EQ(server.requests().back().query,
              "UID=ADMIN%20%20%20&CREID=________&ALTINF=OPEN%26SESAM&AOB=harbour_");
}

TEST_F(WebStoreTest, ARevisionDeletedWhileItIsSentTakesNoNameButTheStoreGetsWhatItLacks) {
    receive("AB", "A-1", "A");
    // The delay holds the reply back so that the progress callback can run, and delete the
    // revision, before the reply is read.
    server.serve("/remoteuploadNoatt.asp",
                 {.body = "SUCCESS\r\nFILENAME : A-1.pdf\r\nUnknown Reason for Issue : FC", .delay = 200ms});
    // Progress may be reported more than once. After the first deletion the lookup finds nothing
    // and the callback does nothing.
    connection.watch.onProgress = [this](const net::TransferProgress&) {
        if (table::Cursor gone = findRevision(db(), RevisionKey(DocumentKey("AB", "A-1"), "A")))
            deleteRevision(db(), gone);
    };
    EXPECT_TRUE(send("AB", "A-1", "A").accepted);
    EXPECT_FALSE(findRevision(db(), RevisionKey(DocumentKey("AB", "A-1"), "A")));
    // The reason for issue is still sent although its revision is gone, so this follow-up must not
    // depend on finding the revision again after the reply.
    EXPECT_THAT(followUps, ElementsAre(FollowUp::Reason));
    EXPECT_EQ(server.requests().back().path, "/remoteuploaddrgrese.asp");
}

TEST_F(WebStoreTest, SuppliesWhatTheStoreLacksLineByLine) {
    receive("AB", "A-1", "A");
    table::Cursor company = db().popnm().cursor(POPNM::POPNM);
    // The key is stored at its full width, so an exact search needs the six blanks after AB.
    ASSERT_TRUE(company.seekExact("AB      "));
    company.update([](table::Row& row) {
        row.set(POPNM::FINISHED, true).set(POPNM::EMAIL, "ab@example.org").set(POPNM::ADDRESS5, "Lisbon");
    });
    // Six lines follow SUCCESS and four of them lead to a request, in the order of the lines. The
    // line in lower case and the one about a document type lead to none. The last line does, even
    // though it says "again" where the first says A1.
    server.serve("/remoteuploadNoatt.asp", {"SUCCESS\r\nUnknown Document Size : A1\r\n"
                                            "unknown document size : A1\r\n"
                                            "Unknown Reason for Issue : FC\r\n"
                                            "Unknown Document Type : X\r\n"
                                            "Unknown Originator : AB\r\n"
                                            "Unknown Document Size : again"});
    server.serve("/remoteuploadNoatt.asp", {"FAILED\r\nUnknown Document Size : A1"});
    send("AB", "A-1", "A");
    EXPECT_THAT(followUps,
                ElementsAre(FollowUp::Size, FollowUp::Reason, FollowUp::Originator, FollowUp::Size));
    EXPECT_THAT(addresses(), ElementsAre(std::string("remoteuploadNoatt.asp?") + abQuery,
                                         std::string("remoteuploaddrgsize.asp?") + plainQuery,
                                         std::string("remoteuploaddrgrese.asp?") + plainQuery,
                                         std::string("remoteuploadNameRef.asp?") + plainQuery,
                                         std::string("remoteuploaddrgsize.asp?") + plainQuery));
    const std::vector<test::WebRequest> requests = server.requests();
    EXPECT_TRUE(requests[1].fields ==
                test::WebRequest::Fields({{"DESCRIP", pad("A1 SHEET", 30)}, {"DRGSIZE", "A1"}}));
    EXPECT_TRUE(requests[2].fields ==
                test::WebRequest::Fields({{"DESCRIP", pad("FOR CONSTRUCTION", 30)}, {"DRGRESE", "FC"}}));
    // Empty columns are sent as blanks at their full width and not left out, so the company
    // arrives with the same set of fields however little is known of it.
    const test::WebRequest::Fields companyFields{{"NameRef", "AB      "},
                                                 {"strName", pad("Name of AB", 50)},
                                                 {"strDesc", pad("", 50)},
                                                 {"strAddress1", pad("", 50)},
                                                 {"strAddress2", pad("", 50)},
                                                 {"strAddress3", pad("", 50)},
                                                 {"strAddress4", pad("", 50)},
                                                 {"strAddress5", pad("Lisbon", 50)},
                                                 {"strPostCode", pad("", 8)},
                                                 {"strContact", pad("", 30)},
                                                 {"strPosition", pad("", 30)},
                                                 {"strEMail", pad("ab@example.org", 50)},
                                                 {"strCC", ""},
                                                 {"strTel", pad("", 20)},
                                                 {"strFax", pad("", 20)},
                                                 {"strFinished", ".f."}};
    EXPECT_TRUE(requests[3].fields == companyFields);

    // A refusal asks for nothing more.
    send("AB", "A-1", "A");
    // The first send made five requests, the upload and four follow-ups. The second adds only its
    // upload, although the refusal also names an unknown size.
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST_F(WebStoreTest, ChecksOnceWhetherARevisionThatTimedOutArrived) {
    receive("AB", "A-1", "A");
    struct Case {
        std::vector<test::WebReply> replies;
        std::string check;
        bool accepted;
    };
    // Each case queues one reply to the upload and one to the check. Once the upload is in doubt,
    // the check alone decides: "SUCCESS at time 12:00" followed by "Not found" ends as not
    // accepted, and the text handed back is that of the check.
    const Case cases[] = {
        // The store's own time-out, its success that mentions the time, and the client's.
        {{{"Script Timeout"}}, "SUCCESS\r\nFILENAME : Late.pdf", true},
        {{{"SUCCESS at time 12:00"}}, "Not found", false},
        {{{"", 504}}, "SUCCESS", true},
        {{{.body = "SUCCESS", .delay = 2s}}, "SUCCESS", true},
        // A check that times out itself is not checked again.
        {{{"Timeout"}}, "Timeout again", false},
    };
    // This is far shorter than the two seconds of the fourth case, so there the client gives up
    // while the server still holds back a success.
    connection.watch.longestSilence = 300ms;
    for (const Case& sample : cases) {
        for (const test::WebReply& reply : sample.replies)
            server.serve("/remoteuploadNoatt.asp", reply);
        server.serve("/remotedocdetails.asp", {sample.check});
    }
    for (const Case& sample : cases) {
        const size_t before = server.requests().size();
        followUps.clear();
        const RevisionResult result = send("AB", "A-1", "A");
        EXPECT_EQ(result.accepted, sample.accepted) << sample.check;
        EXPECT_EQ(result.text, sample.check);
        EXPECT_THAT(followUps, ElementsAre(FollowUp::Check));
        const std::vector<test::WebRequest> requests = server.requests();
        // Exactly two requests are added for each case, the upload and one check, also when the
        // check itself reports a time-out.
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests.back().path, "/remotedocdetails.asp");
        EXPECT_EQ(requests.back().query, abQuery);
        EXPECT_TRUE(requests.back().fields ==
                    test::WebRequest::Fields({{"Clientdrg", pad("A-1", 30)}, {"Revno", "A  "}}));
    }
    // The name came from the check in the first case. The later cases give none, and neither their
    // successes nor their refusals may clear it.
    EXPECT_EQ(trimRight(fileName("AB", "A-1", "A")), "AB______/Late.pdf");
}

TEST_F(WebStoreTest, FailsOnAnErrorStatusAndNeverShowsThePassword) {
    receive("AB", "A-1", "A");
    session.project.wwwPassword = "SESAME";
    connection = storeConnection(session);
    // An error status outweighs a body that says SUCCESS. In the second reply the password stands
    // both in the running text and in the query, and must be hidden in both places.
    const std::pair<test::WebReply, std::string> cases[] = {
        {{"SUCCESS", 500}, "status 500"},
        {{"Unknown user ADMIN with password SESAME (ALTINF=SESAME)"}, "ALTINF=*****"},
    };
    for (const auto& [reply, shown] : cases)
        server.serve("/remoteuploadNoatt.asp", reply);
    for (const auto& [reply, shown] : cases) {
        const RevisionResult result = send("AB", "A-1", "A");
        EXPECT_FALSE(result.accepted);
        EXPECT_THAT(result.text, AllOf(HasSubstr(shown), Not(HasSubstr("SESAME"))));
    }
    // Only the text to be shown is masked; the request itself must carry the real password.
    EXPECT_EQ(server.requests().back().query,
              "UID=ADMIN%20%20%20&CREID=AB%20%20%20%20%20%20&ALTINF=SESAME&AOB=harbour_");

    // A short password is hidden wherever it stands on its own, in any letter case, and nowhere else.
    session.project.wwwPassword = "K9";
    connection = storeConnection(session);
    // The value right after ALTINF= is hidden even when more letters follow it, which leaves the
    // second K9 of "K9K9" in view. Elsewhere a letter or digit on either side means that it is
    // another word, so K90 and BK9 stay as they are.
    const std::pair<std::string, std::string> shortCases[] = {
        {"Refused: password k9 for ADMIN", "Refused: password ***** for ADMIN"},
        {"K9", "*****"},
        {"?UID=ADMIN&ALTINF=K9&AOB=x", "?UID=ADMIN&ALTINF=*****&AOB=x"},
        {"ALTINF=K9K9 sheet K90 of BK9", "ALTINF=*****K9 sheet K90 of BK9"},
    };
    for (const auto& [reply, shown] : shortCases)
        server.serve("/remoteuploaddrgsize.asp", {reply});
    for (const auto& [reply, shown] : shortCases)
        EXPECT_EQ(WebStore(session, connection).sendSize("A1", "A1 SHEET").text, shown);

    session.project.tessivo.clear();
    // Without an address the call comes back with failed set and a text for the user.
    const StoreReply noStore = WebStore(session, storeConnection(session)).sendSize("A1", "A1 SHEET");
    EXPECT_TRUE(noStore.failed);
    EXPECT_THAT(noStore.text, AllOf(HasSubstr("must begin with http"), Not(HasSubstr("SESAME"))));
}

TEST_F(WebStoreTest, GoesThroughTheProxyWithItsLogIn) {
    const test::ProxyServer proxy("clerk", "sesame");
    session.project.wwwProxyName = proxy.hostAndPort();
    session.project.wwwProxyUser = "clerk";
    session.project.wwwProxyPassword = "sesame";
    connection = storeConnection(session);
    receive("AB", "A-1", "A", "Plan.pdf");
    store("AB______", "Plan.pdf", std::string(5000, '\x7F'));
    server.serve("/remoteuploadwithatt.asp", {"Timeout expired"});
    // The time-out on the upload leads to the check, and the reply to the check asks for the
    // originator. One send thus makes three kinds of request, and each must take the proxy.
    server.serve("/remotedocdetails.asp", {"SUCCESS\r\nFILENAME : Plan.pdf\r\nUnknown Originator : AB"});

    EXPECT_TRUE(send("AB", "A-1", "A").accepted);
    const std::vector<test::WebRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const test::WebRequest& request : requests)
        EXPECT_TRUE(request.cameThroughProxy) << request.path;
    EXPECT_EQ(requests[0].query, abQuery);
    EXPECT_EQ(requests[0].fields.back().second, std::string(5000, '\x7F'));
    EXPECT_EQ(requests[1].path, "/remotedocdetails.asp");
    EXPECT_EQ(requests[1].query, abQuery);
    EXPECT_EQ(requests[2].path, "/remoteuploadNameRef.asp");
    EXPECT_EQ(trimRight(fileName("AB", "A-1", "A")), "AB______/Plan.pdf");

    // An address on the bypass list is reached directly.
    session.project.wwwProxyBypass = "intranet; 127.0.0.1";
    server.serve("/remoteuploaddrgsize.asp", {"SUCCESS"});
    EXPECT_FALSE(WebStore(session, storeConnection(session)).sendSize("A1", "A1 SHEET").failed);
    EXPECT_FALSE(server.requests().back().cameThroughProxy);
    // With the bypass still in place the next call would go straight to the server and never try
    // the changed proxy password.
    session.project.wwwProxyBypass.clear();

    session.project.wwwProxyPassword = "wrong";
    const StoreReply refused = WebStore(session, storeConnection(session)).sendSize("A1", "A1 SHEET");
    EXPECT_TRUE(refused.failed);
    EXPECT_THAT(refused.text, Not(HasSubstr("wrong")));
    // Three requests from the send and one sent directly make four, so the call that the proxy
    // refused never reached the store.
    EXPECT_EQ(server.requests().size(), 4u);
}

} // namespace
} // namespace korlith::exchange
