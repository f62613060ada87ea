/*
 * Brings a project's tables up to date one structure version at a time. upgradeStructure() takes
 * the project for itself, turns the stored version into a starting number and, for each later
 * version, runs changeContents(), changeLayouts() and updateStpm() in that order. As the version
 * is recorded last, a step that was cut short is run again from its beginning, so whatever is
 * added to a step must bear finding its work already done.
 */
#include "database/upgrade.h"

#include "database/code_lookups.h"
#include "database/sole_use.h"
#include "platform/base/text.h"

#include <charconv>

namespace korlith {

namespace {

// Reads as far as the text is a number and gives 0 when it does not start with one, which ranks an
// empty version below any positive one.
double numericValue(std::string_view version) {
    const std::string digits = trim(version);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return value;
}

/// Adds or widens the fields that `version` brought, unless an interrupted run did so already.
void changeFields(const table::Table& table, const TableLayout& layout, int version) {
    for (const auto& [field, since] : layout.fields) {
        if (since != version)
            continue;
        const std::optional<table::Field> present = table.structure().find(field.name());
        // A field is never narrowed: where the layout wants 20, a width of 10 is widened, while 20
        // or 30 is left alone.
        if (!present)
            table.addField(field);
        else if (present->width() < field.width())
            table.widenField(field);
    }
}

void changeLayouts(const SoleUse& project, int version) {
    for (const TableLayout& layout : projectTables()) {
        // A later table need not exist yet, and asking for it would be an Error. One that belongs
        // to this very version must be there by now, which is why changeContents() goes first.
        if (layout.since > version)
            continue;
        const table::Table table = project.table(layout.name);
        changeFields(table, layout, version);
        for (const TableLayout::VersionedOrder& entry : layout.orders) {
            if (entry.since == version)
                table.addOrder(entry.order);
        }
    }
}

void replaceReference(const table::Table& table, const table::TextField& field,
                      const std::string& reference) {
    const table::WriteLock lock(table);
    for (table::Cursor& row : table.rows()) {
        if (row.view(field) == reference)
            row.set(field, ownOrganisation);
    }
}

/// While the project number was as wide as a company reference, it stood for the own organisation.
void giveOwnOrganisationItsReference(const SoleUse& project) {
    table::Cursor header = project.table("POPPJ").cursor();
    // The value has the width of the field as it stands in the file, not that of the constant. A
    // width of 8 equals that of a company reference and goes on; a width of 10 ends here, as does
    // a project without a header row.
    if (!header.first() || std::ssize(header[POPPJ::PROJECTNO]) != POPNM::NAMEREF.width())
        return;
    const std::string number = header[POPPJ::PROJECTNO];
    // A blank number would hand every unset reference to the own organisation.
    if (isBlank(number))
        return;
    for (const char* name : {"POPNM", "POPIS", "POPTR"})
        replaceReference(project.table(name), POPNM::NAMEREF, number);
    for (const char* name : {"POPIN", "POPIV", "POPIS"})
        replaceReference(project.table(name), POPIN::MADEBY, number);
}

void giveLinesTheirTransmittalsDates(const SoleUse& project) {
    const table::Table lines = project.table("POPIS");
    table::Cursor transmittal = project.table("POPTR").cursor(POPTR::POPTR);
    const table::WriteLock lock(lines);
    for (table::Cursor& line : lines.rows()) {
        // A line without a transmittal keeps its date. Writing just the dates that differ means
        // that a second run finds nothing left to change.
        if (transmittal.seek(line.view(POPIS::ISSUREF)) &&
            transmittal[POPTR::ISSUDATE] != line[POPIS::ISSUDATE])
            line.set(POPIS::ISSUDATE, transmittal[POPTR::ISSUDATE]);
    }
}

/// What a step does besides bringing the fields and orders of its version. Each may safely run twice.
void changeContents(SoleUse& project, int version) {
    // A version without a case needs nothing beyond its fields and orders.
    switch (version) {
    case 101: giveOwnOrganisationItsReference(project); break;
    case 102:
        // An earlier run may have made the table and stopped before the version was recorded.
        if (!project.has("POPLO"))
            project.create(tableLayout("POPLO"), version);
        break;
    case 103: project.table("POPTR").addOrder(POPTR::POPTR4); break;
    case 109:
        project.table("POPIS").addOrder(POPIS::POPIS3);
        giveLinesTheirTransmittalsDates(project);
        break;
    }
}

std::string stepLine(int version) {
    // For the step to 103, the first form names 102, the version being left, and the second names
    // 103, the one being reached.
    if (version <= creationVersion)
        return "Updating structure from " + versionText(version - 1);
    return "Updating structure " + versionText(version);
}

} // namespace

std::string storedVersion(table::Engine& engine, std::string_view folder) {
    // Read in stored order, because packing asks this of a table whose index may be lost.
    for (const table::Cursor& row : engine.open(tablePath(folder, "POPPM")).rows()) {
        // DESIGNATOR is one character wide and CODE two, so "0" and "-1" join to "0-1".
        if (row[POPPM::DESIGNATOR] + row[POPPM::CODE] == versionRow.key())
            return row.trimmed(POPPM::DESCRIP);
    }
    return {};
}

void updateStpm(table::Engine& engine, std::string_view folder, std::string_view version) {
    writeCode(engine.open(tablePath(folder, "POPPM")), versionRow,
              [&](table::Row& row) { row.set(POPPM::DESCRIP, version); });
}

StructureAge structureAge(std::string_view storedVersion) {
    constexpr size_t comparedWidth = 10;
    const std::string current = versionText(currentVersion);
    // Equality is decided on the text, with trailing blanks made irrelevant by the padding. A
    // different text with the same number counts as Older, since Newer takes a greater number.
    if (padRight(storedVersion, comparedWidth) == padRight(current, comparedWidth))
        return StructureAge::Current;
    return numericValue(storedVersion) > numericValue(current) ? StructureAge::Newer : StructureAge::Older;
}

UnknownVersion::UnknownVersion(const std::string& version, std::source_location where)
    : Refusal("Cannot Update - Database Version " + version + " is not known to this system", "Problem", {},
              where) {}

void upgradeStructure(table::Engine& engine, std::string_view folder, const UpgradeEvents& events) {
    SoleUse project(engine, folder, "Cannot Update - the Project is in use by another User");
    if (!project.hasContainer())
        throw Error("The database " + containerPath(folder) + " is missing");
    // Read after the project is held, so that no other user can upgrade it between this look and
    // the first step.
    const std::string stored = storedVersion(engine, folder);
    const std::optional<int> start = stored.empty() ? firstVersion : knownVersion(stored);
    if (!start)
        throw UnknownVersion(stored);

    events.message("Updating Database Structure from " + stored + " to " + versionText(currentVersion));
    // Records the assumed starting point before any table changes, so that a run cut short in its
    // first step is taken up from there.
    if (stored.empty())
        updateStpm(engine, folder, versionText(firstVersion));
    // The stored version is already reached: from 102 the first step is 103. A project at the
    // current version runs no step.
    for (int version = *start + 1; version <= currentVersion; ++version) {
        events.line(stepLine(version));
        changeContents(project, version);
        changeLayouts(project, version);
        updateStpm(engine, folder, versionText(version));
    }
    events.line("Update Completed");
}

} // namespace korlith
