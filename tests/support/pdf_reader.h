#pragma once

#include <string>
#include <vector>

// PDF files as Poppler's tools read them. Texts are Windows-1252.

namespace korlith::test {

/// The text of each page, line by line, without blank lines and with one blank between words.
std::vector<std::string> pdfPages(const std::string& hostPath);

/// In millimetres from the top left of its page.
struct PdfWord {
    std::string text;
    /// From 1.
    int page;
    double left;
    double top;
    double right;
    double bottom;
};
std::vector<PdfWord> pdfWords(const std::string& hostPath);

} // namespace korlith::test
