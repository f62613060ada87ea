#pragma once

#include "platform/batch/processor.h"
#include "support/program_session.h"

#include <map>

namespace korlith::test {

/// What a batch file shows, with each key press awaited marked.
struct Transcript : batch::Console {
    void write(std::string_view more) override { text += more; }
    void waitForKey() override { text += "<key>\n"; }

    std::string text;
};

/// The project "P1" in C:\Jobs\P 1\, open in the session, with the zip tool VELZIP.EXE in the program folder,
/// a drawing in its originator's folder, one in the eight-blank folder of our own organisation, and a saved
/// issue list.
struct ProjectCopy : ProgramSession {
    ProjectCopy();

    /// Every file below the data folder and its bytes, by path relative to it; the project lock left out.
    std::map<std::string, std::string> contents() const;
    /// The files that differ from `expected`, or are missing or extra; nothing when the folder holds just
    /// that.
    std::vector<std::string> differencesFrom(const std::map<std::string, std::string>& expected) const;
    /// A company added to the register, so that the tables change.
    void addCompany(const std::string& reference);

    const std::string data = "C:\\Jobs\\P 1\\";
    Transcript console;
};

} // namespace korlith::test
