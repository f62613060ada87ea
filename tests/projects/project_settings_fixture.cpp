/*
 * Sets up a workstation with an empty project list and one open project, P1, for the tests of
 * project settings, and makes small pictures for them. The helpers write rows straight into the
 * tables and read them back as plain strings, so tests can compare stored data without going
 * through the code they test.
 */
#include "projects/project_settings_fixture.h"

#include "database/make_tables.h"
#include "projects/project_list.h"

#include <QBuffer>
#include <QImage>

namespace korlith::projects {

namespace {

std::string pictureBytes(const char* format, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so filling it makes the bytes the same from run to run.
    picture.fill(QColor(20, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    // The conversion goes by length, so zero bytes within the picture are kept.
    return bytes.toStdString();
}

} // namespace

std::string bitmapBytes(int width, int height) {
    return pictureBytes("BMP", width, height);
}

std::string pngBytes() {
    return pictureBytes("PNG", 8, 4);
}

ProjectSettingsTest::ProjectSettingsTest() {
    files.makeFolder("C:\\LIST\\");
    session.installation.docLocation = "C:\\LIST\\";
    // The returned table is dropped at once, which leaves the list closed; a test that wants it in
    // use has to open it itself.
    engine.create("C:\\LIST\\POPFILES.DBF", DTAFILES::structure(), {DTAFILES::DTAFILES},
                  table::Sharing::Shared);
    openNewProject(folder, "P1", "");
    const table::Table poppj = session.db().poppj();
    // The new project comes without a header row, so the number and title are stored here.
    poppj.append(poppj.blankRow().set(POPPJ::PROJECTNO, "P1").set(POPPJ::PROJTITLE, "Library"));
}

void ProjectSettingsTest::addCompany(std::string_view nameRef, std::string_view name, bool deleted) {
    const table::Table popnm = session.db().popnm();
    table::Cursor row = popnm.cursor();
    row.goTo(popnm.append(popnm.blankRow().set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name)));
    // The row is appended first and then removed through the cursor, so a test can have a deleted
    // company in the table.
    if (deleted)
        row.remove();
}

void ProjectSettingsTest::addListRow(std::string_view description, std::string_view path) {
    const table::Table list = engine.open("C:\\LIST\\POPFILES.DBF");
    list.append(list.blankRow().set(DTAFILES::DESC, description).set(DTAFILES::PATH, path));
}

std::vector<std::string> ProjectSettingsTest::listed() {
    std::vector<std::string> rows;
    // No index is named, so rows come in the order they were added, not by description.
    for (const table::Cursor& row : engine.open("C:\\LIST\\POPFILES.DBF").rows())
        rows.push_back(row.trimmed(DTAFILES::DESC) + "|" + row.trimmed(DTAFILES::PATH));
    return rows;
}

std::vector<std::string> ProjectSettingsTest::headerNumbers() {
    std::vector<std::string> numbers;
    // This reads through the session, so the result depends on which folder its database was
    // opened from.
    for (const table::Cursor& row : session.db().poppj().rows())
        numbers.push_back(row.trimmed(POPPJ::PROJECTNO));
    return numbers;
}

} // namespace korlith::projects
