#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::maintenance {

/// `ZIPLOC`, "Location of VELZIP Program": the zip tool's folder and file name, changed only by "Save".
/// Nothing here tests the chosen file; the next task that needs the tool does.
class ZipLocationForm : public forms::Form {
public:
    explicit ZipLocationForm(Session& session);

private:
    void chooseTool();
    void save();

    Session& session_;
    forms::MessageLine& message_;
    forms::TextBox& folder_;
    forms::TextBox& file_;
};

} // namespace korlith::maintenance
