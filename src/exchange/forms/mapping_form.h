#pragma once

#include "exchange/assisted_import.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace korlith::exchange {

/// How a stage of the assisted import was left.
enum class StageAnswer { Continue, Back, Quit };

/// `IMPTMADEBY`, `IMPTRESE` and `IMPTSIZE`: the first three stages, which map the sender's originators,
/// reasons for issue and sizes onto this project's.
class MappingForm : public forms::Form {
public:
    MappingForm(Session& session, Mapping mapping);

    StageAnswer answer() const { return answer_; }

protected:
    void comeIntoView() override;

private:
    void readChoices();
    /// The combo box's value, chosen or typed, goes into the current row.
    void choose();
    void lookUp();
    void leave(StageAnswer answer);

    Session& session_;
    Mapping mapping_;
    table::Cursor rows_;
    forms::Grid& grid_;
    forms::ComboBox& saveAs_;
    StageAnswer answer_ = StageAnswer::Quit;
};

} // namespace korlith::exchange
