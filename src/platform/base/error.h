#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace korlith {

/// A failure, with the place that raised it. The message is Windows-1252 text fit to show to a user.
class Error : public std::runtime_error {
public:
    /// `number` is the operating system's code for the failure, or 0 when it has none.
    explicit Error(const std::string& message, int number = 0,
                   std::source_location where = std::source_location::current())
        : std::runtime_error(message), number_(number), where_(where) {}

    int number() const { return number_; }
    const std::source_location& where() const { return where_; }

private:
    int number_;
    std::source_location where_;
};

/// A request that a rule turns down. Unless the form catches it, its text is shown in a plain message
/// box, the rest of the event is abandoned, and the program goes on.
class Refusal : public Error {
public:
    /// `control` is the object name of the control that should then get the focus, if any.
    explicit Refusal(const std::string& text, std::string title = "Error", std::string control = {},
                     std::source_location where = std::source_location::current())
        : Error(text, 0, where), title_(std::move(title)), control_(std::move(control)) {}

    const std::string& title() const { return title_; }
    const std::string& control() const { return control_; }

private:
    std::string title_;
    std::string control_;
};

/// Thrown to end the program from any depth. It is no std::exception, so that nothing that catches
/// failures stops it on its way to main().
struct ProgramEnd {
    int status = 0;
};

/// Runs a step that may fail for outside reasons; false when it did.
template <typename Step>
bool attempt(Step&& step) {
    try {
        step();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace korlith
