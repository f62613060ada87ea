#pragma once

#include "support/child_process.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace korlith::test {

/// A server of tests/support/peers, listening on a free loopback port for as long as this lives.
class Peer {
public:
    using Words = std::vector<std::string>;

    explicit Peer(const std::string& script, const Words& arguments = {});
    Peer(const Peer&) = delete;
    ~Peer();

    /// "127.0.0.1:port", or the path of the socket of a server that listens on one.
    const std::string& hostAndPort() const { return hostAndPort_; }
    /// Calls a function of the script and answers the rows that it returns. Words may hold any bytes.
    std::vector<Words> call(const std::string& function, const Words& arguments = {});

private:
    std::string readLine();

    std::optional<ChildProcess> process_;
    std::FILE* channel_ = nullptr;
    std::string hostAndPort_;
};

} // namespace korlith::test
