#pragma once

#include "core/installation.h"

#include <vector>

namespace korlith {

namespace forms {
class Desktop;
}

/// The printer that start-up selects for all output: the first of the installed printers whose name begins
/// with the configured one, which may be only the beginning of it. Empty for the system's default, which
/// "DEFAULT" and an empty name both mean.
std::string configuredPrinter(const Installation& installation, const std::vector<std::string>& installed);

/// Lets the user choose the printer for the prints that follow in this run, until another choice. The
/// remembered printer stays as it is; when the choice is cancelled, nothing changes.
void tmpPrinter(forms::Desktop& desktop);

} // namespace korlith
