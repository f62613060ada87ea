#pragma once

#include "platform/report/format/design.h"

namespace korlith::report {

/// Reads bands and what stands in them, with the styles and columns that the layout has declared so far.
class ElementReader {
public:
    ElementReader(Design& design, const StyleSheet& styles) : design_(design), styles_(styles) {}

    /// `scanner` has read the statement's first word.
    Element band(const Statement& statement, Scanner& scanner);
    /// Gives the design its columns, the band of their headings and the band of their values.
    void table(const Statement& statement, Scanner& scanner);

private:
    Element element(const Statement& statement, const Element& parent);
    void column(const Statement& statement, Element& headings, Element& values);
    /// The attributes and the condition that end a line, and the lines under it.
    void finish(Element& element, const Statement& statement, Scanner& scanner);
    void variation(Element& element, Scanner& scanner);
    std::optional<Formula> optionalText(Scanner& scanner);
    void checkSpans(const Element& row) const;

    Design& design_;
    const StyleSheet& styles_;
};

/// A fault when anything is indented under the statement.
void expectNoChildren(const Statement& statement);

} // namespace korlith::report
