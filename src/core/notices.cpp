/*
 * Builds the texts of the program's message boxes and judges failures, but shows nothing itself. A
 * caught exception goes to judgeFailure, which looks for a printer's failure first and otherwise
 * fills the general error box with whatever place the exception carries. The other notices each
 * describe one known condition, share no state and may be asked for in any order. A notice that
 * names no sign takes the exclamation sign set by default in Notice.
 */
#include "core/notices.h"

#include "core/installation.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace korlith {

namespace {

/// The text with each line ended by CR LF.
std::string endedLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + CRLF;
    return text;
}

/// The source file's name below "src/", or its name alone, so that the box shows no folder of the build.
std::string sourceName(const char* file) {
    const std::string_view name(file);
    // The last "/src/" counts, and 5 is its length: "/home/build/src/core/notices.cpp" gives
    // "core/notices.cpp". Without it, the text after the last slash is taken; with no slash at
    // all, npos + 1 wraps to 0 and the whole name stays.
    const size_t src = name.rfind("/src/");
    return std::string(src != std::string_view::npos ? name.substr(src + 5)
                                                     : name.substr(name.rfind('/') + 1));
}

} // namespace

bool isPrinterError(std::string_view message) {
    // Only the beginning of the message counts: one that mentions a printer further on is judged
    // as an ordinary failure, which ends the program.
    const std::string text = upper(message);
    return text.starts_with("ERROR LOADING PRINTER") || text.starts_with("ERROR ACCESSING PRINTER");
}

Notice printerAdvice() {
    const std::string name = systemName;
    return {
        join({name + " is unable to print", "THERE ARE A NUMBER OF POSSIBLE REASONS FOR THIS:", "",
              "A) THE PRINTER MAY NOT BE CONNECTED, OR MAY BE OUT OF PAPER.",
              "B) THE DRIVER MAY BE CORRUPTED, ON LOCATED ON ANOTHER MACHINE.",
              "C) YOU MAY HAVE A DEFAULT PRINTER SET FOR " + name +
                  " which conflicts with your current selection.",
              "", "PLEASE CHECK OR TRY ANOTHER PRINTER - OR RESET YOUR " + name + " default and try again.",
              "", "IF NONE OF THE ABOVE WORK, CONTACT YOUR IT SUPPORT"},
             CRLF),
        "Problem"};
}

Verdict judgeFailure(const std::exception& failure) {
    // Tested before the cast, so that a printer's failure gives the advice and lets the run go on,
    // whatever its exception type.
    if (isPrinterError(failure.what()))
        return {printerAdvice(), false};
    // The pointer form of the cast gives null for an exception that is not an Error; such a
    // failure shows number 0 and leaves the file, procedure and line blank.
    const auto* error = dynamic_cast<const Error*>(&failure);
    const std::string number = std::to_string(error ? error->number() : 0);
    const std::string file = error ? sourceName(error->where().file_name()) : std::string();
    const std::string procedure = error ? error->where().function_name() : std::string();
    const std::string line = error ? std::to_string(error->where().line()) : std::string();
    return {
        {endedLines({"Sorry! An Error Has Occurred: ", "Error No.: " + number,
                     "Nature: " + std::string(failure.what()), "Details:" + file, "Procedure:" + procedure,
                     "Line No.:" + line, "", "It would be very helpful if you wrote down the ",
                     "details above when calling for assistance."}),
         "Error"},
        true};
}

Notice indexRebuilt(std::string_view tablePath) {
    return {endedLines({"The index of the table " + std::string(tablePath) + " was damaged.",
                        "It has been rebuilt from the table, and nothing in the table was lost."}),
            "Table Repaired", forms::Sign::None};
}

Notice indexesRebuilt(const std::vector<std::string>& tableNames) {
    return {endedLines({"The indexes of these tables did not agree with their rows:", join(tableNames, ", "),
                        "They have been rebuilt from the tables, and nothing in the tables was lost."}),
            "Tables Repaired", forms::Sign::None};
}

Notice alreadyLoaded() {
    return {"Unable to Access " + std::string(systemName) + CRLF + "It is Probably Already Loaded" + CRLF +
                CRLF + "Look on Your Taskbar",
            "Error", forms::Sign::None};
}

Notice configurationUnreadable() {
    return {"Unable to create or read CONFIG file", "Error", forms::Sign::None};
}

Notice folderNotMade(WorkingFolder which, std::string_view folder) {
    // Any value but the first two gets the wording for the temporary folder, so a new
    // WorkingFolder needs its own branch here.
    const char* what = which == WorkingFolder::ProjectList
                           ? "Unable to create folder for list of projects available from this workstation:"
                       : which == WorkingFolder::Incoming ? "Unable to create folder for incoming documents:"
                                                          : "Unable to Create temporary folder:";
    return {std::string(what) + CRLF + CRLF + std::string(folder) + CRLF + CRLF +
                "You may not have sufficient access rights",
            "Problem"};
}

Notice deleteProblem() {
    return {"Problem Deleting File - It may be Read-Only", "Error"};
}

} // namespace korlith
