#include "database/make_tables.h"
#include "database/secret_settings.h"
#include "platform/os/path.h"
#include "project.h"

namespace korlith::test {
namespace {

TEST_F(ProjectTest, APasswordIsStoredSealedAndReadBackInPlainForm) {
    const std::string password = "s3cret \"pass\" word\xE9";
    setSecretByRef(*db, "1WQ", password);
    setCommentByRef(*db, "1WQ", "USER0001");
    const std::string stored = getNotesByRef(*db, "1WQ");
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_EQ(getSecretByRef(*db, "1WQ"), password);
    EXPECT_EQ(getCommentByRef(*db, "1WQ"), "USER0001");
    // Another workstation reads it with the same key; the same password is sealed differently each time.
    table::Engine other(home.files);
    EXPECT_EQ(getSecretByRef(Database(other, folder), "1WQ"), password);
    setSecretByRef(*db, "2WQ", password);
    EXPECT_NE(getNotesByRef(*db, "2WQ"), stored);

    // A value that an earlier version stored in clear is read as it stands; an empty one stays empty.
    setNotesByRef(*db, "2WQ", "plain-old");
    EXPECT_EQ(getSecretByRef(*db, "2WQ"), "plain-old");
    setSecretByRef(*db, "2WQ", "");
    EXPECT_EQ(getNotesByRef(*db, "2WQ"), "");
    EXPECT_EQ(getSecretByRef(*db, "0XX"), "");
}

TEST_F(ProjectTest, ASealedPasswordCopiedToAnotherProjectReadsAsNone) {
    setSecretByRef(*db, "1WQ", "s3cret");
    const std::string elsewhere = "C:\\PROJECTS\\P2\\";
    createCurrentDatabase(engine, elsewhere);
    const Database copy(engine, elsewhere);
    setSecretByRef(copy, "2WQ", "other");
    setNotesByRef(copy, "1WQ", getNotesByRef(*db, "1WQ"));
    EXPECT_EQ(getSecretByRef(copy, "1WQ"), "");
    EXPECT_EQ(getSecretByRef(copy, "2WQ"), "other");
    home.files.erase(os::asFolder(folder) + secretKeyName);
    EXPECT_EQ(getSecretByRef(*db, "1WQ"), "");
}

} // namespace
} // namespace korlith::test
