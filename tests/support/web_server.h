#pragma once

#include "support/peer.h"

#include <chrono>
#include <utility>

namespace korlith::test {

struct WebReply {
    std::string body;
    int status = 200;
    /// Where a redirection leads.
    std::string location;
    std::chrono::milliseconds delay{};
    /// How many more bytes are announced than sent.
    int missingBytes = 0;
};

struct WebRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    std::string method;
    /// The path and the query as they travelled, still encoded.
    std::string path;
    std::string query;
    /// Without its parameters.
    std::string contentType;
    bool cameThroughProxy = false;
    std::string fileName;
    /// Decoded and in order; a file's field holds its bytes.
    Fields fields;
};

/// Python's HTTP server on loopback. A path that is not served answers 404.
class WebServer {
public:
    /// With "https", nobody trusts its certificate.
    explicit WebServer(const std::string& scheme = "http");

    const std::string& hostAndPort() const { return peer_.hostAndPort(); }
    /// `path` begins with "/".
    std::string address(const std::string& path = "/") const {
        return scheme_ + "://" + hostAndPort() + path;
    }

    /// Adds a reply for a path. They are given in turn, and the last one again and again.
    void serve(const std::string& path, const WebReply& reply);
    std::vector<WebRequest> requests();

private:
    std::string scheme_;
    Peer peer_;
};

/// tinyproxy on loopback, which demands this log-in (letters, digits and - . _ only).
class ProxyServer : public Peer {
public:
    ProxyServer(const std::string& user, const std::string& password)
        : Peer("proxy_server.py", {user, password}) {}
};

} // namespace korlith::test
