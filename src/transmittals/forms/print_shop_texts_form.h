#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::transmittals {

/// `COPYSHOP`, "Print Shop Request Details": the project's texts above and below the copies of a request.
/// Each is stored as soon as its box is left.
class PrintShopTextsForm : public forms::Form {
public:
    explicit PrintShopTextsForm(Session& session);

private:
    Session& session_;
    forms::EditBox& top_;
    forms::EditBox& bottom_;
};

} // namespace korlith::transmittals
