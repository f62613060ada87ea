/*
 * Describes the project tables as data: which fields and orders belong to each, and the version
 * that brought them in, so that a table can be made in the form of a given version. The builder
 * functions fill one TableLayout each, projectTables() keeps them together, and tableLayout()
 * picks one by name. structureAt() and ordersAt() then cut a layout down to one version;
 * SoleUse::create() calls both with the same number. Fields come out in the sequence in which they
 * are first listed, so moving an entry changes the table.
 */
#include "database/layouts.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith {

namespace {

// The title has two entries: up to 106 the one of width 80 applies, from 107 on the full DRGTITLE.
// The full one must stay behind the short one in the list, because structureAt() lets the later
// match win.
TableLayout documents() {
    using namespace POPIN;
    constexpr table::TextField shortTitle{DRGTITLE.name(), 80};
    return {"POPIN",
            "Document Inventory",
            {{MADEBY}, {CLIENTDRG}, {shortTitle}, {COMMENTS}, {ISSUED}, {DRGSIZE}, {FLAG}, {DRGTITLE, 107}},
            {{POPIN1, {"Indexing POPIN1..."}}, {POPIN2, {}, 105}, {POPIN3, {}, 110}}};
}

TableLayout issueLines() {
    using namespace POPIS;
    // The first order is written POPIS::POPIS because it has the same name as its namespace. The
    // status texts are for display only and count steps, not orders: POPIS5 shows "POPIS4 / 5".
    return {"POPIS",
            "Document Issues",
            {{MADEBY},
             {CLIENTDRG},
             {REVNO},
             {DRGNO},
             {ISSUREF},
             {NAMEREF},
             {ISSUDATE},
             {DRGRESE},
             {DRGRETE},
             {RETEDATE},
             {MCINO},
             {FSCOPIES},
             {FULLSIZE},
             {SDCOPIES},
             {SHOTDOWN},
             {FLAG},
             {BATCH, 106}},
            {{POPIS::POPIS, {"Indexing POPIS...", "Indexing POPIS1 / 5..."}},
             {POPIS1, {"Indexing POPIS2 / 5..."}},
             {POPIS2, {"Indexing POPIS3 / 5..."}},
             {POPIS5, {"Indexing POPIS4 / 5..."}},
             {POPIS4, {"Indexing POPIS5 / 5..."}},
             {POPIS3, {}, 104}}};
}

TableLayout revisions() {
    using namespace POPIV;
    return {"POPIV",
            "Incoming Document Versions",
            {{MADEBY},
             {CLIENTDRG},
             {REVNO},
             {DATERECD},
             {DRGNO},
             {TRANSNO},
             {DRGRETE},
             {RETEDATE},
             {DRGRESE},
             {ISSUED},
             {FILENAME, 107}},
            {{POPIV5, {"Indexing POPIV2...", "Indexing POPIV5..."}},
             {POPIV1, {"Indexing POPIV1..."}},
             {POPIV2, {"Indexing POPIV2..."}},
             {POPIV4, {"Indexing POPIV4..."}},
             {POPIV3, {"Indexing POPIV3..."}}}};
}

TableLayout companies() {
    using namespace POPNM;
    // This gives 20 fields at 102, 21 at 103, 23 at 106 and 26 from 108 on, when POPNM2 arrives
    // together with the last three.
    return {"POPNM",
            "Company General Details",
            {{NAMEREF},     {NAME},     {DESC},          {ADDRESS1},      {ADDRESS2},       {ADDRESS3},
             {ADDRESS4},    {ADDRESS5}, {POSTCODE},      {CONTACT},       {CONTPOS},        {TFNO},
             {TFNO2},       {MOBNO},    {MOBNO2},        {FAXNO},         {EMAIL},          {FSCOPIES},
             {SDCOPIES},    {LASTUSED}, {INCLDIST, 103}, {COMMENTS, 106}, {HIDEONMTX, 106}, {FINISHED, 108},
             {PREFIX, 108}, {AKA, 108}},
            {{POPNM::POPNM, {"Indexing POPNM..."}}, {POPNM2, {}, 108}}};
}

TableLayout header() {
    using namespace POPPJ;
    constexpr table::TextField shortNumber{PROJECTNO.name(), 8};
    return {"POPPJ",
            "Project General Details",
            {{shortNumber}, {PROJTITLE}, {LOGO}, {FLAG}, {PROJECTNO, 101}},
            {{POPPJ::POPPJ, {"Indexing..."}}}};
}

TableLayout codes() {
    using namespace POPPM;
    return {"POPPM",
            "System Codes",
            {{DESIGNATOR}, {CODE}, {MAPPEDTO}, {DESCRIP}, {DEFAULT}, {COMMENT}, {NOTES}, {FLAG}},
            {{POPPM::POPPM, {"Indexing POPPM..."}}}};
}

TableLayout transmittals() {
    using namespace POPTR;
    // LPONO, the order POPTR4 and the whole table POPLO carry the same version, 102.
    return {"POPTR",
            "Document Transmittals",
            {{ISSUREF},
             {NAMEREF},
             {ISSUDATE},
             {DRGRESE},
             {MCINO},
             {COMMENT},
             {LPONO, 102},
             {NOTES},
             {BATCH, 106}},
            {{POPTR::POPTR, {"Indexing POPTR..."}}, {POPTR1}, {POPTR2}, {POPTR3}, {POPTR4, {}, 102}}};
}

TableLayout requests() {
    using namespace POPLO;
    // The closing 102 is the version of the table itself. structureAt() and ordersAt() do not look
    // at it, so a caller that may work at 100 or 101 has to test it first, as TableMaker::run()
    // does.
    return {"POPLO",
            "Purchase Orders",
            {{LPONO}, {LPOREF}, {ISSUDATE}, {FLAG}},
            {{POPLO1, {"Indexing..."}}, {POPLO2}},
            102};
}

} // namespace

