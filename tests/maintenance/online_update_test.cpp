/*
 * Runs the online update from the version page to the restarted program, with a web server on
 * loopback, archives signed by minisign and an updater that works as a process of its own. The
 * fixture prepares the key, the programs, the page and the signature, but leaves the archive for
 * the test to serve. A test then calls check() and looks at the outcome, the messages in told and
 * the files left in the temp, update and program folders. Korlith.PAR in the program folder is
 * taken as the sign of a hand-over.
 */
#include "core/command_line.h"
#include "core/configuration.h"
#include "maintenance/online_update.h"
#include "maintenance/project_copy.h"
#include "platform/base/text.h"
#include "platform/net/url_encoding.h"
#include "support/child_process.h"
#include "support/locations.h"
#include "support/web_server.h"

#include <fstream>
#include <gmock/gmock.h>

namespace korlith::test {
namespace {

using maintenance::UpdateOutcome;
using maintenance::UpdatePage;
using testing::HasSubstr;

// The page's version is compared with this program's 1.10 character by character: 1.2 counts as
// newer because 2 sorts after 1, and 1.09 as older because 0 sorts before it. No server is needed
// here.
TEST(UpdatePageTest, ReadsTagsAndComparesVersionsAsText) {
    struct Case {
        const char* page;
        bool newer;
        const char* archive;
    };
    // An equal version is not newer, but a sub-version added to it is. Tags may be in small
    // letters, while the product's own letters have to match. Of two VERSION lines the last
    // counts, so 1.11 followed by 1.09 gives Korlith109.zip. A page without tags leaves just
    // Korlith.zip as the name.
    const Case cases[] = {
        {"PRODUCT: Korlith\r\nVERSION: 1.10\r\nSUBVER : \r\n", false, "Korlith110.zip"},
        {"PRODUCT: Korlith\nVERSION: 1.10\nSUBVER : b\n", true, "Korlith110b.zip"},
        {"product: Korlith Pro\nversion: 1.2\n", true, "Korlith12.zip"},
        {"PRODUCT: Korlith\nVERSION: 1.11\nVERSION: 1.09\n", false, "Korlith109.zip"},
        {"PRODUCT:Korlith\nVERSION: 1.11\n", false, "Korlith111.zip"},
        {"PRODUCT: KORLITH\nVERSION: 1.11\n", false, "Korlith111.zip"},
        {"<html>No such page</html>", false, "Korlith.zip"},
    };
    for (const Case& test : cases) {
        const UpdatePage page = maintenance::readUpdatePage(test.page);
        EXPECT_EQ(maintenance::namesNewerVersion(page), test.newer) << test.page;
        EXPECT_EQ(maintenance::updateArchiveName(page), test.archive) << test.page;
    }
    // One character after the colon is passed over as the blank, so without a blank the K is lost
    // and the product no longer matches.
    EXPECT_EQ(maintenance::readUpdatePage("PRODUCT:Korlith").product, "orlith");

    Installation installation;
    installation.updateSite = "http://updates.example/korlith";
    installation.updateDownloadFolder = "files/";
    // Dots are dropped and the rest is percent-encoded: 1.2/../../x?y becomes 12///x?y and then
    // 12%2F%2F%2Fx%3Fy, so the page's text cannot lead to another folder or start a query.
    EXPECT_EQ(maintenance::updateArchiveAddress(installation, {"Korlith", "1.2/../../x?y", ""}),
              "http://updates.example/korlith/files/Korlith12%2F%2F%2Fx%3Fy.zip");
}

/// An update site on loopback with version 1.11, whose archive is signed with a key made by minisign.
class OnlineUpdateTest : public testing::Test, public ProjectCopy {
protected:
    // The order matters: release() signs with the key made first and zips the program written just
    // before it, and the settings at the end read files that these steps leave.
    OnlineUpdateTest() {
        files.makeFolder("C:\\Keys\\");
        // -W makes a secret key without a password, so that signing does not wait for one.
        runCommand({"minisign", "-G", "-W", "-p", files.hostPath("C:\\Keys\\k.pub"), "-s",
                    files.hostPath("C:\\Keys\\k.sec")});
        writeProgram("C:\\Korlith\\Korlith.EXE", "echo old program");
        files.copy(files.fromHostPath(buildPath("support_programs/KorlithUpdater.EXE")),
                   "C:\\Korlith\\KorlithUpdater.EXE");
        files.makeFolder("C:\\Release\\");
        // The released program writes its working folder to RESTARTED.TXT when it runs. The old
        // one writes no file, so the two cannot be confused.
        writeProgram("C:\\Release\\Korlith.exe",
                     "echo \"$PWD\" > \"" + files.hostPath("C:\\RESTARTED.TXT") + '"');
        release("Korlith111.zip", "C:\\Release\\Korlith.exe", "Korlith 1.11");

        site.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: 1.11\r\nSUBVER : \r\n"});
        site.serve("/updates/Korlith111.zip.minisig", {files.read("C:\\Release\\Korlith111.zip.minisig")});
        Installation& installation = session.installation;
        installation.updateSite = site.address("/");
        installation.updateDownloadFolder = "updates";
        installation.updatePublicKey = files.read("C:\\Keys\\k.pub");
        installation.updateLocation = "C:\\Shared\\Updates\\";
        updateIniFile(session);
    }

