#include "platform/net/mail.h"

#include "platform/base/text.h"
#include "platform/net/mail_headers.h"
#include "platform/net/transfer.h"

namespace korlith::net {
namespace {

constexpr char plainText[] = "text/plain; charset=windows-1252";

std::string serverAddress(const std::string& server) {
    const std::string name = lower(trim(server));
    if (name.empty() ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-_:[]") != std::string::npos)
        throw Error('"' + trim(server) + "\" is not the name or address of a mail server.");
    return "smtp://" + name;
}

const char* typeOfFile(const std::string& name) {
    const std::string extension = upper(split(name, '.').back());
    if (extension == "HTM" || extension == "HTML")
        return "text/html; charset=windows-1252";
    return extension == "TXT" ? plainText : "application/octet-stream";
}

curl_mimepart* addPart(Transfer& transfer, const std::string& bytes, const char* type, const char* encoding) {
    curl_mimepart* part = transfer.addPart();
    curl_mime_data(part, bytes.data(), bytes.size());
    curl_mime_type(part, type);
    curl_mime_encoder(part, encoding);
    return part;
}

void attach(Transfer& transfer, const os::FileSystem& files, const std::string& path) {
    if (!files.fileExists(path))
        throw Error("The attachment " + path + " is missing, so the e-mail was not sent.");
    const std::string name = split(files.fullPath(path), '\\').back();
    curl_mimepart* part = addPart(transfer, files.read(path), typeOfFile(name), "base64");
    curl_mime_filename(part, toUtf8(name).c_str());
}

Error failure(const std::string& server, CURLcode code, const std::string& refusal) {
    if (!refusal.empty())
        return Error("The mail server " + server + " refused the e-mail: " + refusal);
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Error("The mail server " + server + " did not answer in time.");
    return Error("The e-mail could not be sent through " + server + ": " + curl_easy_strerror(code) + ".");
}

} // namespace

void sendMail(const os::FileSystem& files, const std::string& server, const Mail& mail, const Watch& watch) {
    Transfer transfer(serverAddress(server), "smtp", watch);
    transfer.set(CURLOPT_MAIL_FROM, checkedAddress(mail.senderAddress));
    transfer.addTo(CURLOPT_MAIL_RCPT, checkedAddress(mail.recipient));
    for (const std::string& header : mailHeaders(mail))
        transfer.addTo(CURLOPT_HTTPHEADER, header);
    addPart(transfer, mail.body, plainText, "quoted-printable");
    attach(transfer, files, mail.attachment);

    // The server's last answer before its goodbye, when that is a code of failure.
    std::string refusal;
    const CURLcode code = transfer.run({}, [&](std::string_view line) {
        if (!line.starts_with("221"))
            refusal = leadingNumber(line) >= 400 ? line.substr(0, line.find_first_of(CRLF)) : "";
    });
    if (code != CURLE_OK)
        throw failure(trim(server), code, refusal);
}

} // namespace korlith::net
