#pragma once

#include "platform/report/format/scanner.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace korlith::report {

/// 0xRRGGBB.
using Colour = uint32_t;

/// The greatest length, in millimetres, that a layout may name.
inline constexpr int longestLength = 1200;

struct Font {
    double points = 9;
    bool bold = false;
    bool italic = false;
};

enum class Alignment { Start, Middle, End };

/// What becomes of a text that is wider than its cell.
enum class Fit { Wrap, Shrink, Elide, Rotate };

/// The part of a style that belongs to a cell itself and is not handed on to what stands in it.
struct Box {
    std::optional<Colour> fill;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool left = false;
    double padDown = 0;
    double padAcross = 0;
    double leastHeight = 0;
};

struct Style {
    Font font;
    Colour colour = 0;
    Alignment across = Alignment::Start;
    Alignment down = Alignment::Start;
    Fit fit = Fit::Wrap;
    double penWidth = 0.2;
    Colour penColour = 0;
    Box box;
};

/// The attributes written on a line: changes to the style that it inherits.
class Look {
public:
    using Change = std::function<void(Style&)>;

    void add(Change change) { changes_.push_back(std::move(change)); }
    void add(const Look& other);
    size_t size() const { return changes_.size(); }
    Style appliedTo(Style style) const;

private:
    std::vector<Change> changes_;
};

/// The colours and styles that a layout has named so far.
class StyleSheet {
public:
    void defineColour(Scanner& scanner);
    /// A second definition of a name adds to the first.
    void defineStyle(Scanner& scanner);
    /// Empty when there is no such style.
    Look style(const std::string& name) const;
    /// Reads attributes and names of styles up to an "if" or the end of the line.
    Look readLook(Scanner& scanner) const;

private:
    Look::Change readAttribute(const std::string& word, Scanner& scanner) const;
    Colour readColour(Scanner& scanner) const;

    std::map<std::string, Colour> colours_ = {{"black", 0x000000}, {"white", 0xFFFFFF}};
    std::map<std::string, Look> styles_;
};

} // namespace korlith::report
