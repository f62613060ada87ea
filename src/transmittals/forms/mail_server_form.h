#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::transmittals {

/// `MAILLOC`, "Mail Server Details": the installation's mail server and sender.
class MailServerForm : public forms::Form {
public:
    explicit MailServerForm(Session& session);

private:
    void save();

    Session& session_;
    forms::MessageLine& message_;
    forms::TextBox& server_;
    forms::TextBox& sender_;
};

} // namespace korlith::transmittals
