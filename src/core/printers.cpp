#include "core/printers.h"

namespace korlith {

std::string configuredPrinter(const Installation& installation) {
    return installation.printerName.starts_with("DEFAULT") ? std::string() : installation.printerName;
}

} // namespace korlith
