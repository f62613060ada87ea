#include "platform/net/http_client.h"

#include "platform/base/text.h"
#include "platform/net/transfer.h"

#include <algorithm>

namespace korlith::net {
namespace {

constexpr char webProtocols[] = "http,https";
constexpr long mostRedirects = 5;

bool isBypassed(const std::string& address, std::string bypass) {
    const std::string whole = lower(address);
    const std::string withoutScheme = whole.substr(whole.find("://") + 3);
    std::ranges::replace_if(
        bypass,
        [](char letter) {
            return contains(", \t\r\n", {&letter, 1});
        },
        ';');
    return std::ranges::any_of(split(lower(bypass), ';'), [&](const std::string& start) {
        return !start.empty() && (whole.starts_with(start) || withoutScheme.starts_with(start));
    });
}

/// The library's detailed messages are not used, since they may quote the address with its query.
Error failure(CURLcode code, long status) {
    const bool serverTimedOut = status == 408 || status == 504;
    if (code == CURLE_OPERATION_TIMEDOUT || serverTimedOut)
        return Error("The request timed out.");
    if (status == 407)
        return Error("The proxy server did not accept the log-in.");
    if (code == CURLE_OK || code == CURLE_HTTP_RETURNED_ERROR)
        return Error("The server answered with HTTP status " + std::to_string(status) + ".");
    return Error(std::string("The request failed: ") + curl_easy_strerror(code) + ".");
}

class Request : public Transfer {
public:
    Request(const HttpClient& client, const std::string& address)
        : Transfer(address, webProtocols, client.watch) {
        const bool isSecure = lower(address).starts_with("https://");
        if (!isSecure && !lower(address).starts_with("http://"))
            throw Error("The request failed: the web address must begin with http:// or https://");
        set(CURLOPT_USERAGENT, "Korlith");
        set(CURLOPT_FAILONERROR, 1L);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, mostRedirects);
        set(CURLOPT_REDIR_PROTOCOLS_STR, isSecure ? "https" : webProtocols);
        // A script that has moved for good must still get its fields.
        set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301));
        if (!isBlank(client.proxy.name) && !isBypassed(address, client.proxy.bypass))
            useProxy(client.proxy);
    }

    void receive(uint64_t largest, const Receiver& receiver) {
        uint64_t size = 0;
        const CURLcode code = run([&](std::string_view bytes) {
            size += bytes.size();
            if (size > largest)
                throw Error("The server's reply is too long.");
            receiver(bytes);
        });
        if (code != CURLE_OK || status() >= 300)
            throw failure(code, status());
        if (size == 0)
            throw Error("The server's reply was empty.");
    }

    std::string reply(uint64_t largest) {
        std::string body;
        receive(largest, [&](std::string_view bytes) { body += bytes; });
        return body;
    }

private:
    void useProxy(const Proxy& proxy) {
        set(CURLOPT_PROXY, trim(proxy.name));
        if (isBlank(proxy.user))
            return;
        // The library decodes these two, so a "%" would otherwise be lost.
        set(CURLOPT_PROXYUSERNAME, percentEncode(proxy.user));
        set(CURLOPT_PROXYPASSWORD, percentEncode(proxy.password));
    }
};

} // namespace

std::string HttpClient::get(const std::string& address) const {
    return Request(*this, address).reply(largestReply);
}

void HttpClient::download(const std::string& address, const os::FileSystem& files,
                          const std::string& path) const {
    os::Replacement file(files, path);
    Request(*this, address).receive(largestDownload, [&](std::string_view bytes) { file.append(bytes); });
    file.commit();
}

std::string HttpClient::post(const std::string& address, const std::vector<FormField>& fields) const {
    Request request(*this, address);
    request.set(CURLOPT_COPYPOSTFIELDS, encodeFields(fields));
    return request.reply(largestReply);
}

std::string HttpClient::post(const std::string& address, const std::vector<FormField>& fields,
                             const os::FileSystem& files, const FilePart& file) const {
    Request request(*this, address);
    for (const FormField& field : fields) {
        curl_mimepart* part = request.addPart();
        curl_mime_name(part, field.name.c_str());
        curl_mime_data(part, field.value.data(), field.value.size());
    }
    curl_mimepart* part = request.addPart();
    if (!files.fileExists(file.path) ||
        curl_mime_filedata(part, files.hostPath(file.path).c_str()) != CURLE_OK)
        throw Error("The file to be sent cannot be read.");
    curl_mime_name(part, file.fieldName.c_str());
    curl_mime_filename(part, split(files.fullPath(file.path), '\\').back().c_str());
    return request.reply(largestReply);
}

} // namespace korlith::net
