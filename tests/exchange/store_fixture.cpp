/*
 * Sets up the project that the store tests share, with the helpers that fill it and look at the
 * outcome. The constructor puts the log-in and the loopback server's address straight into the
 * session's project, so an upload can run without any settings having been saved. The helpers then
 * work on that same database, file system and request log.
 */
#include "exchange/store_fixture.h"

#include "database/code_lookups.h"
#include "database/document_lookups.h"
#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "support/project_rows.h"

namespace korlith::test {

StoreTest::StoreTest() {
    clock.set(Date(2026, 3, 16));
    openNewProject(folder, "P1", "Harbour Bridge");
    files.makeFolder(attachments);
    Project& project = session.project;
    project.wwwLink = true;
    project.localBasePath = attachments;
    project.tessivo = server.address("/");
    // Padded to eight characters, the form in which the settings screen also leaves a user name in
    // the project.
    project.wwwUserName = "ADMIN   ";
    project.wwwPassword = "OPEN&SESAM";
    project.wwwProjCode = "harbour_";

    setDescByRef(db(), {CodeList::Reasons, "FC"}, "FOR CONSTRUCTION");
    setDescByRef(db(), {CodeList::Sizes, "A1"}, "A1 SHEET");
    for (const char* ref : {"AB", "________"}) {
        table::Row company(POPNM::structure());
        company.set(POPNM::NAMEREF, ref).set(POPNM::NAME, std::string("Name of ") + ref);
        db().popnm().append(company);
    }
}

void StoreTest::receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                        std::string_view fileName) {
    const DocumentKey document(madeBy, clientDrg);
    // A further revision of a known document adds only its revision row.
    if (!findDocument(db(), document))
        addDocumentRow(db(), document, "PLAN OF " + std::string(clientDrg), "A1");
    table::Row row = revisionRow(db(), RevisionKey(document, revNo), Date(2026, 2, 3), "FC");
    addRevision(db(), row.set(POPIV::FILENAME, fileName));
}

std::string StoreTest::fileName(std::string_view madeBy, std::string_view clientDrg,
                                std::string_view revNo) const {
    return findRevision(db(), RevisionKey(DocumentKey(madeBy, clientDrg), revNo))[POPIV::FILENAME];
}

void StoreTest::store(std::string_view folder, std::string_view name, std::string_view bytes) const {
    // The base already ends in a backslash, so folder AB______ and name A-1.pdf give
    // C:\Attachments\AB______\A-1.pdf.
    files.makeFolder(std::string(attachments) + std::string(folder) + "\\");
    files.write(std::string(attachments) + std::string(folder) + "\\" + std::string(name), bytes);
}

std::vector<std::string> StoreTest::addresses() {
    std::vector<std::string> sent;
    for (const WebRequest& request : server.requests())
        sent.push_back(request.path.substr(1) + "?" + request.query);
    return sent;
}

} // namespace korlith::test
