/*
 * Matches the configured printer name, case-sensitively, against the beginnings of the installed
 * names.
 */
#include "core/printers.h"

namespace korlith {

std::string configuredPrinter(const Installation& installation, const std::vector<std::string>& installed) {
    const std::string& name = installation.printerName;
    if (name.empty() || name.starts_with("DEFAULT"))
        return {};
    for (const std::string& printer : installed)
        if (printer.starts_with(name))
            return printer;
    // A configured name that matches no installed printer is passed on unchanged, not replaced by
    // the default.
    return name;
}

} // namespace korlith
