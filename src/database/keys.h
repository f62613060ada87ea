#pragma once

#include "database/tables.h"

#include <compare>

// Keys are compared byte by byte at their full width. This is where they get it.

namespace korlith {

/// The company reference of the project's own organisation.
inline constexpr char ownOrganisation[] = "________";
/// The company reference of the print shop.
inline constexpr char printShop[] = "COPYSHOP";

/// A company reference at its 8 characters.
std::string companyRef(std::string_view text);
/// A reason, status or size code at its 2 characters.
std::string paddedCode(std::string_view text);
/// A receipt, serial or request number: right-aligned in 8 characters.
std::string runningNumber(int64_t number);
/// The same for a number that was typed or trimmed; a text of 8 characters stays as it is.
std::string runningNumber(std::string_view text);
/// A recipient's transmittal number (MCINO): six digits and two blanks.
std::string recipientNumber(int64_t number);
/// The key with its last character raised by one: the least text above all keys that begin with it.
std::string justPast(std::string_view key);

/// Names a document: originator and document number.
class DocumentKey {
public:
    DocumentKey(std::string_view madeBy, std::string_view clientDrg);
    /// From any row that has MADEBY and CLIENTDRG.
    explicit DocumentKey(const table::Record& row);

    std::string madeBy() const;
    std::string clientDrg() const;
    /// Both at full width, as POPIN1 and the orders that begin like it have them.
    const std::string& key() const { return key_; }
    /// Sets the row's MADEBY and CLIENTDRG.
    void writeTo(table::Row& row) const;

    auto operator<=>(const DocumentKey&) const = default;

private:
    std::string key_;
};

/// Names a revision: its document and its revision code.
class RevisionKey {
public:
    RevisionKey(DocumentKey document, std::string_view revNo);
    /// From any row that has MADEBY, CLIENTDRG and REVNO.
    explicit RevisionKey(const table::Record& row);

    const DocumentKey& document() const { return document_; }
    const std::string& revNo() const { return revNo_; }
    /// All three at full width, as POPIV4 and POPIS5 have them.
    std::string key() const { return document_.key() + revNo_; }
    /// Sets the row's MADEBY, CLIENTDRG and REVNO.
    void writeTo(table::Row& row) const;

    auto operator<=>(const RevisionKey&) const = default;

private:
    DocumentKey document_;
    std::string revNo_;
};

/// A code list of POPPM; its value is the designator.
enum class CodeList : char { Reasons = 'S', Statuses = 'T', Sizes = 'Z' };

/// Names a row of POPPM: a setting as `"0BK"`, a code as `{CodeList::Reasons, code}`. A code shorter than
/// its 2 characters makes a look-up find the first code of the list that begins with it.
class CodeKey {
public:
    constexpr CodeKey(const char (&name)[4]) : key_{name[0], name[1], name[2]}, size_(3) {}
    CodeKey(CodeList list, std::string_view code);

    std::string_view designator() const { return key().substr(0, 1); }
    std::string_view code() const { return key().substr(1); }
    /// As given, so perhaps shorter than the key of POPPM.
    std::string_view key() const { return {key_, size_}; }
    /// At the full width of the key of POPPM.
    std::string fullKey() const;

private:
    char key_[3];
    size_t size_;
};

} // namespace korlith
