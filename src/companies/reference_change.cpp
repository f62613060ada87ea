#include "companies/reference_change.h"

#include "core/file_helpers.h"
#include "database/company_lookups.h"
#include "database/revisions.h"
#include "platform/base/text.h"
#include "platform/table/table.h"

namespace korlith::companies {

namespace {

/// So many rows are read ahead together: as many as the cache holds with the gaps read between them.
constexpr size_t rowsReadTogether = 1024;
/// So many revisions: changing one reads its document's other revisions, which are mostly the company's
/// too, and would each be read on their own if they lay further on.
constexpr size_t revisionsReadTogether = 4096;

/// The rows that the order files under the reference, in their stored order.
std::vector<table::RowNumber> rowsUnder(const table::Table& table, const table::Order& order,
                                        const std::string& ref) {
    table::Cursor found = table.cursor(order);
    found.setScope(ref);
    std::vector<table::RowNumber> numbers = found.entryRows();
    std::ranges::sort(numbers);
    return numbers;
}

/// Runs `change` on every live row whose field holds the reference, which the order files under it. The rows
/// are found through the order and changed in their stored order, read ahead together `together` at a
/// time: a company's rows lie all over a large table, and one by one each would cost a read of its own.
void changeEach(const table::Table& table, const table::Order& order, const table::TextField& field,
                const std::string& ref, const std::function<void(table::Cursor&)>& change,
                size_t together = rowsReadTogether) {
    const std::vector<table::RowNumber> numbers = rowsUnder(table, order, ref);
    table::Cursor row = table.cursor();
    for (std::span<const table::RowNumber> rest = numbers; !rest.empty();) {
        const std::span<const table::RowNumber> stretch = rest.first(std::min(together, rest.size()));
        rest = rest.subspan(stretch.size());
        table.readAhead(stretch);
        for (const table::RowNumber number : stretch) {
            if (row.goTo(number) && row.view(field) == ref)
                change(row);
        }
    }
}

/// Gives every live row whose field holds the old reference the new one.
void rewrite(const table::Table& table, const table::Order& order, const table::TextField& field,
             const std::string& oldRef, const std::string& newRef) {
    changeEach(table, order, field, oldRef, [&](table::Cursor& row) { row.set(field, newRef); });
}

/// The live companies other than `nameRef` whose folder is the same.
std::vector<std::string> sharersOf(const Database& db, const std::string& nameRef) {
    const std::string folder = dosFile(nameRef);
    // Read in their stored order, in long runs, and put in the order of their references.
    std::vector<std::string> sharers;
    for (const table::Cursor& company : db.popnm().rows()) {
        if (company.view(POPNM::NAMEREF) != nameRef && dosFile(company[POPNM::NAMEREF]) == folder)
            sharers.push_back(company[POPNM::NAMEREF]);
    }
    std::ranges::sort(sharers);
    for (std::string& sharer : sharers)
        sharer = trimRight(sharer);
    return sharers;
}

FolderMove moveFolder(const Database& db, os::FileSystem& files, std::string_view attachmentRoot,
                      const std::string& oldRef, const std::string& newRef) {
    if (dosFile(oldRef) == dosFile(newRef))
        return {FolderMove::Outcome::SameFolder, {}};
    if (std::vector<std::string> sharers = sharersOf(db, oldRef); !sharers.empty())
        return {FolderMove::Outcome::Shared, std::move(sharers)};

    const std::string root = asFolder(attachmentRoot.empty() ? db.folder() : attachmentRoot);
    files.setCurrentFolder(myVolName(files, db.folder()) + "\\");
    const bool moved = attempt([&] {
        const std::string from = originatorFolder(root, oldRef);
        if (!files.folderExists(from))
            throw Error(from + " does not exist.");
        files.move(from, originatorFolder(root, newRef));
    });
    files.setCurrentFolder(db.folder());
    return {moved ? FolderMove::Outcome::Moved : FolderMove::Outcome::Failed, {}};
}

} // namespace

std::string originatorFolder(std::string_view attachmentRoot, std::string_view nameRef) {
    return asFolder(attachmentRoot) + dosFile(companyRef(nameRef));
}

void checkNewReference(const Database& db, std::string_view oldRef, std::string_view newRef) {
    if (isBlank(newRef))
        throw Refusal("A New Company Ref. Must Be Entered", "Error");
    if (companyRef(newRef) == companyRef(oldRef))
        throw Refusal("New Company Ref. Needs to be Different to the Old One", "Error");
    if (findCompany(db, newRef))
        throw Refusal("New Company Ref. Already Exists", "Error");
}

std::string FolderMove::message() const {
    const std::string manually =
        std::string(CRLF) + CRLF + "If you need to do this you will have to do it manually.";
    switch (outcome) {
    case Outcome::Failed: return "Unable to change Data Location for attachments." + manually;
    case Outcome::Shared:
        return "Unable to change Data Location for attachments." + std::string(CRLF) +
               "Its folder also holds the attachments of " + join(sharers, ", ") +
               ", so it has been left as it was." + manually;
    default: return {};
    }
}

FolderMove changeReference(const Database& db, os::FileSystem& files, std::string_view attachmentRoot,
                           std::string_view oldRef, std::string_view newRef) {
    const std::string from = companyRef(oldRef), to = companyRef(newRef);
    {
        const table::WriteLock lock({db.popnm(), db.popis(), db.popiv(), db.poptr(), db.popin()});
        checkNewReference(db, from, to);
        table::Cursor company = findCompany(db, from);
        if (!company)
            throw Refusal("Company Ref. Does Not Exist", "Error");

        rewrite(db.popis(), POPIS::POPIS4, POPIS::NAMEREF, from, to);
        rewrite(db.popis(), POPIS::POPIS3, POPIS::MADEBY, from, to);
        // Each revision changed files its document anew, so the company's documents are read ahead together.
        db.popin().readAhead(rowsUnder(db.popin(), POPIN::POPIN1, from));
        changeEach(
            db.popiv(), POPIV::POPIV1, POPIV::MADEBY, from,
            [&](table::Cursor& revision) {
                changeRevision(db, revision, [&](table::Row& row) { row.set(POPIV::MADEBY, to); });
            },
            revisionsReadTogether);
        rewrite(db.poptr(), POPTR::POPTR1, POPTR::NAMEREF, from, to);
        rewrite(db.popin(), POPIN::POPIN1, POPIN::MADEBY, from, to);
        // On the disk before the company's own row changes: until it has, the change can be made again.
        for (const table::Table& table : {db.popis(), db.popiv(), db.poptr(), db.popin()})
            table.sync();
        company.set(POPNM::NAMEREF, to);
    }
    return moveFolder(db, files, attachmentRoot, from, to);
}

} // namespace korlith::companies
