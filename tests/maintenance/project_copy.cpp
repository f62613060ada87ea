/*
 * Builds the sample project that the maintenance tests change, and tells what has changed in its
 * data folder. The constructor opens a new project, sets the zip tool, plants the files and closes
 * the database. A test takes a picture with contents() and later hands it to differencesFrom(),
 * which takes a second one and compares them.
 */
#include "maintenance/project_copy.h"

#include "database/code_lookups.h"
#include "database/make_tables.h"
#include "support/locations.h"

namespace korlith::test {
namespace {

// Keys grow with the recursion, from "" to "ARCH____\" to "ARCH____\A-100 rev A.pdf". Folders get
// no entry of their own, so an empty one does not show.
void listBelow(const os::FileSystem& files, const std::string& folder, const std::string& below,
               std::map<std::string, std::string>& found) {
    for (const os::FileInfo& entry : files.list(folder + below)) {
        if (entry.isFolder)
            listBelow(files, folder, below + entry.name + '\\', found);
        else if (below + entry.name != "LOCKED.DCT")
            found[below + entry.name] = files.read(folder + below + entry.name);
    }
}

} // namespace

ProjectCopy::ProjectCopy() {
    openNewProject(data, "P1", "", "C:\\TEMP\\Korlith\\");
    session.installation.whereAmI = "C:\\Korlith\\";
    files.copy(files.fromHostPath(buildPath("support_programs/VELZIP.EXE")), "C:\\Korlith\\VELZIP.EXE");
    session.installation.zipPath = "C:\\Korlith\\";
    session.installation.zipExe = "VELZIP.EXE";
    files.makeFolder(data + "ARCH____");
    // The length is given because the text has a zero byte inside, at which it would otherwise
    // end; 20 takes in the closing zero too.
    files.write(data + "ARCH____\\A-100 rev A.pdf", std::string("%PDF-1.4 \0\xFF drawing", 20));
    files.makeFolder(data + "        ");
    files.write(data + "        \\Our letter.txt", "own organisation's file");
    files.makeFolder(data + "IssueLists");
    files.write(data + "IssueLists\\First issue.CSV", "\"ARCH    \",\"A-100\",\"A  \"");
    addCompany("ARCH");
    setDescByRef(session.db(), "0BK", "");
    session.closeDatabase();
}

std::map<std::string, std::string> ProjectCopy::contents() const {
    std::map<std::string, std::string> found;
    listBelow(files, data, "", found);
    return found;
}

// Two passes are needed, as the first cannot see extra files. Names are compared with their letter
// case, so a file renamed from a.txt to A.txt is both missing and extra.
std::vector<std::string>
ProjectCopy::differencesFrom(const std::map<std::string, std::string>& expected) const {
    const std::map<std::string, std::string> found = contents();
    std::vector<std::string> differences;
    for (const auto& [name, bytes] : expected)
        if (!found.contains(name))
            differences.push_back("missing " + name);
        else if (found.at(name) != bytes)
            differences.push_back("changed " + name);
    for (const auto& [name, bytes] : found)
        if (!expected.contains(name))
            differences.push_back("extra " + name);
    return differences;
}

void ProjectCopy::addCompany(const std::string& reference) {
    const Database db(engine, data);
    table::Row row(POPNM::structure());
    row.set(POPNM::NAMEREF, reference).set(POPNM::NAME, reference + " Ltd");
    db.popnm().append(row);
}

} // namespace korlith::test
