#include "database/make_tables.h"
#include "database/upgrade.h"
#include "platform/base/text.h"
#include "project.h"
#include "support/child_process.h"

namespace korlith::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// Each table's fields as "NAME Cwidth", and its index orders, as the project's other programs know them.
struct Expected {
    std::string_view table;
    std::string_view fields;
    std::vector<std::string_view> tags;
};
const Expected currentLayouts[] = {
    {"POPIN",
     "MADEBY C8,CLIENTDRG C30,DRGTITLE C100,COMMENTS M4,ISSUED L1,DRGSIZE C2,FLAG L1",
     {"POPIN1", "POPIN2", "POPIN3"}},
    {"POPIS",
     "MADEBY C8,CLIENTDRG C30,REVNO C3,DRGNO C8,ISSUREF C8,NAMEREF C8,ISSUDATE D8,DRGRESE C2,DRGRETE C2,"
     "RETEDATE D8,MCINO C8,FSCOPIES N4,FULLSIZE C2,SDCOPIES N4,SHOTDOWN C2,FLAG L1,BATCH C1",
     {"POPIS", "POPIS1", "POPIS2", "POPIS3", "POPIS4", "POPIS5"}},
    {"POPIV",
     "MADEBY C8,CLIENTDRG C30,REVNO C3,DATERECD D8,DRGNO C8,TRANSNO C15,DRGRETE C2,RETEDATE D8,DRGRESE C2,"
     "ISSUED L1,FILENAME C254",
     {"POPIV1", "POPIV2", "POPIV3", "POPIV4", "POPIV5"}},
    {"POPNM",
     "NAMEREF C8,NAME C50,DESC C50,ADDRESS1 C50,ADDRESS2 C50,ADDRESS3 C50,ADDRESS4 C50,ADDRESS5 C50,"
     "POSTCODE C8,CONTACT C30,CONTPOS C30,TFNO C20,TFNO2 C20,MOBNO C20,MOBNO2 C20,FAXNO C20,EMAIL C50,"
     "FSCOPIES N2,SDCOPIES N2,LASTUSED C10,INCLDIST L1,COMMENTS M4,HIDEONMTX L1,FINISHED L1,PREFIX C30,AKA C8",
     {"POPNM", "POPNM2"}},
    {"POPPJ", "PROJECTNO C10,PROJTITLE C80,LOGO G4,FLAG L1", {"POPPJ"}},
    {"POPPM",
     "DESIGNATOR C1,CODE C2,MAPPEDTO C2,DESCRIP C30,DEFAULT L1,COMMENT M4,NOTES M4,FLAG L1",
     {"POPPM"}},
    {"POPTR",
     "ISSUREF C8,NAMEREF C8,ISSUDATE D8,DRGRESE C2,MCINO C8,COMMENT M4,LPONO C8,NOTES M4,BATCH C1",
     {"POPTR", "POPTR1", "POPTR2", "POPTR3", "POPTR4"}},
    {"POPLO", "LPONO C8,LPOREF C30,ISSUDATE D8,FLAG L1", {"POPLO1", "POPLO2"}},
};

std::string fieldsReadByPeer(const os::FileSystem& files, std::string_view path) {
    const std::string script = R"(
import sys
from dbfread import DBF
table = DBF(sys.argv[1], load=False)
print(",".join(f"{field.name} {field.type}{field.length}" for field in table.fields), end="")
)";
    return runPython(script, {files.hostPath(path)});
}

class LayoutTest : public ProjectTest {
protected:
    LayoutTest() : ProjectTest(false) {}
};

TEST_F(LayoutTest, ANewDatabaseUpgradedHasTheCurrentLayoutsAsAnotherProgramReadsThem) {
    makeTables(engine, folder, "C:\\Korlith\\");
    EXPECT_EQ(storedVersion(engine, folder), "1.02");
    EXPECT_EQ(fieldsReadByPeer(home.files, tablePath(folder, "POPIN")),
              "MADEBY C8,CLIENTDRG C30,DRGTITLE C80,COMMENTS M4,ISSUED L1,DRGSIZE C2,FLAG L1");
    upgradeStructure(engine, folder);
    EXPECT_EQ(storedVersion(engine, folder), "1.10");

    db.emplace(engine, folder);
    for (const Expected& expected : currentLayouts) {
        SCOPED_TRACE(expected.table);
        EXPECT_EQ(fieldsReadByPeer(home.files, tablePath(folder, expected.table)), expected.fields);
        for (const std::string_view tag : expected.tags)
            dumpByPeer(expected.table, tag);
    }
    const table::Container container = table::Container::open(engine, containerPath(folder));
    EXPECT_THAT(container.tableNames(),
                ElementsAre("POPIN", "POPIS", "POPIV", "POPNM", "POPPJ", "POPPM", "POPTR", "POPLO"));
}

} // namespace
} // namespace korlith::test
