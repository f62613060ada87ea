/*
 * Builds the keys by which rows are found, each part padded to the width of its column. The key
 * classes pad when they are constructed, so that equal keys are equal texts; CodeKey alone keeps a
 * short code short until fullKey() is asked for.
 */
#include "database/keys.h"

#include "platform/base/text.h"

namespace korlith {

std::string companyRef(std::string_view text) {
    return POPNM::NAMEREF.padded(text);
}

std::string paddedCode(std::string_view text) {
    return POPPM::CODE.padded(text);
}

std::string runningNumber(int64_t number) {
    // 99 and 100 become "      99" and "     100", which sort as text in the order of the numbers.
    return padLeft(number, POPIV::DRGNO.width());
}

std::string runningNumber(std::string_view text) {
    const size_t width = POPIV::DRGNO.width();
    // A stored number names its row even when another program did not right-align it.
    return text.size() == width ? std::string(text) : padLeft(trim(text), width);
}

std::string recipientNumber(int64_t number) {
    // 42 becomes "000042  ".
    return POPTR::MCINO.padded(padLeft(number, 6, '0'));
}

std::string justPast(std::string_view key) {
    // "AB" gives "AC", above "AB" and everything that begins with it. An empty key stays empty and
    // so bounds nothing; the last character must have a higher one above it.
    std::string past(key);
    if (!past.empty())
        ++past.back();
    return past;
}

// Padding keeps the parts apart, so that "AB" with "C" and "A" with "BC" differ, and lets madeBy()
// and clientDrg() cut the key at a fixed place.
DocumentKey::DocumentKey(std::string_view madeBy, std::string_view clientDrg)
    : key_(POPIN::MADEBY.padded(madeBy) + POPIN::CLIENTDRG.padded(clientDrg)) {}

DocumentKey::DocumentKey(const table::Record& row)
    : DocumentKey(row.view(POPIN::MADEBY), row.view(POPIN::CLIENTDRG)) {}

std::string DocumentKey::madeBy() const {
    return key_.substr(0, POPIN::MADEBY.width());
}

std::string DocumentKey::clientDrg() const {
    return key_.substr(POPIN::MADEBY.width());
}

void DocumentKey::writeTo(table::Row& row) const {
    row.set(POPIN::MADEBY, madeBy()).set(POPIN::CLIENTDRG, clientDrg());
}

RevisionKey::RevisionKey(DocumentKey document, std::string_view revNo)
    : document_(std::move(document)), revNo_(POPIV::REVNO.padded(revNo)) {}

RevisionKey::RevisionKey(const table::Record& row) : RevisionKey(DocumentKey(row), row.view(POPIV::REVNO)) {}

void RevisionKey::writeTo(table::Row& row) const {
    document_.writeTo(row);
    row.set(POPIV::REVNO, revNo_);
}

// copy() takes at most the code's width and returns how much it took. It writes into key_, which
// must therefore be declared, and so initialised, before size_. Reason "A" gives the key "SA" of
// size 2, and fullKey() makes it "SA ".
CodeKey::CodeKey(CodeList list, std::string_view code)
    : key_{static_cast<char>(list), ' ', ' '}, size_(1 + code.copy(key_ + 1, POPPM::CODE.width())) {}

std::string CodeKey::fullKey() const {
    return std::string(designator()) + paddedCode(code());
}

} // namespace korlith
