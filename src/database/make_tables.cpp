#include "database/make_tables.h"

#include "database/sole_use.h"
#include "database/upgrade.h"
#include "platform/base/text.h"

#include <algorithm>

namespace korlith {

namespace {

constexpr char inUseText[] = "Cannot Pack - the Project is in use by another User";

/// One run of makeTables().
class TableMaker {
public:
    TableMaker(table::Engine& engine, std::string_view folder, std::string_view programFolder,
               const MakeTablesEvents& events)
        : engine_(engine), folder_(folder), programFolder_(programFolder), events_(events),
          project_(engine, folder, inUseText, true), version_(versionOfLayouts()),
          mended_(project_.remadeIndexes()) {}

    const std::vector<std::string>& mended() const { return mended_; }

    void run() {
        engine_.files().eraseDrafts(folder_);
        if (!project_.hasContainer()) {
            events_.message("Creating Database");
            project_.createContainer();
            events_.message("Creating Tables");
        }
        // POPIN comes first, and its keys cannot be worked out without the revisions.
        if (project_.has("POPIN"))
            provideRevisions();
        for (const TableLayout& layout : projectTables()) {
            // A table that came later is left to the upgrade step that brings it.
            if (!project_.has(layout.name) && layout.since > version_)
                continue;
            const table::Table table = project_.has(layout.name) ? pack(layout) : create(layout);
            completeOrders(table, layout);
            events_.status(layout.name, "Done:" + padLeft(table.rowCount(), 8) + " Records");
        }
    }

private:
    int versionOfLayouts() const {
        if (!project_.has("POPPM"))
            return creationVersion;
        const std::string stored = storedVersion(engine_, folder_);
        if (structureAge(stored) != StructureAge::Older)
            return currentVersion;
        return knownVersion(stored).value_or(firstVersion);
    }

    /// The issues' keys are looked up through the revisions' orders, so those are made sound first.
    void provideRevisions() {
        if (!project_.has("POPIV")) {
            create(tableLayout("POPIV"));
            return;
        }
        const table::Table popiv = project_.table("POPIV");
        verified_.emplace_back("POPIV");
        if (!popiv.verify().empty()) {
            mended_.emplace_back("POPIV");
            popiv.reindex();
        }
        if (!popiv.hasOrder(POPIV::POPIV5))
            popiv.addOrder(POPIV::POPIV5);
    }

    table::Table pack(const TableLayout& layout) {
        if (layout.name == "POPIN" || layout.name == "POPIS" || layout.name == "POPIV")
            events_.status(layout.name, "Writing To Disc...");
        project_.enrol(layout.name);
        const table::Table table = project_.table(layout.name);
        events_.status(layout.name, "Packing...");
        // Packing rebuilds every order from the rows; what the old ones got wrong is told. The project is
        // ours alone, so orders verified before are as they were.
        if (std::ranges::find(verified_, layout.name) == verified_.end() && !table.verify().empty() &&
            std::ranges::find(mended_, layout.name) == mended_.end())
            mended_.emplace_back(layout.name);
        table.pack();
        return table;
    }

    /// Packing has just rebuilt every order that the table has, so only a lost one is built here.
    void completeOrders(const table::Table& table, const TableLayout& layout) const {
        for (const auto& [order, statusTexts, since] : layout.orders) {
            if (since > version_)
                continue;
            for (const std::string_view text : statusTexts)
                events_.status(layout.name, text);
            if (!table.hasOrder(order))
                table.addOrder(order);
        }
    }

    table::Table create(const TableLayout& layout) {
        events_.status(layout.name, "Creating...");
        const auto defaults = findProjectDefaults(engine_.files(), programFolder_, layout.name);
        const table::Table table = project_.create(layout, version_);
        if (layout.name == "POPNM" && defaults && events_.importDefaultNames())
            seedCompanies(table, *defaults);
        if (layout.name == "POPPM")
            seedCodes(table, defaults);
        return table;
    }

    void seedCompanies(const table::Table& popnm, const std::string& defaults) const {
        popnm.appendFrom(engine_.open(defaults), [](const table::Record& company) {
            return company[POPNM::NAMEREF] != ownOrganisation;
        });
    }

    /// The version row is written first and that of the defaults is left out, so that the new tables never
    /// claim the defaults' version, however the run ends.
    void seedCodes(const table::Table& poppm, const std::optional<std::string>& defaults) const {
        updateStpm(engine_, folder_, versionText(version_));
        if (!defaults)
            return;
        poppm.appendFrom(engine_.open(*defaults), [](const table::Record& row) {
            return row[POPPM::DESIGNATOR] + row[POPPM::CODE] != versionRow.key();
        });
    }

    table::Engine& engine_;
    std::string folder_;
    std::string programFolder_;
    const MakeTablesEvents& events_;
    SoleUse project_;
    int version_;
    std::vector<std::string> mended_;
    /// The tables whose orders have been verified, and rebuilt if wrong, in this run.
    std::vector<std::string> verified_;
};

} // namespace

std::optional<std::string> findProjectDefaults(const os::FileSystem& files, std::string_view programFolder,
                                               std::string_view tableName) {
    const std::string_view folders[] = {programFolder, "C:\\", "C:\\APPS\\KORLITH\\"};
    for (const std::string_view folder : folders) {
        if (files.fileExists(tablePath(folder, tableName)))
            return tablePath(folder, tableName);
    }
    return std::nullopt;
}

std::vector<std::string> makeTables(table::Engine& engine, std::string_view folder,
                                    std::string_view programFolder, const MakeTablesEvents& events) {
    TableMaker maker(engine, folder, programFolder, events);
    maker.run();
    return maker.mended();
}

void createCurrentDatabase(table::Engine& engine, std::string_view folder) {
    engine.files().makeFolder(folder);
    SoleUse project(engine, folder, inUseText);
    if (project.hasContainer())
        throw Refusal("There is a project database in " + std::string(folder) + " already");
    project.createContainer();
    for (const TableLayout& layout : projectTables())
        project.create(layout, currentVersion);
    updateStpm(engine, folder, versionText(currentVersion));
}

} // namespace korlith
