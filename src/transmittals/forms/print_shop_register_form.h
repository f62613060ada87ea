#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "transmittals/forms/print_shop_output.h"

namespace korlith::transmittals {

/// `PRNTSHOP`, "Print Shop Requests": the stored requests, each rebuilt from the current lines of its
/// transmittals and put out again; a request's date corrected, or the request removed.
class PrintShopRegisterForm : public forms::Form {
public:
    explicit PrintShopRegisterForm(Session& session);

protected:
    void comeIntoView() override;

private:
    /// `HidPrepCopy`: the current request, rebuilt as the request in hand.
    void rebuild();
    void put(RequestOutput output);
    void zap();

    Session& session_;
    table::Cursor requests_;
    forms::Grid& grid_;
    forms::MessageLine& message_;
};

} // namespace korlith::transmittals
