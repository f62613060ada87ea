/*
 * Turns the text of a key expression into a tree of closures that write a fixed-width key from the
 * bytes of a row. Parser runs once, by recursive descent, and checks names, types and widths
 * against the structure; making a key afterwards needs no parsing. The terms keep copies of
 * offsets and widths, but a call to a registered function keeps a pointer into KeyFunctions, which
 * must therefore outlive the key.
 */
#include "platform/table/storage/key_expression.h"

#include "platform/base/text.h"
#include "platform/table/storage/bytes.h"
#include "platform/table/storage/page.h"

namespace korlith::table::storage {
namespace {

using Term = KeyExpression::Term;

std::string textOf(const Term& term, const char* row) {
    std::string text(term.width, ' ');
    term.write(row, text.data());
    return text;
}

/// A term whose text is worked out whole, and then padded or cut.
Term fitted(size_t width, std::function<std::string(const char* row)> text) {
    return {width, [width, text = std::move(text)](const char* row, char* key) {
                copyPadded(text(row), {key, width});
            }};
}

// Copies the field as stored, blanks included. Offset and width are captured by value, so the term
// does not refer to the column afterwards.
Term storedBytes(const Structure::Column& column) {
    const size_t offset = column.offset, width = column.field.width();
    return {width, [=](const char* row, char* key) { std::memcpy(key, row + offset, width); }};
}

// As each width is fixed, a part starts at the same place in every key: a part of 10 bytes and one
// of 8 give a key of 18, with the second always at byte 10.
Term joined(std::vector<Term> terms) {
    size_t width = 0;
    for (const Term& term : terms)
        width += term.width;
    return {width, [terms = std::move(terms)](const char* row, char* key) {
                for (const Term& term : terms) {
                    term.write(row, key);
                    key += term.width;
                }
            }};
}

// rest_ is what is still to be read, and text_ stays whole for the error message. term() takes
// both parentheses of a call, while the method for that function reads what stands between them.
class Parser {
public:
    Parser(std::string_view text, const Structure& structure, const KeyFunctions& functions)
        : text_(text), rest_(text), structure_(structure), functions_(functions) {}

    Term whole() {
        Term term = sum();
        // Text left over, such as a stray closing parenthesis, is an error, and so is a key of no
        // width, such as a lone empty literal.
        require(isBlank(rest_) && term.width >= 1 && term.width <= longestKey);
        return term;
    }

    bool callsFunction() const { return callsFunction_; }

private:
    Term sum() {
        std::vector<Term> terms;
        do
            terms.push_back(term());
        while (take('+'));
        return terms.size() == 1 ? std::move(terms.front()) : joined(std::move(terms));
    }

    Term term() {
        for (const char quote : {'"', '\''}) {
            if (take(quote))
                return literal(quote);
        }
        const std::string name = word();
        // A name without a parenthesis has to be a text column; other types are reached through
        // the functions that accept them.
        if (!take('('))
            return storedBytes(column(name, FieldType::Text));
        Term result = call(name);
        require(take(')'));
        return result;
    }

    Term literal(char quote) {
        // There is no escape sign: the literal ends at the next quote of the same kind, and the
        // other kind may stand inside it.
        const size_t end = rest_.find(quote);
        require(end != std::string_view::npos);
        const std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end + 1);
        return fitted(text.size(), [text](const char*) { return text; });
    }

    Term call(const std::string& name) {
        if (name == "DTOS")
            return storedBytes(column(word(), FieldType::Date));
        if (name == "STR")
            return numberText();
        if (name == "IIF")
            return choice();
        // The built-in names are tested first, so a registered function of the same name is not
        // reached from here.
        if (name != "UPPER" && name != "LEFT")
            return registeredCall(name);
        Term inner = sum();
        // A width beyond that of the inner text is allowed and pads: LEFT of a 10-byte column with
        // 12 gives 12 bytes, the last two blank.
        if (name == "LEFT")
            return fitted(widthArgument(),
                          [inner = std::move(inner)](const char* row) { return textOf(inner, row); });
        // Read before the call below, because the order in which arguments are evaluated is not
        // fixed and one of them moves `inner` away.
        const size_t width = inner.width;
        return fitted(width,
                      [inner = std::move(inner)](const char* row) { return upper(textOf(inner, row)); });
    }

