/*
 * Gives each table of a project its structure at currentVersion, taken from the table's layout the
 * first time it is asked for and kept for the rest of the run, so that later calls return a
 * reference to the same object.
 */
#include "database/tables.h"

#include "database/layouts.h"

namespace korlith {

const table::Structure& POPIN::structure() {
    // Being local to the function, the static is built on the first call and does not depend on
    // the order in which globals of other files are initialised. If building throws, the next call
    // tries again.
    static const table::Structure fields = tableLayout("POPIN").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPIV::structure() {
    static const table::Structure fields = tableLayout("POPIV").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPIS::structure() {
    static const table::Structure fields = tableLayout("POPIS").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPNM::structure() {
    static const table::Structure fields = tableLayout("POPNM").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPPJ::structure() {
    static const table::Structure fields = tableLayout("POPPJ").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPPM::structure() {
    static const table::Structure fields = tableLayout("POPPM").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPTR::structure() {
    static const table::Structure fields = tableLayout("POPTR").structureAt(currentVersion);
    return fields;
}

const table::Structure& POPLO::structure() {
    static const table::Structure fields = tableLayout("POPLO").structureAt(currentVersion);
    return fields;
}

} // namespace korlith
