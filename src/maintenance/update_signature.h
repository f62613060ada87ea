#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korlith::maintenance {

/// Whether `bytes` are what the publisher signed: `signature` is the text of the signature file beside the
/// archive, made by minisign, and `publicKey` the publisher's public key as minisign prints it (the base64
/// line, with or without its comment line). Both the signature over the file and the one over its trusted
/// comment must verify under that key. Answers the trusted comment, which the publisher signed with the file;
/// nothing, with the reason in `why`, for anything else. An empty key verifies nothing.
std::optional<std::string> signedComment(std::string_view publicKey, std::string_view signature,
                                         std::string_view bytes, std::string* why);

} // namespace korlith::maintenance
