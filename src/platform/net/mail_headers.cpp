#include "platform/net/mail_headers.h"

#include "platform/base/text.h"
#include "platform/net/url_encoding.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <random>
#include <sstream>

namespace korlith::net {
namespace {

bool isControl(unsigned char byte) {
    return byte < ' ' || byte == 127;
}

bool isPlainAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return byte >= ' ' && byte < 127; });
}

/// The "encoded words" of RFC 2047, each short enough for a line of its own.
std::string encodedWords(std::string_view text) {
    constexpr size_t bytesInWord = 16;
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size(); at += bytesInWord) {
        std::string word = replaceAll(percentEncode(text.substr(at, bytesInWord)), "%", "=");
        word = replaceAll(replaceAll(word, "_", "=5F"), ".", "=2E");
        words.push_back("=?windows-1252?Q?" + word + "?=");
    }
    return join(words, "\r\n ");
}

std::string subjectText(const std::string& subject) {
    return isPlainAscii(subject) && !contains(subject, "=?") ? subject : encodedWords(subject);
}

std::string displayName(const std::string& name) {
    const bool canBeQuoted = isPlainAscii(name) && name.find_first_of("\"\\") == std::string::npos;
    return canBeQuoted ? '"' + name + '"' : encodedWords(name);
}

std::string dateOfSending() {
    const std::time_t now = std::time(nullptr);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(std::gmtime(&now), "%a, %d %b %Y %H:%M:%S +0000");
    return text.str();
}

std::string newMessageId(const std::string& sender) {
    std::random_device random;
    return '<' + std::to_string(std::time(nullptr)) + '.' + std::to_string(random()) + '.' +
           std::to_string(random()) + sender.substr(sender.find('@')) + '>';
}

} // namespace

std::string checkedAddress(const std::string& address) {
    const std::string text = trim(address);
    const std::vector<std::string> halves = split(text, '@');
    if (halves.size() != 2 || halves[0].empty() || halves[1].empty() || !isPlainAscii(text) ||
        text.find_first_of(" ,;:<>()\"\\") != std::string::npos)
        throw Error('"' + text + "\" is not a single e-mail address.");
    return text;
}

std::vector<std::string> mailHeaders(const Mail& mail) {
    if (std::ranges::any_of(mail.senderName + mail.subject, isControl))
        throw Error("The sender's name and the subject of an e-mail cannot hold a line break.");
    const std::string sender = checkedAddress(mail.senderAddress);
    return {"Date: " + dateOfSending(), "From: " + displayName(mail.senderName) + " <" + sender + ">",
            "To: <" + checkedAddress(mail.recipient) + ">", "Message-ID: " + newMessageId(sender),
            "Subject: " + subjectText(mail.subject)};
}

} // namespace korlith::net
