// KorlithMerge.EXE, which a developer runs by hand to bring documents, revisions or whole tables of another
// data folder into one project.

#include "database/database.h"
#include "maintenance/data_merge.h"
#include "platform/base/text.h"
#include "platform/os/process.h"

#include <iostream>

namespace korlith::merge_tool {
namespace {

// Goes to standard output when asked for with --help or -h, and to standard error when the words
// fit no command.
constexpr char usage[] =
    "KorlithMerge documents SOURCE TARGET\n"
    "    adds the documents of SOURCE\\POPIN.DBF that the project in TARGET lacks\n"
    "KorlithMerge revisions SOURCE TARGET\n"
    "    adds the revisions of SOURCE\\POPIV.DBF that the project in TARGET lacks, with new receipt numbers;\n"
    "    merge the documents first, so that the revisions find them\n"
    "KorlithMerge tables PROJECT SOURCEBASE TARGETBASE\n"
    "    replaces every table of TARGETBASE\\PROJECT\\ with the table of the same name in SOURCEBASE\\PROJECT\\\n"
    "Folders are written as C:\\JOBS\\P1\\ or as host paths. Each prints the resulting rows or counts.\n"
    "SOURCE is only read: the copies get their originators and titles in upper case and documents the\n"
    "size A1, while SOURCE keeps its own.\n"
    "The documents and revisions merges see rows marked as deleted on both sides: a deleted row of TARGET\n"
    "keeps its document or revision out, and a deleted row of SOURCE is merged as a live one. The tables\n"
    "copy leaves out the rows of SOURCEBASE that are marked as deleted.\n";

void print(const std::string& line) {
    std::cout << toUtf8(line) << '\n';
}

// Opens the target project afresh once the merge has returned and prints from its table, so the
// list holds rows that were there before as well as the added ones.
void printDocuments(table::Engine& engine, const std::string& target) {
    const Database db(engine, target);
    for (table::Cursor& row : db.popin().rows())
        print(row[POPIN::MADEBY] + " | " + row[POPIN::CLIENTDRG] + " | " + row.trimmed(POPIN::DRGTITLE) +
              " | " + row[POPIN::DRGSIZE]);
}

void printRevisions(table::Engine& engine, const std::string& target) {
    const Database db(engine, target);
    for (table::Cursor& row : db.popiv().rows())
        print(row[POPIV::MADEBY] + " | " + row[POPIV::CLIENTDRG] + " | " + row[POPIV::REVNO] + " | " +
              row[POPIV::DRGNO] + " | " + row[POPIV::DATERECD].text(DateOrder::DayMonthYear));
}

// Answers the exit code: 0 when a command ran or help was asked for, 2 when the words fit none. A
// merge that fails throws instead, and main turns that into 1.
int run(const std::vector<std::string>& words) {
    os::FileSystem files(os::FileSystem::defaultHostHome());
    // Folders in the arguments that are not full paths count from the folder the tool was started
    // in. Failing to set it does not end the run, for full paths need no current folder.
    attempt([&] { files.setCurrentFolder(files.fromHostPath(os::hostStartingFolder())); });
    table::Engine engine(files);
    registerKeyFunctions(engine);
    // Letter case is ignored in the command alone, and the number of words must match too:
    // "Documents A B" runs, while "documents A" falls through to the usage text.
    const std::string command = words.empty() ? "" : lower(words[0]);
    if (command == "documents" && words.size() == 3) {
        const int added = maintenance::mergeDocuments(engine, words[1], words[2]);
        // The added backslash makes the argument name a folder even when typed without one:
        // C:\JOBS\P1 becomes C:\JOBS\P1\.
        printDocuments(engine, files.fullPath(words[2] + '\\'));
        print(std::to_string(added) + " document(s) added.");
    } else if (command == "revisions" && words.size() == 3) {
        const int added = maintenance::mergeRevisions(engine, words[1], words[2]);
        printRevisions(engine, files.fullPath(words[2] + '\\'));
        print(std::to_string(added) + " revision(s) added.");
    } else if (command == "tables" && words.size() == 4) {
        for (const std::string& line : maintenance::copyWholeTables(engine, words[1], words[2], words[3]))
            print(line);
    } else if (command == "--help" || command == "-h") {
        std::cout << usage;
    } else {
        std::cerr << usage;
        return 2;
    }
    return 0;
}

} // namespace
} // namespace korlith::merge_tool

int main(int argc, char** argv) {
    using namespace korlith;
    try {
        std::vector<std::string> words;
        for (int at = 1; at < argc; ++at) {
            // Arguments arrive as UTF-8 while the program works on text in its own encoding; a
            // word that has no form there stops the run before a table is touched.
            const std::optional<std::string> word = fromUtf8(argv[at]);
            if (!word)
                throw Error("An argument holds a character that cannot be used.");
            words.push_back(*word);
        }
        return merge_tool::run(words);
    } catch (const std::exception& error) {
        std::cerr << "KorlithMerge: " << toUtf8(error.what()) << '\n';
        return 1;
    }
}
