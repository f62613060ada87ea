#include "database/secret_settings.h"

#include "platform/os/path.h"

#include <sodium.h>

namespace korlith {

namespace {

/// Marks a sealed value, so that one stored in clear is told apart.
constexpr std::string_view sealedMark = "KS1:";
constexpr int base64Variant = sodium_base64_VARIANT_ORIGINAL;

void startSodium() {
    if (sodium_init() < 0)
        throw Error("The encryption library cannot start");
}

std::string keyPath(const Database& db) {
    return os::asFolder(db.folder()) + secretKeyName;
}

/// Nothing when the project has no key yet.
std::optional<std::string> readKey(const Database& db) {
    const os::FileSystem& files = db.engine().files();
    if (!files.fileExists(keyPath(db)))
        return std::nullopt;
    std::string key = files.read(keyPath(db));
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw Error("The key " + keyPath(db) + " is damaged");
    return key;
}

/// Called under the lock of POPPM, so that two workstations never make two keys.
std::string keyOrNew(const Database& db) {
    if (std::optional<std::string> key = readKey(db))
        return *key;
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    db.engine().files().write(keyPath(db), key);
    return key;
}

std::string toBase64(std::string_view bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), base64Variant);
    text.resize(text.find('\0'));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &size, nullptr, base64Variant) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::string seal(std::string_view password, const std::string& key) {
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key.data()));
    return std::string(sealedMark) + toBase64(sealed);
}

std::string open(std::string_view stored, const std::optional<std::string>& key) {
    const std::optional<std::string> sealed = fromBase64(stored.substr(sealedMark.size()));
    constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!key || !sealed || sealed->size() < overhead)
        return {};
    std::string password(sealed->size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   sealed->size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key->data())) != 0)
        return {};
    return password;
}

} // namespace

void setSecretByRef(const Database& db, const CodeKey& row, std::string_view password) {
    startSodium();
    const table::WriteLock lock(db.poppm());
    const std::string stored = password.empty() ? "" : seal(password, keyOrNew(db));
    writeCode(db, row, [&](table::Row& values) { values.set(POPPM::NOTES, stored); });
}

std::string getSecretByRef(const Database& db, const CodeKey& row) {
    const std::string stored = getNotesByRef(db, row);
    if (!stored.starts_with(sealedMark))
        return stored;
    startSodium();
    return open(stored, readKey(db));
}

} // namespace korlith
