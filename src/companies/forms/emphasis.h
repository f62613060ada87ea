#pragma once

#include "platform/forms/buttons.h"

namespace korlith::companies {

/// Shows the button's caption in bold, as the button a screen is mostly used for.
void embolden(forms::Button& button);
/// Shows in bold the caption that fields() set beside the control's box, on the control's form.
void emboldenCaption(const forms::Control& control, std::string_view caption);

} // namespace korlith::companies