    Term numberText() {
        const Term digits = storedBytes(column(word(), FieldType::Number));
        const size_t width = widthArgument();
        return fitted(width, [digits, width, table = structure_.origin()](const char* row) {
            std::string text = padLeft(leadingNumber(textOf(digits, row)), width);
            // A number that is too long is refused, since fitted() would cut it and the key would
            // stand for another number. This happens when a row's key is made, not while parsing:
            // 123456 fails with a width of 5.
            if (text.size() > width)
                throw Error("The number " + text + " does not fit in a key of " + table + ".");
            return text;
        });
    }

    Term choice() {
        const size_t offset = column(word(), FieldType::Logical).offset;
        require(take(','));
        Term yes = sum();
        require(take(','));
        Term no = sum();
        // The key must be equally wide whichever side a row takes. With sides of 3 and 10 bytes
        // the width is 10, and the shorter text is padded.
        const size_t width = std::max(yes.width, no.width);
        return fitted(width, [offset, yes = std::move(yes), no = std::move(no)](const char* row) {
            return textOf(isTrue(row[offset]) ? yes : no, row);
        });
    }

    Term registeredCall(const std::string& name) {
        const KeyFunction* function = functions_.find(name);
        require(function != nullptr);
        // Set for the whole expression, however deeply the call is nested.
        callsFunction_ = true;
        std::vector<Term> arguments;
        do
            arguments.push_back(sum());
        while (take(','));
        const std::string folder = structure_.origin().substr(0, structure_.origin().rfind('\\') + 1);
        return fitted(function->width, [function, folder, arguments = std::move(arguments)](const char* row) {
            std::vector<std::string> values;
            for (const Term& argument : arguments)
                values.push_back(textOf(argument, row));
            return function->call(folder, values);
        });
    }

    size_t widthArgument() {
        require(take(','));
        const auto width = static_cast<size_t>(leadingNumber(word()));
        require(width >= 1 && width <= longestKey);
        return width;
    }

    const Structure::Column& column(const std::string& name, FieldType type) const {
        const std::optional<Field> field = structure_.find(name);
        // The type is tested because the terms read the stored bytes directly and would misread
        // those of another type.
        require(field && field->type() == type);
        return structure_.column(*field);
    }

    std::string word() {
        skipBlanks();
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" +,()"));
        rest_.remove_prefix(word.size());
        return upper(word);
    }

    // Blanks are skipped even when the sign is not there; the sign itself is consumed only when
    // found.
    bool take(char sign) {
        skipBlanks();
        const bool found = rest_.starts_with(sign);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    // When nothing but blanks is left the search gives npos, and the minimum then removes just
    // what remains.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }

    void require(bool holds) const {
        if (!holds)
            throw Error("The index key " + std::string(text_) + " of " + structure_.origin() +
                        " cannot be worked out.");
    }

    std::string_view text_;
    std::string_view rest_;
    const Structure& structure_;
    const KeyFunctions& functions_;
    bool callsFunction_ = false;
};

} // namespace

void KeyFunctions::add(KeyFunction function) {
    // The name is copied before the function is moved from. A second function of the same name
    // replaces the first in its place in the map, so pointers to it remain valid.
    const std::string name = upper(function.name);
    functions_[name] = std::move(function);
}

const KeyFunction* KeyFunctions::find(const std::string& name) const {
    const auto found = functions_.find(name);
    return found == functions_.end() ? nullptr : &found->second;
}

KeyExpression::KeyExpression(std::string_view text, const Structure& structure,
                             const KeyFunctions& functions) {
    Parser parser(text, structure, functions);
    whole_ = parser.whole();
    // Has its meaning only after whole() has read the text to its end.
    callsFunction_ = parser.callsFunction();
}

std::string KeyExpression::keyOf(std::string_view row) const {
    return textOf(whole_, row.data());
}

} // namespace korlith::table::storage
