/*
 * Computes the values of a layout's expression trees at the current moment of a run. The
 * constructor resolves each name once, and terms then reach their meaning by index. moveTo() must
 * come before formulas are evaluated, as it supplies the row, the sums and a fresh allowance. From
 * there value() and compute() call each other down the tree, and named(), call() and wording()
 * lead back into value() for definitions, arguments and pieces of text.
 */
#include "platform/report/pages/evaluator.h"

#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::report {
namespace {

using Kind = Term::Kind;

// At 50 a term, this pays for 160,000 terms without text, or for 3,902 look-ups without arguments
// at 2,000 + 50 each.
constexpr size_t fullAllowance = 8'000'000;
constexpr size_t workOfTerm = 50;
constexpr size_t workOfLookUp = 2000;
constexpr int deepestNesting = 200;
constexpr char ellipsis[] = "\x85";

} // namespace

Evaluator::Evaluator(const Job& job, Pictures& pictures)
    : job_(job), design_(job.layout.design()), pictures_(pictures) {
    for (const Vocabulary::Mention& mention : design_.vocabulary.names)
        meanings_.push_back(meaningOf(mention));
}

Evaluator::Meaning Evaluator::meaningOf(const Vocabulary::Mention& mention) const {
    const auto& [kind, name, place] = mention;
    if (kind == Kind::LookUp) {
        if (!job_.lookUps.contains(name))
            place.fault("There is no look-up " + name);
        return &job_.lookUps.at(name);
    }
    if (kind == Kind::Name) {
        // A definition hides a field of the same name, and a field hides a variable. The result
        // may point into the job or its design, so both must outlive the evaluator.
        if (design_.definitions.contains(name))
            return &design_.definitions.at(name);
        if (const std::optional<table::Field> field = job_.rows.structure().find(name))
            return *field;
    }
    if (!job_.variables.contains(name))
        place.fault((kind == Kind::Name ? "There is no field or variable " : "There is no variable ") + name);
    return &job_.variables.at(name);
}

void Evaluator::moveTo(const Moment& moment) {
    moment_ = moment;
    allowance_ = fullAllowance;
    // A fault leaves value() before the depth is counted down again, so it is reset here.
    depth_ = 0;
}

void Evaluator::spend(size_t work, const Place& place) {
    // Compared before subtracting, because the allowance is unsigned and would wrap round to a
    // huge number.
    if (work > allowance_)
        place.fault("This is too much to print for one row");
    allowance_ -= work;
}

Value Evaluator::value(const Formula& formula) {
    return value(formula.term, formula.place);
}

bool Evaluator::holds(const std::optional<Formula>& condition) {
    return !condition || isTrue(value(*condition));
}

Evaluator::Wording Evaluator::wording(const Formula& text) {
    return wording(text.term, text.place);
}

const QImage& Evaluator::picture(size_t name) {
    return pictures_.in(*std::get<const Value*>(meanings_[name]));
}

Value Evaluator::value(const Term& term, const Place& place) {
    // Definitions can name one another, so one that leads back to itself would recurse without end
    // if the depth were not limited.
    if (++depth_ > deepestNesting)
        place.fault("The expression is too long, or is defined by itself");
    Value result = compute(term, place);
    --depth_;
    const std::string* text = std::get_if<std::string>(&result);
    spend(workOfTerm + (text ? text->size() : 0), place);
    return result;
}

Value Evaluator::compute(const Term& term, const Place& place) {
    // Operands are evaluated on demand, so And, Or and If skip those they do not need, along with
    // any fault in them.
    const auto operand = [&](size_t index) { return value(term.operands[index], place); };
    switch (term.kind) {
    case Kind::Constant:
    case Kind::Words: return term.constant;
    case Kind::Text: return wording(term, place).text;
    case Kind::Name:
    case Kind::Variable: return named(meanings_[term.index]);
    case Kind::LookUp:
    case Kind::Operation: return call(term, place);
    case Kind::IsPicture: return !picture(term.index).isNull();
    case Kind::And: return isTrue(operand(0)) && isTrue(operand(1));
    case Kind::Or: return isTrue(operand(0)) || isTrue(operand(1));
    case Kind::If:
        if (isTrue(operand(0)))
            return operand(1);
        return term.operands.size() > 2 ? operand(2) : Value();
    case Kind::Sum: return (*moment_.sums)[term.index];
    // With firstOnPage set every watched value counts as changed, even if it equals the one in the
    // row before.
    case Kind::Changed: return moment_.firstOnPage || (*moment_.changes)[term.index];
    case Kind::Continued: return moment_.continued;
    case Kind::Page: return int64_t{moment_.page};
    case Kind::Pages: break;
    }
    if (!moment_.pages)
        place.fault("Only a page header or footer knows the number of pages");
    return int64_t{*moment_.pages};
}

Value Evaluator::named(const Meaning& meaning) {
    if (const table::Field* field = std::get_if<table::Field>(&meaning))
        return moment_.row->value(*field);
    if (const auto* definition = std::get_if<const Formula*>(&meaning))
        return value(**definition);
    return *std::get<const Value*>(meaning);
}

Value Evaluator::call(const Term& term, const Place& place) {
    std::vector<Value> arguments;
    for (const Term& operand : term.operands)
        arguments.push_back(value(operand, place));
    if (!term.operation)
        spend(workOfLookUp, place);

    const auto name = [&] {
        return term.operation ? std::string(term.operation->name) : design_.vocabulary.names[term.index].name;
    };
    // Arguments are worked out before this block, so their faults keep their own wording.
    // std::bad_variant_access derives from std::exception and has to be caught first.
    try {
        return term.operation ? term.operation->apply(arguments)
                              : (*std::get<const LookUp*>(meanings_[term.index]))(arguments);
    } catch (const std::bad_variant_access&) {
        place.fault(name() + " is given the wrong kind of value");
    } catch (const std::exception& failure) {
        place.fault(name() + " failed: " + failure.what());
    }
}

Evaluator::Wording Evaluator::wording(const Term& text, const Place& place) {
    std::string whole;
    bool hasExpressions = false;
    bool allBlank = true;
    for (const Term& piece : text.operands) {
        const Value result = value(piece, place);
        if (piece.kind == Kind::Words) {
            whole += std::get<std::string>(result);
            continue;
        }
        const std::string words = printed(piece, result);
        hasExpressions = true;
        // Only expressions decide this: "Total: {x}" with a blank x says nothing, whereas fixed
        // words alone never count as saying nothing.
        allBlank = allBlank && isBlank(words);
        whole += words;
    }
    return {std::move(whole), hasExpressions && allBlank};
}

/// A field, a variable or a look-up comes padded, so it loses the blanks at both ends; a text that the layout
/// makes keeps those at its start, as in "{MADEBY}{if(continued, " (continued)")}".
std::string Evaluator::printed(const Term& piece, const Value& result) const {
    // Until counting ends the total is provisional, so an ellipsis stands in for it. This covers
    // only a piece that is the count itself; an expression that computes with it uses the
    // provisional number.
    if (piece.kind == Kind::Pages && moment_.stillCounting)
        return ellipsis;
    const std::string* text = std::get_if<std::string>(&result);
    const bool isPadded =
        piece.kind == Kind::Variable || piece.kind == Kind::LookUp ||
        (piece.kind == Kind::Name && !std::holds_alternative<const Formula*>(meanings_[piece.index]));
    return text && !isPadded ? trimRight(*text) : shown(result, job_.dateOrder);
}

} // namespace korlith::report
