#pragma once

#include "platform/forms/buttons.h"

namespace korlith::companies {

/// Shows the button's caption in bold, as the button a screen is mostly used for.
void embolden(forms::Button& button);

} // namespace korlith::companies
