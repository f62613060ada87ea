#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace korlith::table::storage {

static_assert(std::endian::native == std::endian::little);

template <typename Integer>
Integer getLittle(const char* at) {
    Integer value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename Integer>
void putLittle(char* at, std::type_identity_t<Integer> value) {
    std::memcpy(at, &value, sizeof value);
}

inline uint32_t getBig32(const char* at) {
    return __builtin_bswap32(getLittle<uint32_t>(at));
}

inline uint64_t getBig64(const char* at) {
    return __builtin_bswap64(getLittle<uint64_t>(at));
}

inline void putBig32(char* at, uint32_t value) {
    putLittle<uint32_t>(at, __builtin_bswap32(value));
}

inline unsigned getByte(const char* at) {
    return static_cast<unsigned char>(*at);
}

/// Fills `place` with the text, cut or padded with blanks. The two may overlap.
inline void copyPadded(std::string_view text, std::span<char> place) {
    const size_t size = std::min(text.size(), place.size());
    std::char_traits<char>::move(place.data(), text.data(), size);
    std::fill(place.begin() + size, place.end(), ' ');
}

/// The text in `bytes` up to its first zero.
inline std::string_view beforeZero(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

/// What a stored logical value means.
inline bool isTrue(char stored) {
    return stored == 'T' || stored == 't' || stored == 'Y' || stored == 'y';
}

} // namespace korlith::table::storage
