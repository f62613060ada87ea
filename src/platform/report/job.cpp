/*
 * Offers records and rows to a layout under names made of a prefix, a dot and the field's name.
 * The names are stored as given, so callers pass them in upper case.
 */
#include "platform/report/job.h"

#include <memory>

namespace korlith::report {

void Job::setFields(std::string_view prefix, const table::Record& record) {
    for (const table::Field& field : record.structure().fields())
        variables[std::string(prefix) + "." + std::string(field.name())] = record.value(field);
}

void Job::setRows(std::string_view name, const table::Structure& structure, std::vector<table::Row> rows) {
    // The look-ups of all fields share one copy of the rows, which lives as long as any of them.
    const auto shared = std::make_shared<const std::vector<table::Row>>(std::move(rows));
    const auto blank = std::make_shared<const table::Row>(structure);
    variables[std::string(name) + ".ROWS"] = static_cast<int64_t>(shared->size());
    for (const table::Field& field : structure.fields())
        lookUps[std::string(name) + "." + std::string(field.name())] =
            [shared, blank, field](std::span<const table::Value> in) -> table::Value {
            // Compared while still signed, so 0 and negative numbers get the blank row's value
            // too.
            const auto number = argument<int64_t>(in, 0);
            if (number < 1 || number > static_cast<int64_t>(shared->size()))
                return blank->value(field);
            return (*shared)[static_cast<size_t>(number - 1)].value(field);
        };
}

} // namespace korlith::report
