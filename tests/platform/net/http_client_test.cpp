/*
 * Runs the HTTP client against a server started by the fixture and compares what the server
 * recorded with what the client was given. A test first tells the server what to reply at a path,
 * then sends, then looks at the recorded requests, the files in the scratch home or the text of
 * the failure. Limits, proxy and progress callback are members of the client, set before the call
 * they are to affect. Requests are recorded in the order they came, so tests pick them by index or
 * count them to show that nothing was sent.
 */
#include "platform/net/http_client.h"

#include "support/failure_of.h"
#include "support/scratch_home.h"
#include "support/web_server.h"

#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

std::string everyByte(size_t size) {
    std::string bytes(size, '\0');
    // Because 7 is odd, each run of 256 bytes holds every value once. The second term shifts each
    // run by one, so byte 0 is 0 but byte 256 is 1, and a lost or swapped block shows up.
    for (size_t at = 0; at < size; ++at)
        bytes[at] = static_cast<char>(at * 7 + at / 256);
    return bytes;
}

class Http : public testing::Test {
protected:
    Http() { server.serve("/script.asp", {"SUCCESS\r\n"}); }

    std::string failureOfGet(const std::string& address) {
        return failureOf([&] { client.get(address); });
    }

    ScratchHome home;
    WebServer server;
    net::HttpClient client;
    // The scheme is in capitals to show that its letter case doesn't matter. It needs the server's
    // port, so it must stay declared after the server.
    const std::string script = "HTTP://" + server.hostAndPort() + "/script.asp";
    // The values hold what form encoding can spoil: blanks at the end, its own separators, a byte
    // beyond ASCII, a line break and an empty value.
    const std::vector<net::FormField> fields{
        {"Revno", "A  "}, {"Drgtitle", "a&b=c+\xE7%\r\n"}, {"DrgType", ""}};
    // Not const, since the file test appends the file to it.
    WebRequest::Fields expected{{"Revno", "A  "}, {"Drgtitle", "a&b=c+\xE7%\r\n"}, {"DrgType", ""}};
};

TEST_F(Http, PostsFieldsInOrderWithTheirPadding) {
    const std::string query = net::encodeFields({{"UID", "AL  "}, {"ALTINF", "a&b#/\xE9"}});
    // The encoded query stays in the address while the fields travel in the body, so the server
    // must see the two apart.
    EXPECT_EQ(client.post(script + '?' + query, fields), "SUCCESS\r\n");

    const WebRequest request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query, "UID=AL%20%20&ALTINF=a%26b%23%2F%E9");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(request.fields, expected);
}

