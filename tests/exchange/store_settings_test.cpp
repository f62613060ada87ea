/*
 * Drives the store settings screen from its hub and checks each save in up to three places: the
 * settings rows on disk, the project held by the session, and the boxes when the screen is shown
 * again. Every screen test begins with open(), and a save or Esc that closes the screen is
 * followed by reopen(), which passes through the hub. One test reads stored addresses directly,
 * without a screen, and the last one follows saved settings into a company upload.
 */
#include "companies/screens.h"
#include "core/passwords.h"
#include "core/project_settings.h"
#include "database/code_lookups.h"
#include "exchange/screens.h"
#include "exchange/store_fixture.h"
#include "exchange/store_settings.h"
#include "platform/base/text.h"
#include "projects/forms/other_utilities_form.h"
#include "support/child_process.h"

namespace korlith::exchange {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The settings screen on the project, opened from the Other Utilities hub, which reloads the project's
/// settings when it closes.
class StoreSettingsTest : public test::StoreTest {
protected:
    StoreSettingsTest() {
        addScreens(screens);
        // Set before a screen runs, because passwords are sealed and opened with this key.
        session.installation.passwordKey = "the key of this installation";
        // Must exist, or saving c:\docs would bring up the question about a missing folder.
        files.makeFolder("C:\\Docs\\");
        // The switch shares the 0BP row with the folder and the address, so the tests can tell
        // whether a save disturbs it.
        setFlagByRef(db(), "0BP", true);
    }

    void open() {
        driver.start([this] { projects::OtherUtilitiesForm(session).run(); });
        reopen();
    }

    /// Back on the hub, the settings screen again.
    void reopen() {
        // After a Save this also proves that the settings screen closed, since a refused save
        // stays on it.
        driver.expectForm("OTHUTILS");
        driver.press("Tessivo");
        driver.expectForm("TESSIVO");
    }

    void type(const std::vector<std::pair<std::string, std::string>>& boxes) {
        for (const auto& [box, text] : boxes)
            driver.type(box, text);
    }

    /// The settings rows as dbfread reads them: "DESIGNATOR+CODE|COMMENT|NOTES".
    std::vector<std::string> rows() const {
        // Reading with a separate library checks the stored form without relying on the program's
        // own database code. Rows come out in file order, which the indexed checks on them depend
        // on, and an empty field prints as nothing between the bars.
        const std::string script = R"(
import sys
from dbfread import DBF
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    key = row["DESIGNATOR"] + row["CODE"]
    if key in ("0BP", "1WQ", "2WQ", "3WQ", "4WQ"):
        print("|".join([key, row["COMMENT"] or "", row["NOTES"] or ""]))
)";
        return splitLines(test::runPython(script, {files.hostPath("C:\\P1\\POPPM.DBF")}));
    }

    // The array type accepts a three-character literal such as "0BP" with its closing null. Each
    // row holds two values, so notes chooses between them: for 0BP the address is in the notes and
    // the folder in the comment.
    std::string stored(const char (&key)[4], bool notes) const {
        return notes ? getNotesByRef(db(), key) : getCommentByRef(db(), key);
    }
};

