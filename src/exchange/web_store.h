#pragma once

#include "core/session.h"
#include "platform/net/http_client.h"

// The messages to the project's web document store. Each is one POST of form fields to a script under the
// store root, made by a fresh client, with the log-in in the query; the store answers in plain-text lines.

namespace korlith::exchange {

/// Where the store is and how it is reached: the project's settings as last loaded.
struct StoreConnection {
    /// The store root, ending with "/"; empty when the project has none.
    std::string root;
    /// 8 characters, or empty.
    std::string userName;
    std::string password;
    std::string projCode;
    net::Proxy proxy;
    net::Watch watch;
};
StoreConnection storeConnection(const Session& session);

/// The script's address with the log-in query; `creId` is the originator of a revision or check message.
/// Each value is percent-encoded, at its full width.
std::string requestAddress(const StoreConnection& store, std::string_view script,
                           std::optional<std::string_view> creId = {});

/// The reply's lines; one longer than 280 characters is read as several.
std::vector<std::string> replyLines(std::string_view reply);

/// What one message came back with.
struct StoreReply {
    /// The body, or the client's error text when the request failed. Never holds the password.
    std::string text;
    bool failed = false;
};

/// The messages that a run sends besides its own: the check after a time-out, and the follow-ups.
enum class FollowUp { Check, Size, Reason, Originator };

/// How a revision message went.
struct RevisionResult {
    /// What the caller stores: the reply (the check message's when one was sent) or the error text.
    std::string text;
    /// Whether the file itself was sent.
    bool withFile = false;
    bool accepted = false;
};

/// The messages of one project. Every request is made on its own; nothing is carried between them.
class WebStore {
public:
    WebStore(const Session& session, StoreConnection connection);

    /// Whether the revision's file lies in the attachment store, ready to be sent.
    std::optional<std::string> fileAtHand(std::string_view madeBy, std::string_view fileName) const;

    /// Sends the revision (found by `revision`, a cursor on POPIV) with its file when at hand, applies the
    /// store's reply: a check after a reported time-out, the stored file name, and the follow-ups that the
    /// store asks for. `before` is told of each further message just before it goes.
    RevisionResult sendRevision(table::Cursor& revision,
                                const std::function<void(FollowUp)>& before = {}) const;

    StoreReply sendSize(std::string_view drgSize, std::string_view descrip) const;
    StoreReply sendReason(std::string_view drgRese, std::string_view descrip) const;
    /// `company` is a POPNM row.
    StoreReply sendCompany(const table::Record& company) const;

private:
    /// The reply as it came, password and all.
    StoreReply post(std::string_view script, std::optional<std::string_view> creId,
                    const std::vector<net::FormField>& fields, const std::string& file = {}) const;
    StoreReply check(const RevisionKey& revision) const;
    /// The reply with the password kept out, as it may be stored or shown.
    StoreReply masked(StoreReply reply) const;

    const Session& session_;
    StoreConnection connection_;
};

} // namespace korlith::exchange
