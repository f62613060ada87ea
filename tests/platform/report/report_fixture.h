#pragma once

#include "platform/report/output.h"
#include "platform/table/engine.h"
#include "support/pdf_reader.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A table of parts, and layouts written for the occasion. The installation's layouts are their fragments.
class ReportTest : public testing::Test {
protected:
    static constexpr table::TextField MAKER{"MAKER", 8};
    static constexpr table::TextField PART{"PART", 30};
    static constexpr table::NumberField COPIES{"COPIES", 4};
    static constexpr table::DateField SENT{"SENT"};
    static constexpr table::LogicalField URGENT{"URGENT"};
    static constexpr table::MemoField REMARK{"REMARK"};
    static constexpr table::Order byMaker{"MAKER", "MAKER+PART"};
    static constexpr char pdfPath[] = "C:\\REPORT.PDF";

    ReportTest();

    void addPart(const std::string& maker, const std::string& part, int copies = 0,
                 const std::string& remark = {});
    /// Parts named by their maker and a number from 1001.
    void addParts(const std::string& maker, int count);

    std::string layoutFolder() const;
    /// Runs over the parts by maker, with the variables that the house style needs.
    report::Job jobFor(const report::Layout& layout) const;
    /// The same for a layout named TRIAL with this text.
    report::Job jobFor(const std::string& layoutText) const;

    std::vector<std::string> pagesOf(const report::Job& job) const;
    std::vector<PdfWord> wordsOf(const report::Job& job) const;

    ScratchHome home;
    table::Engine engine{home.files};
    table::Table parts;
};

/// Sixteen parts, four to a page under "Page n of m": a job of four pages.
class FourPageReportTest : public ReportTest {
protected:
    FourPageReportTest();

    report::Job job;
};

} // namespace korlith::test
