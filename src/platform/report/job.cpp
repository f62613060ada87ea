#include "platform/report/job.h"

namespace korlith::report {

void Job::setFields(std::string_view prefix, const table::Record& record) {
    for (const table::Field& field : record.structure().fields())
        variables[std::string(prefix) + "." + std::string(field.name())] = record.value(field);
}

} // namespace korlith::report
