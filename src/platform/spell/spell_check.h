#pragma once

#include "platform/spell/word_lists.h"

namespace korlith::forms {
class Desktop;
}

namespace korlith::spell {

/// Lets the user correct `text` against the word lists in `folder`, in a dialog titled `caption`. True when
/// the check ran to its end; otherwise the text is left as it was.
bool checkSpelling(forms::Desktop& desktop, table::Engine& engine, const std::string& folder,
                   std::string& text, const std::string& caption);

} // namespace korlith::spell
