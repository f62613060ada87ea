/*
 * Keeps passwords in NOTES of POPPM in encrypted form, using libsodium's secret-key box. On
 * writing, setSecretByRef() fetches or makes the project's key, seals the password and stores the
 * mark followed by Base64 text. On reading, getSecretByRef() uses the mark to decide between
 * returning the text as it stands and opening it with the key file. Both directions share the
 * mark, the Base64 variant and the byte layout, so changing one of these makes values already
 * stored unreadable.
 */
#include "database/secret_settings.h"

#include "platform/os/path.h"

#include <array>
#include <sodium.h>

namespace korlith {

namespace {

/// Marks a sealed value, so that one stored in clear is told apart.
constexpr std::string_view sealedMark = "KS1:";
constexpr int base64Variant = sodium_base64_VARIANT_ORIGINAL;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void startSodium() {
    // sodium_init() gives 1 when the library is already running, so only a negative result is a
    // failure and repeated calls do no harm.
    if (sodium_init() < 0)
        throw Error("The encryption library cannot start");
}

std::string keyPath(const Database& db) {
    return os::asFolder(db.folder()) + secretKeyName;
}

/// Nothing when the project has no key yet.
std::optional<Key> readKey(const Database& db) {
    const os::FileSystem& files = db.engine().files();
    if (!files.fileExists(keyPath(db)))
        return std::nullopt;
    const std::string bytes = files.read(keyPath(db));
    Key key;
    // A key file of the wrong length stops the work. Treating it as absent would let keyOrNew()
    // overwrite it, and values sealed earlier could no longer be opened.
    if (bytes.size() != key.size())
        throw Error("The key " + keyPath(db) + " is damaged");
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

/// Called under the lock of POPPM, so that two workstations never make two keys.
Key keyOrNew(const Database& db) {
    if (const std::optional<Key> key = readKey(db))
        return *key;
    Key key;
    crypto_secretbox_keygen(key.data());
    // The key is written before the caller stores anything sealed with it. If this write throws,
    // NOTES keeps its old value.
    db.engine().files().write(keyPath(db),
                              std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    return key;
}

std::string toBase64(std::string_view bytes) {
    // The length asked for includes a closing zero, which is cut off again below: 3 bytes need 4
    // characters plus 1.
    std::string text(sodium_base64_encoded_len(bytes.size(), base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), base64Variant);
    text.resize(text.find('\0'));
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    size_t size = 0;
    // Decoded bytes never outnumber the characters, so a buffer of the text's size is enough. With
    // no characters to ignore and no end pointer, a stray blank or trailing text makes the
    // decoding fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &size, nullptr, base64Variant) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::string seal(std::string_view password, const Key& key) {
    // The layout is nonce, authentication tag, then ciphertext as long as the password. With 24
    // and 16 bytes for the first two, 8 characters make 48 bytes, which is 64 in Base64 and 68
    // with the mark.
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce,
                          key.data());
    return std::string(sealedMark) + toBase64(sealed);
}

std::string open(std::string_view stored, const std::optional<Key>& key) {
    const std::optional<std::string> sealed = fromBase64(stored.substr(sealedMark.size()));
    constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // This test must precede the subtraction below, which would wrap around to a huge size for a
    // short value.
    if (!key || !sealed || sealed->size() < overhead)
        return {};
    std::string password(sealed->size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data());
    // Fails when the key is a different one or the bytes were altered, since the tag is checked
    // before decrypting.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   sealed->size() - crypto_secretbox_NONCEBYTES, nonce, key->data()) != 0)
        return {};
    return password;
}

} // namespace

void setSecretByRef(const Database& db, const CodeKey& row, std::string_view password) {
    startSodium();
    const table::WriteLock lock(db.poppm());
    // An empty password skips seal(), so clearing a setting does not create a key file.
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