    /// Zips a program as Korlith.exe into C:\\Release\\ and signs the archive, with that trusted comment.
    void release(const std::string& archive, const std::string& program, const std::string& comment) {
        const std::string path = "C:\\Release\\" + archive;
        // The entry is named Korlith.exe whatever the program's own file is called, so Older.exe
        // too unpacks under that name. Mode 'w' replaces an existing archive, so a loop may
        // release the same name again.
        runPython("import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                  "    z.write(sys.argv[2], 'Korlith.exe')\n",
                  {files.hostPath(path), files.hostPath(program)});
        // The signature goes beside the archive with .minisig added to the name. It covers the
        // trusted comment too, so the version stated there cannot be altered without breaking it.
        runCommand({"minisign", "-S", "-s", files.hostPath("C:\\Keys\\k.sec"), "-m", files.hostPath(path),
                    "-t", comment});
    }

    void writeProgram(const std::string& path, const std::string& script) {
        files.write(path, "#!/bin/sh\n" + script + "\n");
        files.open(path, os::Access::Read).makeExecutable();
    }

    // Runs a check with nobody at the keyboard: callbacks that return a bool answer true, progress
    // is ignored, and messages are kept in told with the title first. A test that checks again
    // clears told in between, as it keeps growing.
    UpdateOutcome check() {
        return maintenance::checkOnlineUpdate(
            session, {[this](const std::string& text, const std::string& title) {
                          told.push_back(title + ": " + text);
                      },
                      [](const std::string&, const std::string&) { return true; }, [] { return true; }, [] {},
                      [](const net::TransferProgress&) {}, &console, [this] { ++replies; }});
    }

