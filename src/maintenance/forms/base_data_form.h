#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace korlith::maintenance {

enum class BaseDataWay { Export, Import };

/// `EXPTDATA`, "Export Data From Korlith", and `IMPTDATA`, "Import Data to Korlith": the folder of the base
/// data copy and which of its three tables to carry.
class BaseDataForm : public forms::Form {
public:
    BaseDataForm(Session& session, BaseDataWay way);

private:
    void chooseFolder();
    void carryOver();

    Session& session_;
    BaseDataWay way_;
    forms::MessageLine& message_;
    forms::TextBox& folder_;
    forms::CheckBox& header_;
    forms::CheckBox& settings_;
    forms::CheckBox& companies_;
};

} // namespace korlith::maintenance