TEST_F(StoreSettingsTest, SavesTheSiteAndLogInsAndTheStoreRootFollows) {
    open();
    type({{"WebSite", " http://docs.example.org\\harbour "},
          {"ProjectCode", "hb_01"},
          {"LocalFolder", "c:\\docs"},
          {"UserId", "admin"},
          {"Password", "sesame"},
          {"ProxyName", "proxy.example.org:3128"},
          {"ProxyBypass", "intranet;10."},
          {"ProxyUser", "clerk"},
          {"ProxyPassword", "Open Sesame"}});
    // The box has upper-cased the name already, before anything is saved.
    EXPECT_EQ(driver.text("UserId"), "ADMIN");
    driver.press("Save");
    reopen();

    const std::vector<std::string> written = rows();
    ASSERT_EQ(written.size(), 5u);
    // The typed site loses its leading space, its backslash turns into a slash, its scheme is
    // upper-cased and a closing slash is added. TESSIVODATA, the code and Attachments follow. The
    // folder only gains its closing backslash.
    EXPECT_EQ(written[0], "0BP|c:\\docs\\|HTTP://docs.example.org/harbour/TESSIVODATA/hb_01/Attachments/");
    // The user name is padded to eight characters, while the proxy user in the next row is stored
    // as typed.
    EXPECT_THAT(written[1], StartsWith("1WQ|ADMIN   |" + std::string(sealMark)));
    EXPECT_THAT(written[2], StartsWith("2WQ|clerk|" + std::string(sealMark)));
    EXPECT_EQ(written[3], "3WQ|proxy.example.org:3128|intranet;10.");
    EXPECT_EQ(written[4], "4WQ|hb_01|");
    // The store password is upper-cased and the proxy password keeps its case, so these are the
    // two spellings that would show up if either were written unsealed.
    for (const std::string& row : written)
        EXPECT_THAT(row, Not(AnyOf(HasSubstr("SESAME"), HasSubstr("Sesame"))));
    EXPECT_TRUE(getFlagByRef(db(), "0BP"));

    const Project& project = session.project;
    // The store root is the stored address up to, but not including, TESSIVODATA.
    EXPECT_EQ(project.tessivo, "HTTP://docs.example.org/harbour/");
    EXPECT_EQ(project.wwwPassword, "SESAME");
    EXPECT_EQ(project.wwwProxyPassword, "Open Sesame");
    EXPECT_EQ(project.wwwUserName, "ADMIN   ");
    EXPECT_EQ(project.localBasePath, "c:\\docs\\");
    // The box shows capitals although the project keeps the folder as typed.
    EXPECT_EQ(driver.text("LocalFolder"), "C:\\DOCS\\");

    // Shown again upper-cased; saving at once changes nothing but the letter case.
    EXPECT_EQ(driver.text("WebSite"), "DOCS.EXAMPLE.ORG/HARBOUR/");
    EXPECT_EQ(driver.text("ProjectCode"), "HB_01");
    EXPECT_EQ(driver.text("Password"), "SESAME");
    EXPECT_EQ(driver.text("ProxyPassword"), "Open Sesame");
    driver.press("Save");
    reopen();
    // The second save writes back what the boxes showed, so site and code are now in capitals.
    // Attachments keeps its case because it is added by the save and is not part of a box.
    EXPECT_EQ(stored("0BP", true), "HTTP://DOCS.EXAMPLE.ORG/HARBOUR/TESSIVODATA/HB_01/Attachments/");
    EXPECT_EQ(stored("4WQ", false), "HB_01");
    EXPECT_EQ(stored("3WQ", false), "proxy.example.org:3128");
}

TEST_F(StoreSettingsTest, ReadsAStoredAddressOfAnyShapeIntoSiteAndCode) {
    // Each case gives the stored address, then the site and code expected from it. A plain http
    // scheme is dropped from the shown site but https is kept, as otherwise the next save could
    // not tell the two apart.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://docs.example.org/TESSIVODATA/hb/Attachments/", "DOCS.EXAMPLE.ORG/", "HB"},
        {"HTTPS://DOCS/TESSIVODATA/HB/Attachments/", "HTTPS://DOCS/", "HB"},
        // Shorter than any address this screen writes, as another program may have left it.
        {"HTTP://DOCS/", "", ""},
        {"HTTP://", "", ""},
        {"HTTPS://", "", ""},
        {"C:\\DOCS\\", "", ""},
    };
    for (const auto& [address, site, code] : cases) {
        setNotesByRef(db(), "0BP", address);
        const StoreSettings shown = readStoreSettings(db(), session.installation);
        EXPECT_EQ(shown.site, site) << address;
        EXPECT_EQ(shown.projCode, code) << address;
    }
}

TEST_F(StoreSettingsTest, KeepsASecureSiteSecureAndAPasswordThatAnotherKeySealed) {
    Installation elsewhere;
    elsewhere.passwordKey = "the key of another installation";
    // Sealed with a different key, so this installation cannot open it.
    setNotesByRef(db(), "2WQ", sealPassword(elsewhere, "theirs"));
    open();
    // A password that cannot be opened shows as an empty box. The save below must not take that
    // emptiness for a cleared password, and the sealed value has to survive it.
    EXPECT_EQ(driver.text("ProxyPassword"), "");
    type({{"WebSite", "https://docs.example.org"}, {"ProjectCode", "HB"}});
    driver.press("Save");
    reopen();
    EXPECT_EQ(openPassword(elsewhere, stored("2WQ", true)), "theirs");
    EXPECT_EQ(stored("0BP", true), "HTTPS://docs.example.org/TESSIVODATA/HB/Attachments/");
    EXPECT_EQ(session.project.tessivo, "HTTPS://docs.example.org/");
    EXPECT_EQ(driver.text("WebSite"), "HTTPS://DOCS.EXAMPLE.ORG/");
    driver.press("Save");
    reopen();
    EXPECT_EQ(stored("0BP", true), "HTTPS://DOCS.EXAMPLE.ORG/TESSIVODATA/HB/Attachments/");

    // Clearing the site clears the address and the store root, and leaves the switch alone.
    driver.type("WebSite", "");
    driver.press("Save");
    reopen();
    EXPECT_EQ(stored("0BP", true), "");
    EXPECT_EQ(session.project.tessivo, "");
    // The code stays without a site; only a site without a code is refused.
    EXPECT_EQ(stored("4WQ", false), "HB");
    EXPECT_TRUE(getFlagByRef(db(), "0BP"));
}