    WebServer site;
    std::vector<std::string> told;
    /// How often the reply to the archive's request came.
    int replies = 0;
};

TEST_F(OnlineUpdateTest, ASignedUpdateIsHandedToTheUpdaterAndTheNewProgramStarts) {
    const std::string release = files.read("C:\\Release\\Korlith111.zip");
    site.serve("/updates/Korlith111.zip", {release});
    ASSERT_EQ(check(), UpdateOutcome::HandedOver) << testing::PrintToString(told) << console.text;
    EXPECT_EQ(files.read("C:\\TEMP\\Korlith\\Korlith.zip"), release);
    EXPECT_EQ(files.read("C:\\Shared\\Updates\\Korlith.exe"), files.read("C:\\Release\\Korlith.exe"));
    EXPECT_EQ(files.read("C:\\Korlith\\Korlith.PAR"), "C:\\$WorkStation\\");
    EXPECT_EQ(
        files.read("C:\\Korlith\\extractIT.BAT"),
        "@ECHO OFF\r\nECHO ** Extracting Executable **\r\nC:\r\ncd C:\\TEMP\\Korlith\\\r\n"
        "\"C:\\Korlith\\VELZIP.EXE\" -e -p \"C:\\TEMP\\Korlith\\Korlith.zip\" \"C:\\TEMP\\Korlith\\\"\r\n"
        "Echo *** Done ***");

    // The updater puts the new program in place and starts it.
    ASSERT_TRUE(awaitFile(files, "C:\\RESTARTED.TXT"));
    // The updater is a separate process, so the program file is compared after the wait; before it
    // the old script might still be there.
    EXPECT_EQ(files.read("C:\\Korlith\\Korlith.EXE"), files.read("C:\\Release\\Korlith.exe"));
}

TEST_F(OnlineUpdateTest, ACopyWithALockFolderOfItsOwnIsUpdatedFromItsOwnTempFolder) {
    applyCommandLine(session.installation, readCommandLine({"-X", "C:\\Locks\\"}));
    // With no update folder set, the updater is pointed at the temp folder through the word
    // TEMPDIR.
    session.installation.updateLocation.clear();
    files.makeFolder(session.installation.tempDir);
    site.serve("/updates/Korlith111.zip", {files.read("C:\\Release\\Korlith111.zip")});
    ASSERT_EQ(check(), UpdateOutcome::HandedOver) << testing::PrintToString(told) << console.text;
    // Without this the test could pass on the usual temp folder and prove nothing about a separate
    // one.
    EXPECT_NE(session.installation.tempDir, "C:\\TEMP\\Korlith\\");
    EXPECT_TRUE(files.fileExists(session.installation.tempDir + "Korlith.exe"));
    EXPECT_EQ(session.installation.updateLocation, "TEMPDIR");

    ASSERT_TRUE(awaitFile(files, "C:\\RESTARTED.TXT")) << files.read("C:\\Korlith\\Korlith.ERR");
    EXPECT_EQ(files.read("C:\\Korlith\\Korlith.EXE"), files.read("C:\\Release\\Korlith.exe"));
}

TEST_F(OnlineUpdateTest, ATamperedArchiveIsRefusedAndErased) {
    std::string tampered = files.read("C:\\Release\\Korlith111.zip");
    // One bit of the middle byte is turned over and the length stays the same, so the signature
    // served by the fixture no longer fits.
    tampered[tampered.size() / 2] ^= 1;
    site.serve("/updates/Korlith111.zip", {tampered});
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("Problem: The update failed its verification"));
    EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\Korlith.zip"));
    EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\Korlith.exe"));
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR"));

