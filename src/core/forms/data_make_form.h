#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith {

/// `DATAMAKE`, "Data Location": asks whether a new database is to be made in the chosen folder.
class DataMakeForm : public forms::Form {
public:
    explicit DataMakeForm(Session& session);

    /// The answer; false when the form was left with its Cancel button.
    bool confirmed() const { return confirmed_; }

private:
    bool confirmed_ = false;
};

} // namespace korlith
