#pragma once

#include "platform/report/format/operations.h"
#include "platform/report/format/scanner.h"

namespace korlith::report {

struct Term {
    enum class Kind {
        Constant,
        /// A quoted text: its operands are its pieces.
        Text,
        /// A piece of a quoted text that stands outside braces.
        Words,
        /// These four have their `index` in Vocabulary::names.
        Name,
        Variable,
        LookUp,
        IsPicture,
        Operation,
        And,
        Or,
        If,
        /// These two have their `index` in Vocabulary::sums and Vocabulary::watched.
        Sum,
        Changed,
        Page,
        Pages,
        Continued,
    };

    Kind kind = Kind::Constant;
    std::vector<Term> operands;
    Value constant;
    size_t index = 0;
    const Operation* operation = nullptr;
};

/// An expression, with the line that is at fault when it cannot be worked out.
struct Formula {
    Term term;
    Place place;
};

/// What the formulas of one layout ask of a run.
struct Vocabulary {
    struct Mention {
        Term::Kind kind;
        std::string name;
        Place place;
    };

    /// Notes that a name is used; answers its index.
    size_t mention(Term::Kind kind, std::string name, const Place& place);

    std::vector<Mention> names;
    /// What is added up row by row.
    std::vector<Formula> sums;
    /// What is compared from each row to the next.
    std::vector<Formula> watched;
};

/// Reads as much of the line as makes an expression.
Formula readFormula(Scanner& scanner, Vocabulary& vocabulary);
/// Reads one quoted text, with the expressions in its braces.
Formula readText(Scanner& scanner, Vocabulary& vocabulary);

} // namespace korlith::report
