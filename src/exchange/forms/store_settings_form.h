#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::exchange {

/// `TESSIVO`, "Tessivo Features": where the project's web store is, where its attached files lie locally,
/// the log-in to the store and the proxy server on the way. The caller reloads the project's settings.
class StoreSettingsForm : public forms::Form {
public:
    explicit StoreSettingsForm(Session& session);

private:
    void chooseFolder();
    void save();

    Session& session_;
    forms::TextBox& site_;
    forms::TextBox& projCode_;
    forms::TextBox& folder_;
    forms::TextBox& userId_;
    forms::TextBox& password_;
    forms::TextBox& proxyName_;
    forms::TextBox& proxyBypass_;
    forms::TextBox& proxyUser_;
    forms::TextBox& proxyPassword_;
};

} // namespace korlith::exchange
