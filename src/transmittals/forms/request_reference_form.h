#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::transmittals {

/// `LPOREF`, "Print Shop Request Reference": the reference of a new print-shop request, offered from
/// `task.lpoRef` and answered there, padded to 30; empty when the request was aborted.
class RequestReferenceForm : public forms::Form {
public:
    explicit RequestReferenceForm(Session& session);

protected:
    void comeIntoView() override;

private:
    void accept();
    void quit();

    Session& session_;
    table::Cursor requests_;
    forms::TextBox& reference_;
    forms::Grid& grid_;
};

/// Offers the next reference and runs the dialog: the reference accepted, or nothing when the request was
/// aborted. A reference of blanks only counts as aborted.
std::optional<std::string> askRequestReference(Session& session);

} // namespace korlith::transmittals