TEST_F(Http, PostsAFileAfterTheFieldsAlsoToAScriptThatHasMoved) {
    const std::string drawing = everyByte(300'000);
    home.files.write("C:\\Plan \xE9.pdf", drawing);
    // HTTP clients commonly turn a POST into a GET after a 301. Here the method, the fields and
    // the file must all reach the new address.
    server.serve("/old.asp", {.status = 301, .location = "/script.asp"});
    EXPECT_EQ(client.post(server.address("/old.asp"), fields, home.files, {"File01", "C:\\Plan \xE9.pdf"}),
              "SUCCESS\r\n");

    // Request 0 went to the old address; request 1 is the one sent on to the script.
    const WebRequest request = server.requests().at(1);
    expected.emplace_back("File01", drawing);
    EXPECT_EQ(request.contentType, "multipart/form-data");
    EXPECT_EQ(request.fileName, "Plan \xE9.pdf");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 300,000 bytes.
    EXPECT_TRUE(request.fields == expected);

    EXPECT_THROW(client.post(script, fields, home.files, {"File01", "C:\\Missing.pdf"}), Error);
    // Still two requests: the missing file was noticed before anything was sent.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(Http, DownloadsAWholeFileOrKeepsTheEarlierOne) {
    const std::string archive = everyByte(200'000);
    const auto download = [&] { client.download(server.address("/a.zip"), home.files, "C:\\a.zip"); };
    // Successive downloads get these in turn: the whole file, one cut nine bytes short, a status
    // 410 and an empty body. The last three must fail.
    for (const WebReply& reply :
         {WebReply{archive}, {.body = "part", .missingBytes = 9}, {"gone", 410}, {""}})
        server.serve("/a.zip", reply);
    net::TransferProgress last;
    client.watch.onProgress = [&](const net::TransferProgress& progress) { last = progress; };

    download();
    EXPECT_EQ(last.received, archive.size());
    EXPECT_EQ(last.expected, archive.size());
    for (int failing = 0; failing < 3; ++failing)
        EXPECT_THROW(download(), Error);
    EXPECT_TRUE(home.files.read("C:\\a.zip") == archive);
    // One entry means that the failed downloads left no partial file beside the good one.
    EXPECT_EQ(home.files.list("C:\\").size(), 1u);
}

TEST_F(Http, ExplainsAFailureWithoutTheQueryOrTheWordTime) {
    // The file exists, so a get of its address can't fail merely because nothing is there.
    home.files.write("C:\\private.txt", "private");
    const std::string localFile = "file://" + home.files.hostPath("C:\\private.txt");
    // The body claims success, but the status decides.
    server.serve("/broken", {"SUCCESS", 500});
    server.serve("/nowhere", {"SUCCESS", 302});
    server.serve("/empty", {""});
    // One byte more than the limit of 100 set below.
    server.serve("/long", {std::string(101, 'x')});
    server.serve("/file", {.status = 302, .location = localFile});
    server.serve("/ftp", {.status = 302, .location = "ftp://" + server.hostAndPort()});
    server.serve("/loop", {.status = 302, .location = "/loop"});
    client.largestReply = 100;
    const WebServer untrusted("https");

    const std::pair<std::string, std::string> cases[] = {
        {server.address("/broken"), "status 500"},
        {server.address("/nowhere"), "status 302"},
        {server.address("/empty"), "was empty"},
        {server.address("/long"), "too long"},
        {server.address("/file"), "Unsupported protocol"},
        {server.address("/ftp"), "Unsupported protocol"},
        {server.address("/loop"), "redirects"},
        {untrusted.address(), "certificate"},
        {"http://127.0.0.1:1/", "connect"},
        {localFile, "must begin with http"},
        {"script.asp", "must begin with http"},
    };
    for (const auto& [address, explanation] : cases) {
        // The query is added to every address so that a message quoting the address in full would
        // be caught. The word time is kept for real time-outs, which the next test recognises by
        // it.
        EXPECT_THAT(failureOfGet(address + "?ALTINF=SECRET"),
                    AllOf(HasSubstr(explanation), Not(HasSubstr("SECRET")), Not(HasSubstr("time"))))
            << address;
    }
}

TEST_F(Http, SaysSoWhenItTimesOutAndKeepsItsCallerAliveMeanwhile) {
    // A gateway's own time-out, status 504, is reported like one noticed by the client.
    server.serve("/gateway", {"", 504});
    EXPECT_THAT(failureOfGet(server.address("/gateway")), HasSubstr("time"));

    server.serve("/silent", {.delay = 1h});
    int reports = 0;
    // The reply is an hour away, so the limit on silence must end the wait. More than one report
    // shows that the callback runs even while no bytes arrive.
    client.watch = {.onProgress = [&](const auto&) { ++reports; }, .longestSilence = 400ms};
    EXPECT_THAT(failureOfGet(server.address("/silent")), HasSubstr("time"));
    EXPECT_GT(reports, 1);

    // An exception thrown by the callback must end the wait and reach the caller with its type
    // unchanged.
    client.watch = {.onProgress = [](const auto&) { throw ProgramEnd(); }};
    EXPECT_THROW(client.get(server.address("/silent")), ProgramEnd);
}

TEST_F(Http, GoesThroughTheProxyWithItsLogInUnlessTheAddressIsBypassed) {
    const ProxyServer proxy("clerk", "sesame");
    // Semicolons and commas both separate entries, and blanks around them don't matter. An entry
    // must match from the start of the address: 27.0 lies inside 127.0 yet bypasses nothing, while
    // 127.0. does. A scheme in front is allowed, and the empty entry after a last semicolon
    // matches nothing.
    const std::pair<std::string, bool> cases[] = {
        {"", true}, {"intranet; 27.0;", true}, {"intranet;127.0.", false}, {"a, http://127", false}};
    for (const auto& [bypass, isProxied] : cases) {
        client.proxy = {proxy.hostAndPort(), "clerk", "sesame", bypass};
        client.post(script, fields);
        const WebRequest request = server.requests().back();
        EXPECT_EQ(request.cameThroughProxy, isProxied) << bypass;
        EXPECT_EQ(request.fields, expected);
    }

    client.proxy = {proxy.hostAndPort()};
    EXPECT_THAT(failureOfGet(script), HasSubstr("log-in"));
    // Percent-decoded, this password would be the right one. It must be used as typed, and it must
    // not appear in the message.
    client.proxy = {proxy.hostAndPort(), "clerk", "%73esame"};
    EXPECT_THAT(failureOfGet(script), Not(HasSubstr("esame")));
    // One request for each case above, so neither of the two bad log-ins got through to the
    // server.
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(Http, TakesNoProxyFromTheEnvironment) {
    // Environment changes stay in a child process and can't affect other tests. Its failed checks
    // come back through the exit status.
    ChildProcess child([&] {
        setenv("http_proxy", "http://127.0.0.1:1", 1);
        EXPECT_EQ(client.get(script), "SUCCESS\r\n");
        // This would switch off a proxy for every host if it were heeded. The get must still try
        // the client's own proxy, where nothing answers, and so fail.
        setenv("no_proxy", "*", 1);
        client.proxy.name = "127.0.0.1:1";
        EXPECT_THROW(client.get(script), Error);
    });
    EXPECT_EQ(child.wait(), 0);
}

} // namespace
} // namespace korlith::test
