/*
 * Keeps the user's choice in the desktop object alone; a cancelled choice arrives as an empty
 * optional.
 */
#include "core/printers.h"

#include "platform/forms/desktop.h"

namespace korlith {

void tmpPrinter(forms::Desktop& desktop) {
    if (const std::optional<std::string> chosen = desktop.choosePrinter())
        desktop.printer = *chosen;
}

} // namespace korlith
