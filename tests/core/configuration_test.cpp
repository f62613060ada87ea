#include "core/configuration.h"

#include "core/grid_widths.h"
#include "core/printers.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

using testing::ElementsAre;

/// A program installed in C:\KORLITH\.
class ConfigurationTest : public testing::Test {
protected:
    ConfigurationTest() {
        files.makeFolder(programFolder);
        installation.whereAmI = installation.lockDir = programFolder;
        installation.basePath = programFolder + "KorlithData\\";
    }

    std::string read(std::string_view path) const { return files.read(path); }
    IniFile readIni(const std::vector<std::string>& installed) {
        return readIniFile(files, installation, installed);
    }

    test::ScratchHome home;
    os::FileSystem& files = home.files;
    const std::string programFolder = "C:\\KORLITH\\";
    Installation installation;
    const std::string iniFile = programFolder + "Korlith.INI";
    const std::vector<std::string> printers{"Office Laser on LPT1:", "Plotter on USB001"};

    void writeLines(const std::vector<std::string>& lines) { files.write(iniFile, join(lines, CRLF)); }
};

TEST_F(ConfigurationTest, WhatIsWrittenIsReadBackLineByLine) {
    Installation& in = installation;
    in.exportPath = "E:\\BACKUPS\\";
    in.importPath = "E:\\IN\\";
    in.printerName = "Plotter";
    in.graphPath = "E:\\GRAPHS\\";
    in.basePath = "P:\\PROJECTS\\";
    in.zipPath = "C:\\KORLITH\\";
    in.zipExe = "VELZIP.EXE";
    in.cpyShop = "C:\\SHOP.TXT";
    in.lastProject = "Hospital Wing";
    in.browser = "NETSCAPE";
    in.smtpProg = in.smtpServer = "mail.office";
    in.smtpName = "docs@office";
    in.incoming = "E:\\INCOMING\\";
    in.updateLocation = "U:\\UPDATES\\";
    in.insertMode = true;
    in.findDocument = false;
    updateIniFile(files, in, "P:\\PROJECTS\\H1\\");

    EXPECT_EQ(read(iniFile),
              "MULTIPLE\r\nE:\\BACKUPS\\\r\nE:\\IN\\\r\nPlotter\r\nE:\\GRAPHS\\\r\nP:\\PROJECTS\\H1\\\r\n"
              "P:\\PROJECTS\\\r\nC:\\KORLITH\\\r\nVELZIP.EXE\r\nC:\\SHOP.TXT\r\nHospital Wing\r\n"
              "NETSCAPE\r\nmail.office\r\nmail.office\r\ndocs@office\r\nE:\\INCOMING\\\r\n"
              "U:\\UPDATES\\\r\n.T.\r\n.F.");

    Installation out;
    out.whereAmI = programFolder;
    ASSERT_EQ(readIniFile(files, out, printers), IniFile::Read);
    EXPECT_THAT((std::vector{out.exportPath, out.importPath, out.printerName, out.graphPath, out.basePath,
                             out.zipPath, out.zipExe, out.cpyShop, out.lastProject, out.browser, out.smtpProg,
                             out.smtpServer, out.smtpName, out.incoming, out.updateLocation}),
                ElementsAre(in.exportPath, in.importPath, in.printerName, in.graphPath, in.basePath,
                            in.zipPath, in.zipExe, in.cpyShop, in.lastProject, in.browser, in.smtpProg,
                            in.smtpServer, in.smtpName, in.incoming, in.updateLocation));
    EXPECT_TRUE(out.insertMode);
    EXPECT_FALSE(out.findDocument);
}

TEST_F(ConfigurationTest, AShortFileGivesTheMissingLinesTheirEmptyLineValues) {
    writeLines({"MULTIPLE", "E:\\BACKUPS\\", "", "", "", "", "", "", "PKZIP25.EXE /X"});
    ASSERT_EQ(readIni(printers), IniFile::Read);
    const Installation& in = installation;
    EXPECT_EQ(in.exportPath, "E:\\BACKUPS\\");
    EXPECT_EQ(in.importPath, "") << "an empty line stays empty where it has no empty-line value";
    EXPECT_EQ(in.printerName, "");
    EXPECT_EQ(in.zipExe, "VELZIP.EXE");
    EXPECT_EQ(in.basePath, "C:\\KORLITH\\KorlithData\\");
    EXPECT_EQ(in.cpyShop, "C:\\TEMP\\Korlith\\COPYSHOP.TXT");
    EXPECT_EQ(in.browser, "EXPLORER");
    EXPECT_EQ(in.incoming, "C:\\$INCOMING\\");
    EXPECT_FALSE(in.insertMode);
    EXPECT_TRUE(in.findDocument);
}

TEST_F(ConfigurationTest, WithoutAFileTheStartValuesStay) {
    EXPECT_EQ(readIni(printers), IniFile::Missing);
    EXPECT_EQ(installation.exportPath, "C:\\$INCOMING\\");
    EXPECT_EQ(installation.printerName, "DEFAULT");
    EXPECT_EQ(installation.basePath, "C:\\KORLITH\\KorlithData\\");
    EXPECT_EQ(installation.browser, "EXPLORER");
}