TEST_F(StoreSettingsTest, RefusesASiteWithoutCodeAndAsksAboutAMissingFolder) {
    setNotesByRef(db(), "1WQ", "OLDPLAIN");
    open();
    EXPECT_EQ(driver.text("Password"), "OLDPLAIN") << "a password kept in plain text is still read";
    // Puts the focus elsewhere first, so that finding it on ProjectCode afterwards shows that the
    // refusal moved it.
    driver.focus("Password");
    driver.type("WebSite", "docs.example.org");
    driver.press("Save");
    const test::BoxText refusal = driver.answer();
    EXPECT_EQ(refusal.title, "Problem");
    EXPECT_EQ(refusal.text, "You must complete the project code\n");
    EXPECT_EQ(driver.focused(), "ProjectCode");
    EXPECT_EQ(stored("0BP", true), "");

    type({{"ProjectCode", "HB"}, {"LocalFolder", "C:\\Nowhere"}});
    driver.press("Save");
    // No goes back to the folder box with nothing written, so the address is still empty and the
    // old password is still in plain text.
    const test::BoxText question = driver.answer("No");
    EXPECT_EQ(question.title, "Folder Does Not Exist");
    EXPECT_THAT(question.text, HasSubstr("Are you sure it is correct?"));
    EXPECT_EQ(driver.focused(), "LocalFolder");
    EXPECT_EQ(stored("0BP", true), "");
    EXPECT_EQ(stored("1WQ", true), "OLDPLAIN");

    // The boxes still hold what was typed, so the same save is simply tried again and this time
    // confirmed.
    driver.press("Save");
    driver.answer("Yes");
    reopen();
    EXPECT_EQ(stored("0BP", false), "C:\\Nowhere\\");
    // Saving seals a password that was stored in plain text, and opening it gives the same text
    // back.
    EXPECT_THAT(stored("1WQ", true), StartsWith(sealMark));
    EXPECT_EQ(openPassword(session.installation, stored("1WQ", true)), "OLDPLAIN");
    EXPECT_EQ(stored("1WQ", false), "");

    // The folder comes from the chooser, or is cleared; Quit keeps nothing of it.
    driver.press("GetFolder");
    driver.choose("C:\\Docs\\");
    EXPECT_EQ(driver.text("LocalFolder"), "C:\\Docs\\");
    driver.press("Clear");
    EXPECT_EQ(driver.text("LocalFolder"), "");
    driver.type("ProjectCode", "OTHER");
    driver.key("Esc");
    reopen();
    // The code and folder are those of the last save, not the ones changed before Esc.
    EXPECT_EQ(stored("4WQ", false), "HB");
    EXPECT_EQ(stored("0BP", false), "C:\\Nowhere\\");
}

TEST_F(StoreSettingsTest, TheSavedSettingsCarryTheCompanyUploadToTheStore) {
    companies::addScreens(screens);
    server.serve("/store/remoteuploadNameRef.asp", {"SUCCESS"});
    // Both screens run in one session, the company screen opening once the hub has returned, so
    // the upload uses the settings that the hub has just reloaded.
    driver.start([this] {
        projects::OtherUtilitiesForm(session).run();
        session.open(Screen::COMPANY);
    });
    reopen();
    type({{"WebSite", server.hostAndPort() + "/store"},
          {"ProjectCode", "hb"},
          {"UserId", "clerk"},
          {"Password", "pass word"}});
    driver.press("Save");
    reopen();
    // The first Esc leaves the settings screen and the second leaves the hub.
    driver.key("Esc");
    driver.expectForm("OTHUTILS");
    driver.key("Esc");
    driver.expectForm("COMPANY");
    driver.press("Upload");
    driver.answer("Yes");
    driver.expectForm("COMPANY");
    const std::vector<test::WebRequest> requests = server.requests();
    // One request for each of the two originators that the fixture adds.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/store/remoteuploadNameRef.asp");
    // The user name goes out upper-cased and padded to eight, so CLERK is followed by three
    // escaped spaces. The password is upper-cased too, and the code is sent as typed.
    EXPECT_EQ(requests[0].query, "UID=CLERK%20%20%20&ALTINF=PASS%20WORD&AOB=hb");
    EXPECT_EQ(requests[1].fields.at(0).second, "________");
}

} // namespace
} // namespace korlith::exchange
