/*
 * Reads expressions and quoted texts into trees of Terms by recursive descent. Each level gets its
 * operands from the next stronger one, from "or" down to single values, and brackets, arguments
 * and braces lead back to the top. Nothing is worked out here. What depends on a run, such as
 * names, sums and tests for a change, is noted in the shared Vocabulary, and the term keeps the
 * index of its entry.
 */
#include "platform/report/format/formula.h"

#include <utility>

namespace korlith::report {
namespace {

using Kind = Term::Kind;

constexpr int deepestNesting = 32;
// Holds for each list by itself. COUNT and SUM share one list, CHANGED has the other.
constexpr size_t mostRunningValues = 100;

Term constant(Value value) {
    return {.constant = std::move(value)};
}

Term pair(Kind kind, Term left, Term right) {
    // push_back moves the operands in, where a braced list would copy both trees.
    Term term{kind};
    term.operands.push_back(std::move(left));
    term.operands.push_back(std::move(right));
    return term;
}

Term operation(std::string_view sign, Term left, Term right) {
    Term term = pair(Kind::Operation, std::move(left), std::move(right));
    // The sign must have an entry in the operations table, or the term would hold a null
    // operation.
    term.operation = findOperation(sign);
    return term;
}

/// One function for each strength of binding, from the weakest down.
class FormulaReader {
public:
    FormulaReader(Scanner& scanner, Vocabulary& vocabulary) : scanner_(scanner), vocabulary_(vocabulary) {}

    Term expression() {
        // Brackets, arguments and braces in texts all come through here, so this one count bounds
        // the whole recursion.
        if (++depth_ > deepestNesting)
            scanner_.place().fault("The expression is nested too deeply");
        Term term = conjunction();
        while (scanner_.takeKeyword("or"))
            term = pair(Kind::Or, std::move(term), conjunction());
        --depth_;
        return term;
    }

    // "Page {PAGE} of {PAGES}" becomes four operands: words, the page, words, the pages. Plain
    // characters gather until a brace or the closing quote, and no piece is added when there are
    // none. An empty text has no operands.
    Term text() {
        scanner_.expect("\"");
        Term term{Kind::Text};
        std::string plain;
        for (char next = scanner_.character(); next != '"'; next = scanner_.character()) {
            if (next == '{') {
                if (!plain.empty())
                    term.operands.push_back({.kind = Kind::Words, .constant = std::exchange(plain, {})});
                term.operands.push_back(expression());
                scanner_.expect("}");
            } else if (next == '\\') {
                const char escaped = scanner_.character();
                // A backslash before n makes a line break. Before another character it gives that
                // character itself, so a text can hold quotes, braces and backslashes.
                plain += escaped == 'n' ? '\n' : escaped;
            } else {
                plain += next;
            }
        }
        if (!plain.empty())
            term.operands.push_back({.kind = Kind::Words, .constant = plain});
        return term;
    }

private:
    Term conjunction() {
        Term term = negation();
        while (scanner_.takeKeyword("and"))
            term = pair(Kind::And, std::move(term), negation());
        return term;
    }

    Term negation() {
        if (!scanner_.takeKeyword("not"))
            return comparison();
        // Covers a whole comparison: "not A = B" is the opposite of "A = B".
        return {.kind = Kind::Operation, .operands = {comparison()}, .operation = findOperation("NOT")};
    }

    // The longer signs come first because take() matches a prefix. With "<" ahead of "<=", the
    // text "A <= B" would lose its "<" and leave "= B", which is no operand.
    Term comparison() { return chain({"<>", "<=", ">=", "=", "<", ">"}, &FormulaReader::addition); }
    Term addition() { return chain({"+", "-"}, &FormulaReader::product); }
    Term product() { return chain({"*", "/"}, &FormulaReader::signedOperand); }

    // Groups from the left: "10 - 3 - 2" becomes (10 - 3) - 2, which is 5.
    Term chain(std::initializer_list<std::string_view> signs, Term (FormulaReader::*readOperand)()) {
        Term term = (this->*readOperand)();
        while (const std::optional<std::string_view> sign = takeOneOf(signs))
            term = operation(*sign, std::move(term), (this->*readOperand)());
        return term;
    }

    std::optional<std::string_view> takeOneOf(std::initializer_list<std::string_view> signs) {
        for (const std::string_view sign : signs)
            if (scanner_.take(sign))
                return sign;
        return std::nullopt;
    }

    Term signedOperand() {
        // A leading minus is a subtraction from 0, so it works for numbers but not for texts or
        // dates. It binds more tightly than "*": "-2 * 3" is (0 - 2) * 3.
        return scanner_.take("-") ? operation("-", constant(int64_t{0}), operand()) : operand();
    }