std::string versionText(int version) {
    return std::to_string(version / 100) + "." + padLeft(version % 100, 2, '0');
}

std::optional<int> knownVersion(std::string_view text) {
    // Spellings are compared, not values: "1.05" gives 105, but "1.5" or a text with trailing
    // blanks gives nothing.
    for (int version = firstVersion; version <= currentVersion; ++version) {
        if (text == versionText(version))
            return version;
    }
    return std::nullopt;
}

table::Structure TableLayout::structureAt(int version) const {
    std::vector<table::Field> present;
    for (const auto& [field, since] : fields) {
        if (since > version)
            continue;
        const auto narrower = std::ranges::find(present, field.id(), &table::Field::id);
        // Replacing the entry where it stands keeps the column's place and avoids a second field
        // of the same name. At 107 the wide DRGTITLE takes over third place in POPIN, although it
        // is listed last.
        if (narrower != present.end())
            *narrower = field;
        else
            present.push_back(field);
    }
    return table::Structure(std::move(present));
}

// For POPIN this gives POPIN1 alone at 102, POPIN2 as well at 105, and all three at 110.
std::vector<table::Order> TableLayout::ordersAt(int version) const {
    std::vector<table::Order> present;
    for (const VersionedOrder& entry : orders) {
        if (entry.since <= version)
            present.push_back(entry.order);
    }
    return present;
}

const std::vector<TableLayout>& projectTables() {
    // Built on the first call and constant from then on, so references into it, including those
    // from tableLayout(), stay valid while the program runs.
    static const std::vector<TableLayout> layouts = {documents(), issueLines(), revisions(),    companies(),
                                                     header(),    codes(),      transmittals(), requests()};
    return layouts;
}

const TableLayout& tableLayout(std::string_view name) {
    const auto found = std::ranges::find(projectTables(), name, &TableLayout::name);
    if (found == projectTables().end())
        throw Error("A project has no table " + std::string(name));
    return *found;
}

} // namespace korlith
