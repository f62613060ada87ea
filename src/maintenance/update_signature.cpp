/*
 * Checks a minisign signature with libsodium and hands back the trusted comment. The key and
 * signature texts are decoded and measured first, then the key numbers are compared, and only then
 * are two Ed25519 signatures verified: one over the file or its digest, one over the first
 * signature joined with the trusted comment. A failure at any step ends the check with an empty
 * result and a reason.
 */
#include "maintenance/update_signature.h"

#include "platform/base/text.h"

#include <sodium.h>

namespace korlith::maintenance {
namespace {

constexpr size_t keyIdSize = 8;
constexpr char trustedPrefix[] = "trusted comment: ";

// The text's own length is room enough, since four base64 characters give at most three bytes. Bad
// base64 gives an empty string, which the callers' length checks then turn down.
std::string fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    bytes.resize(length);
    return bytes;
}

/// The first line that is neither empty nor a comment.
std::string keyLine(std::string_view text) {
    for (const std::string& line : splitLines(text))
        if (!trim(line).empty() && !trim(line).starts_with("untrusted comment:"))
            return trim(line);
    return {};
}

// Only the message's length is passed on. The signature must hold crypto_sign_BYTES and the key
// crypto_sign_PUBLICKEYBYTES, so the caller measures both beforehand.
bool verifies(std::string_view signature, std::string_view message, const std::string& key) {
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                       reinterpret_cast<const unsigned char*>(key.data())) == 0;
}

// Lets a refusal be a single return statement; `why` may be null when the caller wants no reason.
std::nullopt_t refuse(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<std::string> signedComment(std::string_view publicKey, std::string_view signature,
                                         std::string_view bytes, std::string* why) {
    // libsodium must be initialised before use. It answers 1 when that was already done, so only a
    // negative result is a failure.
    if (sodium_init() < 0)
        return refuse(why, "The signature cannot be checked on this workstation.");
    // "Ed", the key's number, and the key.
    const std::string key = fromBase64(keyLine(publicKey));
    if (key.size() != 2 + keyIdSize + crypto_sign_PUBLICKEYBYTES || key.substr(0, 2) != "Ed")
        return refuse(why, "The publisher's key is not set, or is not a key.");

    const std::vector<std::string> lines = splitLines(signature);
    if (lines.size() < 4 || !lines[2].starts_with(trustedPrefix))
        return refuse(why, "The signature file is damaged.");
    // "Ed" signs the file itself, "ED" its BLAKE2b-512 digest; then the key's number and the signature.
    const std::string signed_ = fromBase64(trim(lines[1]));
    const std::string global = fromBase64(trim(lines[3]));
    // With 64-byte signatures the first must decode to 2 + 8 + 64 = 74 bytes. The substr calls and
    // the raw pointers below rely on these exact lengths.
    if (signed_.size() != 2 + keyIdSize + crypto_sign_BYTES || global.size() != crypto_sign_BYTES)
        return refuse(why, "The signature file is damaged.");
    // Matching numbers prove nothing by themselves; this comparison gives a clearer reason than a
    // failed verification would.
    if (signed_.substr(2, keyIdSize) != key.substr(2, keyIdSize))
        return refuse(why, "The archive was signed with another key than the publisher's.");
    const std::string publicBytes = key.substr(2 + keyIdSize);
    const std::string fileSignature = signed_.substr(2 + keyIdSize);

    std::string message;
    if (signed_.starts_with("ED")) {
        message.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash(reinterpret_cast<unsigned char*>(message.data()), message.size(),
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
    } else if (signed_.starts_with("Ed")) {
        message = bytes;
    } else {
        return refuse(why, "The signature file is damaged.");
    }
    if (!verifies(fileSignature, message, publicBytes))
        return refuse(why, "The archive is not the one that the publisher signed.");
    const std::string trusted = lines[2].substr(std::string_view(trustedPrefix).size());
    // The file's signature is part of this message, so a trusted comment taken from another file's
    // signature does not verify here. The comment is therefore used as it stands in the line,
    // untrimmed.
    if (!verifies(global, fileSignature + trusted, publicBytes))
        return refuse(why, "The signature's trusted comment has been changed.");
    return trusted;
}

} // namespace korlith::maintenance
