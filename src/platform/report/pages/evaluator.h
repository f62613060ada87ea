#pragma once

#include "platform/report/format/design.h"
#include "platform/report/job.h"
#include "platform/report/qt/pictures.h"

namespace korlith::report {

/// The point of a run at which formulas are worked out.
struct Moment {
    const table::Record* row = nullptr;
    /// By the indexes of Vocabulary::sums and Vocabulary::watched.
    const std::vector<int64_t>* sums = nullptr;
    const std::vector<bool>* changes = nullptr;
    bool firstOnPage = false;
    /// A group's header is being repeated.
    bool continued = false;
    int page = 1;
    /// Known only to page headers and footers.
    std::optional<int> pages;
    bool stillCounting = false;
};

/// Works out the formulas of a job's layout. Every failure is a fault of the formula's line.
class Evaluator {
public:
    /// Checks that the job has everything that its layout names.
    Evaluator(const Job& job, Pictures& pictures);

    /// Also renews the allowance of work, which keeps a layout from running or growing without end.
    void moveTo(const Moment& moment);
    /// Takes from the allowance; the unit is the handling of one character.
    void spend(size_t work, const Place& place);

    Value value(const Formula& formula);
    bool holds(const std::optional<Formula>& condition);

    struct Wording {
        std::string text;
        /// The text has expressions, and all came out blank.
        bool saysNothing = false;
    };
    Wording wording(const Formula& text);
    /// The picture in the variable with this index in Vocabulary::names; null when it holds none.
    const QImage& picture(size_t name);

private:
    using Meaning = std::variant<const Formula*, table::Field, const Value*, const LookUp*>;

    Meaning meaningOf(const Vocabulary::Mention& mention) const;
    Value value(const Term& term, const Place& place);
    Value compute(const Term& term, const Place& place);
    Value named(const Meaning& meaning);
    Value call(const Term& term, const Place& place);
    Wording wording(const Term& text, const Place& place);
    std::string printed(const Term& piece, const Value& result) const;

    const Job& job_;
    const Design& design_;
    Pictures& pictures_;
    std::vector<Meaning> meanings_;
    Moment moment_;
    size_t allowance_ = 0;
    int depth_ = 0;
};

} // namespace korlith::report