    Term operand() {
        if (scanner_.at("\""))
            return text();
        // Literals are whole numbers of up to 999,999,999, which fit the scanner's int. "2.5" is a
        // fault.
        if (scanner_.atNumber())
            return constant(int64_t{scanner_.wholeNumber(0, 999'999'999)});
        if (scanner_.take("$"))
            return mention(Kind::Variable, scanner_.name());
        if (scanner_.take("(")) {
            Term term = expression();
            scanner_.expect(")");
            return term;
        }
        if (!scanner_.atName())
            scanner_.expected("a value");
        const std::string name = scanner_.name();
        // take() skips blanks, so a bracket makes a call even with a space before it.
        return scanner_.take("(") ? call(name) : named(name);
    }

    Term named(const std::string& name) {
        // Names arrive in upper case from the scanner, so "page" and "Page" are matched as well.
        if (name == "TRUE" || name == "FALSE")
            return constant(name == "TRUE");
        if (name == "PAGE")
            return {Kind::Page};
        if (name == "PAGES")
            return {Kind::Pages};
        if (name == "CONTINUED")
            return {Kind::Continued};
        return mention(Kind::Name, name);
    }

    // The opening bracket is already taken, and each branch takes the closing one. An unknown
    // function is no fault at this point: it is noted as a look-up with up to 20 arguments.
    Term call(const std::string& name) {
        if (name == "ISPICTURE") {
            Term term = mention(Kind::IsPicture, scanner_.name());
            scanner_.expect(")");
            return term;
        }
        if (name == "IF")
            return {Kind::If, arguments(name, 2, 3)};
        if (name == "COUNT")
            return count(arguments(name, 0, 1));
        if (name == "SUM")
            return running(Kind::Sum, vocabulary_.sums, arguments(name, 1, 1).front());
        if (name == "CHANGED")
            return running(Kind::Changed, vocabulary_.watched, arguments(name, 1, 1).front());
        if (const Operation* known = findOperation(name)) {
            return {.kind = Kind::Operation,
                    .operands = arguments(name, known->leastArguments, known->mostArguments),
                    .operation = known};
        }
        Term term = mention(Kind::LookUp, name);
        term.operands = arguments(name, 0, 20);
        return term;
    }

    std::vector<Term> arguments(const std::string& function, size_t least, size_t most) {
        std::vector<Term> terms;
        // "F()" gives an empty list, since expression() would refuse a closing bracket.
        if (!scanner_.at(")")) {
            do
                terms.push_back(expression());
            while (scanner_.take(","));
        }
        scanner_.expect(")");
        if (terms.size() < least || terms.size() > most)
            scanner_.place().fault(function + " is given the wrong number of values");
        return terms;
    }

    // A count is a sum of ones. COUNT(X) adds up IF(X, 1, 0), and COUNT() puts true for the
    // condition, so it adds 1 each time.
    Term count(const std::vector<Term>& condition) {
        const Term counted = condition.empty() ? constant(true) : condition.front();
        return running(Kind::Sum, vocabulary_.sums,
                       {Kind::If, {counted, constant(int64_t{1}), constant(int64_t{0})}});
    }

    // The argument has been read before this call, so an inner sum gets the lower index: in an
    // empty list SUM(SUM(X)) puts the inner one at 0 and the outer one at 1. Equal expressions get
    // separate entries.
    Term running(Kind kind, std::vector<Formula>& list, Term followed) {
        if (list.size() == mostRunningValues)
            scanner_.place().fault("The layout has too many counts, sums or tests for a change");
        list.push_back({std::move(followed), scanner_.place()});
        return {.kind = kind, .index = list.size() - 1};
    }

    Term mention(Kind kind, const std::string& name) {
        return {.kind = kind, .index = vocabulary_.mention(kind, name, scanner_.place())};
    }

    Scanner& scanner_;
    Vocabulary& vocabulary_;
    int depth_ = 0;
};

} // namespace

size_t Vocabulary::mention(Term::Kind kind, std::string name, const Place& place) {
    constexpr size_t mostMentions = 10'000;
    if (names.size() == mostMentions)
        place.fault("The layout is too long");
    // A name used twice gets two entries, each with its own place for a fault. New entries go to
    // the end, which keeps the indexes already handed out correct.
    names.push_back({kind, std::move(name), place});
    return names.size() - 1;
}

// Stops at the first thing that cannot continue the expression and leaves it to the caller, which
// may expect "then", "newpage" or the end of the line. The nesting count starts at 0 for each
// formula, while the vocabulary carries on.
Formula readFormula(Scanner& scanner, Vocabulary& vocabulary) {
    return {FormulaReader(scanner, vocabulary).expression(), scanner.place()};
}

Formula readText(Scanner& scanner, Vocabulary& vocabulary) {
    return {FormulaReader(scanner, vocabulary).text(), scanner.place()};
}

} // namespace korlith::report
