#pragma once

#include "database/make_tables.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/program_session.h"
#include "support/project_rows.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A program session on a fresh project, with ways to put documents, revisions and issue lines in it.
class DocumentProject : public testing::Test, public ProgramSession {
protected:
    DocumentProject() { openNewProject(folder, "", ""); }

    const Database& db() const { return session.db(); }

    void addCompany(std::string_view nameRef, std::string_view name = "A COMPANY") const {
        table::Row company = db().popnm().blankRow();
        company.set(POPNM::NAMEREF, nameRef).set(POPNM::NAME, name);
        db().popnm().append(company);
    }

    void addDocument(const DocumentKey& document, std::string_view title = "A TITLE",
                     std::string_view size = "A1") const {
        addDocumentRow(db(), document, title, size);
    }

    /// Answers the receipt number.
    std::string receive(const DocumentKey& document, std::string_view revNo, Date received,
                        bool issued = true, std::string_view fileName = {}) const {
        table::Row revision = revisionRow(db(), RevisionKey(document, revNo), received, "FC");
        revision.set(POPIV::ISSUED, issued).set(POPIV::FILENAME, fileName);
        return addRevision(db(), revision);
    }

    void addLine(const RevisionKey& revision, std::string_view drgNo, std::string_view issuRef,
                 std::string_view nameRef) const {
        table::Row line = db().popis().blankRow();
        revision.writeTo(line);
        line.set(POPIS::DRGNO, drgNo)
            .set(POPIS::ISSUREF, runningNumber(issuRef))
            .set(POPIS::NAMEREF, nameRef);
        db().popis().append(line);
    }

    /// The live rows of a table that carry the document's key.
    int rowsOf(const table::Table& table, const DocumentKey& document) const {
        int count = 0;
        for (const table::Cursor& row : table.rows())
            count += DocumentKey(row) == document;
        return count;
    }

    /// What dbfread finds: the live rows of the table with each document key, as "MADEBY/CLIENTDRG=count".
    std::vector<std::string> countedByPeer(std::string_view table) const {
        const std::string script = R"(
import sys, collections
from dbfread import DBF
counts = collections.Counter(row["MADEBY"].strip() + "/" + row["CLIENTDRG"].strip()
                             for row in DBF(sys.argv[1], encoding="cp1252"))
for key in sorted(counts):
    print("%s=%d" % (key, counts[key]))
)";
        std::vector<std::string> lines =
            split(runPython(script, {files.hostPath(tablePath(folder, table))}), '\n');
        std::erase(lines, "");
        return lines;
    }

    /// Every index of the three tables that carry a document's key agrees with its rows.
    void expectSoundIndexes() const {
        for (const table::Table& table : {db().popin(), db().popiv(), db().popis()})
            EXPECT_THAT(table.verify(), testing::IsEmpty()) << table.path();
    }

    const std::string folder = "C:\\PROJECTS\\P1\\";
};

} // namespace korlith::test
