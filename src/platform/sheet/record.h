#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace korlith::sheet {

/// One record of a worksheet file: its kind, its length, and values with the lowest byte first.
class Record {
public:
    explicit Record(uint16_t kind) : kind_(kind) {}

    Record& byte(uint8_t value) { return put(value, 1); }
    Record& word(uint16_t value) { return put(value, 2); }
    Record& doubleWord(uint32_t value) { return put(value, 4); }
    Record& number(double value) { return put(std::bit_cast<uint64_t>(value), 8); }
    Record& zeros(size_t count) { return bytes(std::string(count, '\0')); }
    /// After its length in one byte.
    Record& shortText(std::string_view text) { return byte(text.size()).bytes(text); }
    Record& bytes(std::string_view bytes) {
        values_ += bytes;
        return *this;
    }

    friend std::string& operator<<(std::string& stream, const Record& record) {
        return stream += Record(0).word(record.kind_).word(record.values_.size()).values_ + record.values_;
    }

private:
    Record& put(uint64_t value, int size) {
        for (; size > 0; --size, value >>= 8)
            values_ += static_cast<char>(value);
        return *this;
    }

    uint16_t kind_;
    std::string values_;
};

} // namespace korlith::sheet