    // Without the publisher's key nothing is even fetched.
    told.clear();
    session.installation.updatePublicKey.clear();
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    EXPECT_THAT(told.at(0), HasSubstr("No publisher's key is set"));
}

TEST_F(OnlineUpdateTest, AnArchiveIsTakenOnlyAsTheVersionThatItsPublisherSignedItAs) {
    // Older releases, each signed whole and genuine, offered as the announced 1.11.
    writeProgram("C:\\Release\\Older.exe", "echo older program");
    struct Case {
        const char* comment;
        const char* reason;
    };
    // 1.09 is a plain older release. 1.111 starts with the announced 1.11, so comparing the
    // beginning alone would let it through. The last comment gives a time and a file name, but no
    // version in the expected form.
    const Case cases[] = {
        {"Korlith 1.09", "signed as \"Korlith 1.09\", not as Korlith 1.11"},
        {"Korlith 1.111", "signed as \"Korlith 1.111\""},
        {"timestamp:1700000000\tfile:Korlith109.zip", "not as Korlith 1.11"},
    };
    for (const Case& test : cases) {
        release("Korlith109.zip", "C:\\Release\\Older.exe", test.comment);
        WebServer older;
        older.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: 1.11\r\nSUBVER : \r\n"});
        // The older archive and its signature go out together under the newer name, so the
        // signature itself holds and the signed comment is what gives them away.
        older.serve("/updates/Korlith111.zip", {files.read("C:\\Release\\Korlith109.zip")});
        older.serve("/updates/Korlith111.zip.minisig", {files.read("C:\\Release\\Korlith109.zip.minisig")});
        session.installation.updateSite = older.address("/");
        told.clear();
        EXPECT_EQ(check(), UpdateOutcome::Ended) << test.comment;
        ASSERT_EQ(told.size(), 1u) << test.comment;
        EXPECT_THAT(told[0], HasSubstr("Problem: The update failed its verification")) << test.comment;
        EXPECT_THAT(told[0], HasSubstr(test.reason));
        EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\Korlith.zip")) << test.comment;
        EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\Korlith.exe")) << test.comment;
        EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR")) << test.comment;
    }
}

TEST_F(OnlineUpdateTest, TheSignedVersionMustBeNewerThanThisProgramByItsNumbers) {
    // Each page passes the page's own check against this program's 1.10, and each archive is signed as the
    // version that its page announces.
    struct Case {
        const char *version, *subVer, *comment;
        /// Nothing when the archive is installed.
        const char* reason;
    };
    // By text 1.9, 1.2 and 1.10 with blanks after it sort after 1.10, but by numbers 9 and 2 are
    // below 10 and the third is equal. The sub-version makes 1.10B newer, and 1.x has no number to
    // compare. The last row shows that extra blanks in the signed comment are accepted.
    const Case cases[] = {
        {"1.9", "", "Korlith 1.9", "version 1.9, which is not newer"},
        {"1.2", "", "Korlith 1.2", "version 1.2, which is not newer"},
        {"1.10  ", "", "Korlith 1.10  ", "version 1.10, which is not newer"},
        {"1.10", "B", "Korlith 1.10B", nullptr},
        {"1.x", "", "Korlith 1.x", "names no version"},
        {"1.10", "b", "Korlith  1.10b ", nullptr},
    };
    for (const Case& test : cases) {
        const UpdatePage page{"Korlith", test.version, test.subVer};
        const std::string name = maintenance::updateArchiveName(page);
        release(name, "C:\\Release\\Korlith.exe", test.comment);
        WebServer offered;
        offered.serve("/KorlithLatest.html", {"PRODUCT: Korlith\r\nVERSION: " + std::string(test.version) +
                                              "\r\nSUBVER : " + test.subVer + "\r\n"});
        // The update asks for the archive by its percent-encoded name, so the paths served here
        // are encoded in the same way.
        offered.serve("/updates/" + net::percentEncode(name), {files.read("C:\\Release\\" + name)});
        offered.serve("/updates/" + net::percentEncode(name) + ".minisig",
                      {files.read("C:\\Release\\" + name + ".minisig")});
        session.installation.updateSite = offered.address("/");
        told.clear();
        if (!test.reason) {
            EXPECT_EQ(check(), UpdateOutcome::HandedOver) << test.comment << testing::PrintToString(told);
            ASSERT_TRUE(awaitFile(files, "C:\\RESTARTED.TXT")) << test.comment;
            // What the new program would do at its start.
            files.erase("C:\\RESTARTED.TXT");
            // A restart mark left over would end the next wait at once, and a Korlith.PAR left
            // over would fail the row for 1.x, which expects none.
            files.erase("C:\\Korlith\\Korlith.PAR");
            continue;
        }
        EXPECT_EQ(check(), UpdateOutcome::Ended) << test.comment;
        ASSERT_EQ(told.size(), 1u) << test.comment;
        EXPECT_THAT(told[0], HasSubstr("Problem: The update failed its verification")) << test.comment;
        EXPECT_THAT(told[0], HasSubstr(test.reason));
        EXPECT_FALSE(files.fileExists("C:\\TEMP\\Korlith\\Korlith.zip")) << test.comment;
        EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR")) << test.comment;
    }
}

TEST_F(OnlineUpdateTest, WhatTheZipToolUnpacksMustBeWhatWasVerified) {
    site.serve("/updates/Korlith111.zip", {files.read("C:\\Release\\Korlith111.zip")});
    // A tool that puts another program in place of the archive's, as a file changed on the disk between the
    // check and the unpacking would.
    files.makeFolder("C:\\TEMP\\Korlith\\");
    files.makeFolder("C:\\Tools\\");
    const std::string temp = files.hostPath("C:\\TEMP\\Korlith\\");
    // The tool ignores its arguments and leaves a changed Korlith.exe, a file beside it and one in
    // a subfolder, so the clean-up has to deal with folders as well.
    writeProgram("C:\\Tools\\SWAP.EXE",
                 "cd \"" + temp + "\" && printf 'echo another program' > Korlith.exe && " +
                     "printf x > HELPER.DLL && mkdir -p Plugins && printf x > Plugins/A.DLL");
    session.installation.zipPath = "C:\\Tools\\";
    session.installation.zipExe = "SWAP.EXE";
    files.write("C:\\TEMP\\Korlith\\OTHER.TMP", "the temp folder's own");
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    ASSERT_EQ(told.size(), 1u) << console.text;
    EXPECT_THAT(told[0], HasSubstr("The program file unpacked is not the one in the signed archive"));
    // Nothing unpacked stays, nor the archive; what was there before is left.
    EXPECT_THAT(files.list("C:\\TEMP\\Korlith\\"),
                testing::ElementsAre(testing::Field(&os::FileInfo::name, "OTHER.TMP")));
    EXPECT_FALSE(files.fileExists("C:\\Shared\\Updates\\Korlith.exe"));
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR"));
}

TEST_F(OnlineUpdateTest, TheVerifiedBytesArePlacedNotASecondReadOfTheUnpackedFile) {
    site.serve("/updates/Korlith111.zip", {files.read("C:\\Release\\Korlith111.zip")});
    // Once the unpacked program has been read and found good, another program puts its own in its place.
    int opens = 0;
    // The hook sees host paths, hence the slashes. The && counts the unpacked program's openings
    // alone: the first is let through for the verification, the second finds other bytes. Were the
    // program copied from the disk again, those bytes would reach the update folder.
    home.faults.beforeOpen = [&](const std::string& path) {
        if (lower(path).ends_with("/temp/korlith/korlith.exe") && ++opens == 2)
            std::ofstream(path) << "#!/bin/sh\necho another program\n";
    };
    ASSERT_EQ(check(), UpdateOutcome::HandedOver) << testing::PrintToString(told) << console.text;
    home.faults.beforeOpen = nullptr;
    EXPECT_EQ(files.read("C:\\Shared\\Updates\\Korlith.exe"), files.read("C:\\Release\\Korlith.exe"));
    // The updater starts what was placed.
    ASSERT_TRUE(awaitFile(files, "C:\\RESTARTED.TXT"));
    EXPECT_EQ(files.read("C:\\Korlith\\Korlith.EXE"), files.read("C:\\Release\\Korlith.exe"));
}

TEST_F(OnlineUpdateTest, AFailedDownloadLeavesTheEarlierArchive) {
    files.makeFolder("C:\\TEMP\\Korlith\\");
    files.write("C:\\TEMP\\Korlith\\Korlith.zip", "earlier archive");
    // The archive itself is not on the site.
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    // The site did answer, so the failure lies in the answer and not in the connection.
    EXPECT_EQ(replies, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("Problem: Error:"));
    EXPECT_EQ(files.read("C:\\TEMP\\Korlith\\Korlith.zip"), "earlier archive");
    // One file means that the failed download left nothing partial beside the earlier archive.
    EXPECT_EQ(files.list("C:\\TEMP\\Korlith\\").size(), 1u);
}

TEST_F(OnlineUpdateTest, AFailedCopyIntoTheUpdateFolderIsToldAndNothingIsHandedOver) {
    site.serve("/updates/Korlith111.zip", {files.read("C:\\Release\\Korlith111.zip")});
    // The fault is tied to paths with Shared in them, so the download and the unpacking in the
    // temp folder go through and the copy is what fails.
    home.faults.failAfter(1, FaultyCalls::Fault::FromThenOn, "Shared");
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    home.faults.heal();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("Unable to copy the new program file into the update folder"));
    EXPECT_FALSE(files.fileExists("C:\\Shared\\Updates\\Korlith.exe"));
    EXPECT_TRUE(files.list("C:\\Shared\\Updates\\").empty());
    EXPECT_FALSE(files.fileExists("C:\\Korlith\\Korlith.PAR"));

    // With the updater missing the program stays open.
    told.clear();
    files.erase("C:\\Korlith\\KorlithUpdater.EXE");
    // Without an update folder the copy that failed above is out of the way, and the run gets as
    // far as the missing updater.
    session.installation.updateLocation = "";
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    EXPECT_THAT(told.at(0), HasSubstr("KorlithUpdater.EXE"));
    EXPECT_EQ(session.installation.updateLocation, "TEMPDIR");
}

TEST_F(OnlineUpdateTest, NoUpdateSiteIsSaid) {
    session.installation.updateSite.clear();
    EXPECT_EQ(check(), UpdateOutcome::Ended);
    EXPECT_THAT(told, testing::ElementsAre(std::string("Problem: ") + maintenance::noUpdateSiteText));
}

} // namespace
} // namespace korlith::test
