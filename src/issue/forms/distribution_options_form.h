#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

#include <array>

namespace korlith::issue {

/// `MATRIXOPTION`, "Distribution Options": what to do when some or all of the ticked documents have no
/// distribution history to take recipients from. It is left only by one of its three answers.
class DistributionOptionsForm : public forms::Form {
public:
    /// `allWithout`: none of the ticked documents has a history.
    DistributionOptionsForm(forms::Desktop& desktop, bool allWithout);

    /// 1 carry on with those that have a history, 2 pick those without, 3 cancel.
    int answer() const { return answer_; }

protected:
    void comeIntoView() override;

private:
    void choose(int answer);

    int answer_ = 3;
    int suggested_;
    bool shown_ = false;
    std::array<forms::Button*, 3> buttons_{};
};

/// `HELPMATRIX`, "Matrix Distribution": the matrix approach and the three options explained.
class MatrixHelpForm : public forms::Form {
public:
    explicit MatrixHelpForm(forms::Desktop& desktop);
};

/// Asks the question `task.matrixOption` holds (2: no ticked document has a history, else some have none),
/// leaves the answer there and answers it.
int askDistributionOption(Session& session);

} // namespace korlith::issue
