/*
 * Leaves the serving to a Python peer: replies go to it as words, and the requests it has received
 * come back as rows of words.
 */
#include "support/web_server.h"

namespace korlith::test {

WebServer::WebServer(const std::string& scheme) : scheme_(scheme), peer_("web_server.py", {scheme}) {}

void WebServer::serve(const std::string& path, const WebReply& reply) {
    peer_.call("serve", {path, reply.body, std::to_string(reply.status), reply.location,
                         std::to_string(reply.delay.count()), std::to_string(reply.missingBytes)});
}

std::vector<WebRequest> WebServer::requests() {
    std::vector<WebRequest> requests;
    for (const Peer::Words& row : peer_.call("requests")) {
        WebRequest request{row[0], row[1], row[2], row[3], !row[4].empty(), row[5]};
        // The six fixed words are followed by names and values in turn, so a request with two
        // fields has ten words.
        for (size_t at = 6; at < row.size(); at += 2)
            request.fields.emplace_back(row[at], row[at + 1]);
        requests.push_back(std::move(request));
    }
    return requests;
}

} // namespace korlith::test
