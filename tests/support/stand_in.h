#pragma once

#include "platform/forms/form.h"

#include <string_view>

namespace korlith::test {

/// A screen that stands in for one the test does not work, named as that screen is; Esc leaves it.
class StandIn : public forms::Form {
public:
    StandIn(forms::Desktop& desktop, std::string_view name) : Form(desktop, name, name) {
        setContent(forms::row({quitButton()}));
    }
};

} // namespace korlith::test
