#pragma once

#include "exchange/forms/mapping_form.h"

namespace korlith::exchange {

/// `IMPTDETAILS`, the last stage: every import row with the values it will be stored with, of which the
/// originator, number and title may still be corrected.
class ReviewForm : public forms::Form {
public:
    explicit ReviewForm(Session& session);

    StageAnswer answer() const { return answer_; }

protected:
    void comeIntoView() override;

private:
    void complete();

    Session& session_;
    table::Cursor rows_;
    forms::Grid& grid_;
    StageAnswer answer_ = StageAnswer::Quit;
};

} // namespace korlith::exchange
