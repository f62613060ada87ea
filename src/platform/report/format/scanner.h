#pragma once

#include <string>
#include <string_view>

namespace korlith::report {

/// A line of a layout, or of a fragment that it uses.
struct Place {
    std::string layout;
    std::string fragment;
    int line = 0;

    /// Throws the Refusal that tells the user what is wrong here.
    [[noreturn]] void fault(const std::string& what) const;
};

/// Reads one line from left to right. Blanks between its parts are skipped, and keywords match in any
/// letter case. What it cannot read is a fault of the line.
class Scanner {
public:
    Scanner(std::string_view text, const Place& place) : rest_(text), place_(place) {}

    const Place& place() const { return place_; }
    [[noreturn]] void expected(const std::string& what);

    bool atEnd();
    bool at(std::string_view symbol);
    bool atKeyword(std::string_view keyword);
    bool atName();
    bool atNumber();

    bool take(std::string_view symbol);
    bool takeKeyword(std::string_view keyword);
    void expect(std::string_view symbol);
    void expectEnd();

    /// Letters, digits, "_" and ".", in upper case.
    std::string name();
    /// All up to the next blank, in lower case.
    std::string word();
    double number(int least, int most);
    int wholeNumber(int least, int most);
    /// The next character of a quoted text, be it a blank.
    char character();

private:
    void skipBlanks();
    size_t nameLength();

    std::string_view rest_;
    const Place& place_;
};

} // namespace korlith::report
