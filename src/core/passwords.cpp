/*
 * Turns a password into marked text for storage and back. Sealing hashes the installation's key
 * text into a cipher key, encrypts under a random nonce and writes the mark followed by the Base64
 * of nonce and box; opening takes the same steps backwards. Both ways go through keyOf, which also
 * starts the library, so it must run before any other cipher or random call.
 */
#include "core/passwords.h"

#include "platform/base/error.h"

#include <optional>
#include <sodium.h>

namespace korlith {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

Key keyOf(const Installation& installation) {
    // Repeated calls do no harm: sodium_init answers 1 when the library is already started, and
    // only a negative result is a failure.
    if (sodium_init() < 0)
        throw Error("The encryption library cannot be started.");
    Key key;
    crypto_generichash(key.data(), key.size(),
                       reinterpret_cast<const unsigned char*>(installation.passwordKey.data()),
                       installation.passwordKey.size(), nullptr, 0);
    return key;
}

std::string toBase64(const std::string& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing zero byte: 3 bytes need 4 characters and the zero, so 5
    // shrinks to 4 here.
    text.resize(text.find('\0'));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

/// The password, or nothing when the sealed value cannot be opened.
std::optional<std::string> opened(const Installation& installation, std::string_view stored) {
    const std::optional<std::string> sealed = fromBase64(stored.substr(std::string_view(sealMark).size()));
    // The nonce takes 24 bytes and the authentication tag 16. Anything shorter than 40 must stop
    // here, or the unsigned subtractions below would wrap to huge sizes. An 8-character password
    // is sealed in 48 bytes: boxSize is 24, and 24 - 16 gives back 8.
    if (!sealed || sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const size_t boxSize = sealed->size() - crypto_secretbox_NONCEBYTES;
    std::string password(boxSize - crypto_secretbox_MACBYTES, '\0');
    const Key key = keyOf(installation);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()), box, boxSize, nonce,
                                   key.data()) != 0)
        return std::nullopt;
    return password;
}

} // namespace

std::string sealPassword(const Installation& installation, std::string_view password) {
    if (password.empty())
        return {};
    const Key key = keyOf(installation);
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A new nonce each time means that the same password seals to different text, so stored values
    // cannot be compared to see whether passwords match.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce,
                          key.data());
    return sealMark + toBase64(sealed);
}

std::string openPassword(const Installation& installation, std::string_view stored) {
    if (!stored.starts_with(sealMark))
        return std::string(stored);
    return opened(installation, stored).value_or(std::string());
}

bool isUnopenable(const Installation& installation, std::string_view stored) {
    return stored.starts_with(sealMark) && !opened(installation, stored);
}

} // namespace korlith