TEST_F(ConfigurationTest, LinesAreKnownByTheirPlaceAndByTheirBeginning) {
    struct Case {
        std::string printer, insert, find;
        std::vector<std::string> installed;
        std::string printerName;
        bool insertMode, findDocument;
    };
    for (const Case& example : std::vector<Case>{
             {"Office Laser", ".T. and more", "   ", printers, "Office Laser", true, true},
             {"Gone Printer", ".t.", "yes", printers, "DEFAULT", false, false},
             {"DEFAULT", ".F.", ".T.X", printers, "DEFAULT", false, true},
             {"Office Laser", "", ".F.", {}, "", false, false},
         }) {
        writeLines({"MULTIPLE", "", "", example.printer, std::string(300, 'G'), "", "", "", "", "", "", "",
                    "", "", "", "", "", example.insert, example.find});
        ASSERT_EQ(readIni(example.installed), IniFile::Read);
        const Installation& in = installation;
        EXPECT_EQ(in.printerName, example.printerName) << example.printer;
        EXPECT_EQ(in.insertMode, example.insertMode) << example.insert;
        EXPECT_EQ(in.findDocument, example.findDocument) << example.find;
        EXPECT_EQ(in.graphPath, std::string(255, 'G'))
            << "a long line is cut, and the next keep their places";
    }
}

TEST_F(ConfigurationTest, OnlyANamedPrinterIsSelectedForAllOutputByItsWholeName) {
    for (const auto& [name, selected] :
         std::vector<std::pair<std::string, std::string>>{{"DEFAULT", ""},
                                                          {"DEFAULT PRINTER", ""},
                                                          {"", ""},
                                                          {"Plotter on USB001", "Plotter on USB001"},
                                                          {"Office", "Office Laser on LPT1:"}}) {
        installation.printerName = name;
        EXPECT_EQ(configuredPrinter(installation, printers), selected) << name;
    }
}

TEST_F(ConfigurationTest, ARewriteThatFailsLeavesTheOldFile) {
    updateIniFile(files, installation, "MULTIPLE");
    const std::string before = read(iniFile);
    installation.lastProject = "Changed";
    home.faults.failAfter(1, test::FaultyCalls::Fault::Once, "KORLITH");
    EXPECT_THROW(updateIniFile(files, installation, "MULTIPLE"), Error);
    home.faults.heal();
    EXPECT_EQ(read(iniFile), before);
    EXPECT_THAT(files.list(programFolder), testing::SizeIs(1)) << "no draft is left beside it";
}

TEST_F(ConfigurationTest, TheInstallationFileIsWrittenWithTheShippedValuesAndThenRead) {
    readInstallationSettings(files, installation);
    EXPECT_EQ(installation.passwordKey, shippedPasswordKey);
    EXPECT_THAT(read(programFolder + "Korlith.CFG"), testing::HasSubstr(shippedPasswordKey));

    files.write(programFolder + "Korlith.CFG",
                "passwordkey = our own key\r\nUpdateSite=https://updates.office/\r\n");
    readInstallationSettings(files, installation);
    EXPECT_EQ(installation.passwordKey, "our own key");
    EXPECT_EQ(installation.updateSite, "https://updates.office/");
    EXPECT_EQ(installation.updatePublicKey, "") << "a missing line has its shipped value";
}

TEST_F(ConfigurationTest, ColumnWidthsAreRememberedRightAligned) {
    table::Engine engine{files};
    const RememberedSettings settings(engine, programFolder);
    const forms::WidthStore widths = gridWidths(settings);
    EXPECT_EQ(widths.read("DOCUINVT\\COL1\\WIDTH"), 0) << "none kept yet: the screen keeps its own";
    widths.save("DOCUINVT\\COL1\\WIDTH", 95);
    widths.save("DOCUINVT\\COL3\\WIDTH", 41);
    EXPECT_EQ(widths.read("DOCUINVT\\COL1\\WIDTH"), 95);
    EXPECT_EQ(widths.read("ISSUOUTS\\COL1\\WIDTH"), 0);
    widths.save("DOCUINVT\\COL1\\WIDTH", 96);
    settings.save("LAST", "a value");
    EXPECT_EQ(settings.read("LAST", "none"), "a value" + std::string(23, ' '));

    const std::string rows = test::runPython(R"(
import sys, dbfread
for row in dbfread.DBF(sys.argv[1], char_decode_errors="strict"):
    print(repr(row["SETTING"]), repr(row["DATAVAL"]))
)",
                                             {files.hostPath(programFolder + "SETTINGS.DBF")});
    EXPECT_EQ(rows, "'DOCUINVT\\\\COL1\\\\WIDTH' '        96'\n"
                    "'DOCUINVT\\\\COL3\\\\WIDTH' '        41'\n"
                    "'LAST' 'a value'\n");
}

TEST_F(ConfigurationTest, WhileAnotherHasTheSettingsTheDefaultIsReadAndNothingIsSaved) {
    table::Engine engine{files};
    const RememberedSettings settings(engine, programFolder);
    settings.save("KEY", "kept");
    table::Engine other{files};
    table::Table held = other.open(programFolder + "SETTINGS.DBF", table::Sharing::Exclusive);
    EXPECT_EQ(settings.read("KEY", "default"), "default");
    EXPECT_NO_THROW(settings.save("KEY", "lost"));
    EXPECT_NO_THROW(gridWidths(settings).save("ISSULIST\\COL1\\WIDTH", 5));
    held = {};
    EXPECT_EQ(trimRight(settings.read("KEY", "default")), "kept");
}

} // namespace
} // namespace korlith
