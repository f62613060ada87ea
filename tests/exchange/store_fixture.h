#pragma once

#include "support/program_session.h"
#include "support/web_server.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A project in C:\P1\ with a size, a reason and two originators, whose web store is a loopback server
/// (root "/"), opened by the session with the store's log-in loaded.
class StoreTest : public testing::Test, public ProgramSession {
protected:
    StoreTest();

    const Database& db() const { return session.db(); }
    /// Receives the revision, with its document when that is new.
    void receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                 std::string_view fileName = {});
    std::string fileName(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo) const;
    /// Puts a file into the originator's folder of the attachment store.
    void store(std::string_view folder, std::string_view name, std::string_view bytes) const;
    /// The requests so far as "script?query" (the root left out).
    std::vector<std::string> addresses();

    WebServer server;
    static constexpr char folder[] = "C:\\P1\\";
    static constexpr char attachments[] = "C:\\Attachments\\";
};

} // namespace korlith::test
