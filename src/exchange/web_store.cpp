#include "exchange/web_store.h"

#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/keys.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "register/attachment_store.h"

#include <cctype>

namespace korlith::exchange {
namespace {

constexpr size_t longestLine = 280;
constexpr char storedNameLine[] = "FILENAME : ";

/// The name part of a stored file name, without its folder.
std::string namePart(std::string_view fileName) {
    const std::string name = trim(fileName);
    const size_t slash = name.find_last_of("/\\:");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

/// Whether the store's name for a file could lead outside the originator's folder of the store.
bool isSafeStoredName(std::string_view name) {
    if (isBlank(name))
        return false;
    // A browser reads "%2e" as a dot.
    std::string segments = replaceAll(replaceAll(name, "%2e", "."), "%2E", ".");
    std::ranges::replace(segments, '\\', '/');
    for (const std::string& segment : split(segments, '/'))
        if (trim(segment) == "..")
            return false;
    return true;
}

bool isWordByte(char byte) {
    return std::isalnum(static_cast<unsigned char>(byte)) != 0;
}

/// The text with each showing of `secret`, in any letter case, put as "*****".
std::string hidden(std::string_view text, std::string_view secret) {
    constexpr std::string_view queryName = "ALTINF=";
    const std::string seen = upper(text), sought = upper(secret);
    std::string shown;
    size_t from = 0;
    for (size_t at = seen.find(sought); at != std::string::npos; at = seen.find(sought, from)) {
        const size_t end = at + sought.size();
        const bool alone =
            (at == 0 || !isWordByte(seen[at - 1])) && (end == seen.size() || !isWordByte(seen[end]));
        const bool asQuery =
            at >= queryName.size() && seen.substr(at - queryName.size(), queryName.size()) == queryName;
        if (sought.size() >= 4 || alone || asQuery) {
            shown.append(text.substr(from, at - from)).append("*****");
            from = end;
        } else {
            shown.append(text.substr(from, at + 1 - from));
            from = at + 1;
        }
    }
    return shown.append(text.substr(from));
}

bool isAccepted(const StoreReply& reply, const std::vector<std::string>& lines) {
    return !reply.failed && !lines.empty() && upper(lines[0]).starts_with("SUCCESS");
}

} // namespace

StoreConnection storeConnection(const Session& session) {
    const Project& project = session.project;
    return {.root = trim(project.tessivo),
            .userName = isBlank(project.wwwUserName) ? std::string() : padRight(project.wwwUserName, 8),
            .password = trim(project.wwwPassword),
            .projCode = trim(project.wwwProjCode),
            .proxy = {.name = trim(project.wwwProxyName),
                      .user = trim(project.wwwProxyUser),
                      .password = project.wwwProxyPassword,
                      .bypass = project.wwwProxyBypass}};
}

std::string requestAddress(const StoreConnection& store, std::string_view script,
                           std::optional<std::string_view> creId) {
    std::vector<net::FormField> query{{"UID", store.userName}};
    if (creId)
        query.push_back({"CREID", std::string(*creId)});
    query.push_back({"ALTINF", store.password});
    query.push_back({"AOB", store.projCode});
    return store.root + std::string(script) + "?" + net::encodeFields(query);
}

std::vector<std::string> replyLines(std::string_view reply) {
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(reply)) {
        if (line.empty())
            lines.push_back(line);
        for (size_t at = 0; at < line.size(); at += longestLine)
            lines.push_back(line.substr(at, longestLine));
    }
    return lines;
}

WebStore::WebStore(const Session& session, StoreConnection connection)
    : session_(session), connection_(std::move(connection)) {}

std::optional<std::string> WebStore::fileAtHand(std::string_view madeBy, std::string_view fileName) const {
    if (isBlank(fileName))
        return {};
    // Only a bare name in the originator's folder is sent; anything else could lead elsewhere.
    try {
        std::string path = documents::storedPath(session_, madeBy, fileName);
        if (session_.files.fileExists(path))
            return path;
    } catch (const std::exception&) {
    }
    return {};
}

RevisionResult WebStore::sendRevision(table::Cursor& revision,
                                      const std::function<void(FollowUp)>& before) const {
    const auto announce = [&](FollowUp next) {
        if (before)
            before(next);
    };
    const Database& db = session_.db();
    const RevisionKey key(revision);
    const std::string madeBy = revision[POPIV::MADEBY];
    const table::Cursor document = findDocument(db, key.document());
    const std::string fileName = revision[POPIV::FILENAME];
    const std::optional<std::string> file = fileAtHand(madeBy, fileName);

    std::vector<net::FormField> fields{
        {"Clientdrg", revision[POPIV::CLIENTDRG]},
        {"Revno", revision[POPIV::REVNO]},
        {"Drgtitle", document ? document[POPIN::DRGTITLE] : std::string()},
        {"Drgrese", revision[POPIV::DRGRESE]},
        {"Drgsize", document ? document[POPIN::DRGSIZE] : std::string()},
        {"DrgType", ""},
        {"DateRecd", revision[POPIV::DATERECD].key()},
    };
    if (!file)
        fields.push_back({"File01", namePart(fileName)});
    StoreReply reply = file ? post("remoteuploadwithatt.asp", madeBy, fields, *file)
                            : post("remoteuploadNoatt.asp", madeBy, fields);
    std::vector<std::string> lines = replyLines(reply.text);

    // The store may have taken the revision although the answer did not arrive in time.
    if (!lines.empty() && contains(upper(lines[0]), "TIME")) {
        announce(FollowUp::Check);
        reply = check(key);
        lines = replyLines(reply.text);
    }
    RevisionResult result{
        .text = masked(reply).text, .withFile = file.has_value(), .accepted = isAccepted(reply, lines)};
    if (!result.accepted)
        return result;

    size_t start = 1;
    if (lines.size() > 1 && upper(lines[1].substr(0, std::size(storedNameLine) - 1)) == storedNameLine) {
        const std::string stored = lines[1].substr(std::size(storedNameLine) - 1);
        if (isSafeStoredName(stored)) {
            const std::string name = (documents::originatorFolder(madeBy) + "/" + stored).substr(0, 254);
            // A revision deleted meanwhile takes the name nowhere; what the store lacks is still supplied.
            try {
                changeRevision(db, revision, [&](table::Row& row) { row.set(POPIV::FILENAME, name); });
            } catch (const table::RowGone&) {
            }
        }
        start = 2;
    }
    for (size_t at = start; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (line.starts_with("Unknown Document Size : ")) {
            announce(FollowUp::Size);
            const std::string size = document ? document[POPIN::DRGSIZE] : std::string(2, ' ');
            sendSize(size, getDescByRef(db, CodeKey(CodeList::Sizes, size)));
        } else if (line.starts_with("Unknown Reason for Issue : ")) {
            announce(FollowUp::Reason);
            const std::string reason = revision[POPIV::DRGRESE];
            sendReason(reason, getDescByRef(db, CodeKey(CodeList::Reasons, reason)));
        } else if (line.starts_with("Unknown Originator : ")) {
            announce(FollowUp::Originator);
            table::Cursor company = db.popnm().cursor(POPNM::POPNM);
            if (company.seekExact(companyRef(madeBy)))
                sendCompany(company);
        }
    }
    return result;
}

StoreReply WebStore::sendSize(std::string_view drgSize, std::string_view descrip) const {
    return masked(post("remoteuploaddrgsize.asp", {},
                       {{"DESCRIP", padRight(descrip, 30)}, {"DRGSIZE", padRight(drgSize, 2)}}));
}

StoreReply WebStore::sendReason(std::string_view drgRese, std::string_view descrip) const {
    return masked(post("remoteuploaddrgrese.asp", {},
                       {{"DESCRIP", padRight(descrip, 30)}, {"DRGRESE", padRight(drgRese, 2)}}));
}

StoreReply WebStore::sendCompany(const table::Record& company) const {
    return masked(post("remoteuploadNameRef.asp", {},
                       {
                           {"NameRef", company[POPNM::NAMEREF]},
                           {"strName", company[POPNM::NAME]},
                           {"strDesc", company[POPNM::DESC]},
                           {"strAddress1", company[POPNM::ADDRESS1]},
                           {"strAddress2", company[POPNM::ADDRESS2]},
                           {"strAddress3", company[POPNM::ADDRESS3]},
                           {"strAddress4", company[POPNM::ADDRESS4]},
                           {"strAddress5", company[POPNM::ADDRESS5]},
                           {"strPostCode", company[POPNM::POSTCODE]},
                           {"strContact", company[POPNM::CONTACT]},
                           {"strPosition", company[POPNM::CONTPOS]},
                           {"strEMail", company[POPNM::EMAIL]},
                           {"strCC", ""},
                           {"strTel", company[POPNM::TFNO]},
                           {"strFax", company[POPNM::FAXNO]},
                           // The store takes every company as current.
                           {"strFinished", ".f."},
                       }));
}

StoreReply WebStore::check(const RevisionKey& revision) const {
    return post("remotedocdetails.asp", revision.document().key().substr(0, 8),
                {{"Clientdrg", revision.document().key().substr(8)}, {"Revno", revision.revNo()}});
}

StoreReply WebStore::post(std::string_view script, std::optional<std::string_view> creId,
                          const std::vector<net::FormField>& fields, const std::string& file) const {
    const net::HttpClient client{.proxy = connection_.proxy, .watch = connection_.watch};
    try {
        const std::string address = requestAddress(connection_, script, creId);
        const std::string body = file.empty()
                                     ? client.post(address, fields)
                                     : client.post(address, fields, session_.files, {"File01", file});
        return {body, false};
    } catch (const Error& failure) {
        return {failure.what(), true};
    }
}

// A store that quotes the request back, or names the password it refused, would otherwise show it. A short
// password is hidden only where it stands on its own, so that a reply is not blotted out letter by letter.
StoreReply WebStore::masked(StoreReply reply) const {
    const std::string& password = connection_.password;
    if (password.empty())
        return reply;
    reply.text = hidden(reply.text, password);
    if (const std::string encoded = net::percentEncode(password); encoded != password)
        reply.text = hidden(reply.text, encoded);
    return reply;
}

} // namespace korlith::exchange
