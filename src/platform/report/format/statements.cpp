/*
 * Turns the text of a layout file into a tree of statements by its indentation. readStatements
 * checks the file and hands it to a StatementReader, which splits it into lines, gives each line
 * the deeper ones after it as children, and puts the result of every "use" and "repeat" where that
 * line stood. One reader serves the layout and its fragments, so they share a single count of
 * statements.
 */
#include "platform/report/format/statements.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/report/layout.h"

#include <span>

namespace korlith::report {
namespace {

constexpr uint64_t largestFile = 256 * 1024;
// Counted after trimming. The numbers that "repeat" puts in are shorter than their marks, so the
// copies keep within it.
constexpr size_t longestLine = 1000;
// Counts lines after expansion, "use" and "repeat" included, so that nested repeats cannot
// multiply without end.
constexpr int mostStatements = 5000;
// Also what ends a fragment that uses itself, directly or through another.
constexpr int deepestNesting = 16;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct Line {
    size_t indent;
    std::string text;
    Place place;
};

/// The lines of a file that are neither blank nor comments.
std::vector<Line> significantLines(std::string_view utf8, Place place) {
    // Left in place, the mark would become part of the first word, and no keyword would match it.
    if (utf8.starts_with(byteOrderMark))
        utf8.remove_prefix(byteOrderMark.size());
    std::vector<Line> lines;
    for (const std::string& written : splitLines(utf8)) {
        // Counted before blank lines and comments are skipped, so that faults name the line as an
        // editor shows it.
        ++place.line;
        // A tab counts as four spaces wherever it stands and does not run to a tab stop: a space
        // and a tab make an indent of 5.
        const std::string line = replaceAll(written, "\t", "    ");
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line[indent] == '#')
            continue;
        const std::optional<std::string> text = fromUtf8(trim(line));
        if (!text)
            place.fault("The line is not UTF-8, or holds a character that cannot be printed");
        if (text->size() > longestLine)
            place.fault("The line is too long");
        lines.push_back({indent, *text, place});
    }
    return lines;
}

class StatementReader {
public:
    StatementReader(const os::FileSystem& files, std::string_view fragmentFolder)
        : files_(files), fragmentFolder_(fragmentFolder) {
        if (!fragmentFolder_.ends_with('\\'))
            fragmentFolder_ += '\\';
    }

    // Looks at the size before anything is read, so a huge file is never loaded.
    bool canRead(const std::string& path) const {
        const std::optional<os::FileInfo> file = files_.info(path);
        return file && !file->isFolder && file->size <= largestFile;
    }

    void readFile(const std::string& path, const Place& start, int depth, std::vector<Statement>& into) {
        readBlock(significantLines(files_.read(path), start), depth, into);
    }

private:
    // The first line sets the indent of the block, and each line takes the deeper ones that follow
    // as its own. With indents 0, 4, 2, the last two go under the first and fail there, because 2
    // differs from 4. An empty block adds nothing.
    void readBlock(std::span<const Line> lines, int depth, std::vector<Statement>& into) {
        for (size_t first = 0, end = 0; first < lines.size(); first = end) {
            const Line& line = lines[first];
            if (line.indent != lines.front().indent)
                line.place.fault("The line is not indented like those before it");
            end = first + 1;
            while (end < lines.size() && lines[end].indent > line.indent)
                ++end;
            readStatement(line, lines.subspan(first + 1, end - first - 1), depth, into);
        }
    }

    void readStatement(const Line& line, std::span<const Line> under, int depth,
                       std::vector<Statement>& into) {
        if (++count_ > mostStatements)
            line.place.fault("The layout is too long");
        if (depth > deepestNesting)
            line.place.fault("The layout is nested too deeply");
        Scanner scanner(line.text, line.place);
        if (scanner.takeKeyword("use")) {
            if (!under.empty())
                under.front().place.fault("Nothing can stand under \"use\"");
            use(scanner, depth, into);
        } else if (scanner.takeKeyword("repeat")) {
            repeat(scanner, under, depth, into);
        } else {
            // The children go into a list of their own, so `into` does not grow meanwhile and the
            // reference to its last statement stays valid.
            into.push_back({line.text, line.place});
            readBlock(under, depth + 1, into.back().children);
        }
    }

    /// A name begins with a letter and holds no separator, so it cannot lead out of the folder.
    void use(Scanner& scanner, int depth, std::vector<Statement>& into) {
        const std::string name = scanner.name();
        scanner.expectEnd();
        const std::string path = fragmentFolder_ + name + layoutExtension;
        if (!canRead(path))
            scanner.place().fault("There is no fragment " + name);
        // Line numbers start afresh in the fragment, and its statements join the list in which
        // "use" stood, whatever the indent of that line.
        readFile(path, {scanner.place().layout, name}, depth + 1, into);
    }

    // Both ends are included, and an end below the start is a fault. For 7, "<nn>" becomes "07"
    // and "<n>" becomes "7". The marks are replaced in all lines below, so an outer repeat also
    // fills those within an inner one, even in its bounds.
    void repeat(Scanner& scanner, std::span<const Line> body, int depth, std::vector<Statement>& into) {
        const int first = scanner.wholeNumber(0, 99);
        scanner.expect("to");
        const int last = scanner.wholeNumber(first, 99);
        scanner.expectEnd();
        for (int number = first; number <= last; ++number) {
            // A fresh copy for each round, since the marks are gone once they are replaced.
            std::vector<Line> numbered(body.begin(), body.end());
            for (Line& line : numbered) {
                line.text = replaceAll(line.text, "<nn>", padLeft(number, 2, '0'));
                line.text = replaceAll(line.text, "<n>", std::to_string(number));
            }
            readBlock(numbered, depth + 1, into);
        }
    }

    const os::FileSystem& files_;
    std::string fragmentFolder_;
    int count_ = 0;
};

} // namespace

std::vector<Statement> readStatements(const os::FileSystem& files, const std::string& name,
                                      const std::string& path, std::string_view fragmentFolder) {
    StatementReader reader(files, fragmentFolder);
    // No line has been read yet, so this Refusal names the file and not a Place.
    if (!reader.canRead(path))
        throw Refusal("Layout " + name + " is missing or too large:" + CRLF + path, "Unable to print report");
    std::vector<Statement> statements;
    reader.readFile(path, {name}, 0, statements);
    return statements;
}

} // namespace korlith::report
