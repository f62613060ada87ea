#include "support/pdf_reader.h"

#include "platform/base/text.h"
#include "support/child_process.h"

#include <cstdio>
#include <stdexcept>

namespace korlith::test {
namespace {

std::string pdfToText(const std::string& hostPath, const std::string& mode) {
    const CommandResult result = runCommand({"pdftotext", mode, hostPath, "-"});
    const std::optional<std::string> text = fromUtf8(result.output);
    if (result.status != 0 || !text)
        throw std::runtime_error("pdftotext cannot read " + hostPath + ": " + result.output);
    return *text;
}

std::string closedUp(const std::string& page) {
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(page)) {
        std::vector<std::string> words = split(line, ' ');
        std::erase(words, "");
        if (!words.empty())
            lines.push_back(join(words, " "));
    }
    return join(lines, "\n");
}

} // namespace

std::vector<std::string> pdfPages(const std::string& hostPath) {
    std::vector<std::string> pages = split(pdfToText(hostPath, "-layout"), '\f');
    pages.pop_back();
    for (std::string& page : pages)
        page = closedUp(page);
    return pages;
}

std::vector<PdfWord> pdfWords(const std::string& hostPath) {
    std::vector<PdfWord> words;
    int page = 0;
    for (const std::string& line : splitLines(pdfToText(hostPath, "-bbox"))) {
        if (contains(line, "<page "))
            ++page;
        PdfWord word{.page = page};
        char text[256] = {};
        if (std::sscanf(line.c_str(), R"( <word xMin="%lf" yMin="%lf" xMax="%lf" yMax="%lf">%255[^<])",
                        &word.left, &word.top, &word.right, &word.bottom, text) != 5)
            continue;
        word.text = text;
        for (double* points : {&word.left, &word.top, &word.right, &word.bottom})
            *points *= 25.4 / 72;
        words.push_back(word);
    }
    return words;
}

} // namespace korlith::test
