#pragma once

#include "platform/forms/form.h"
#include "reports/issue_sheet.h"

namespace korlith::reports {

/// `PAGEWIZE`: offers a number of documents per page that prints the sheet on fewer pages.
class PageWizeForm : public forms::Form {
public:
    enum class Answer { UsePageWize, UseExisting, Cancel };
    PageWizeForm(forms::Desktop& desktop, int noDocuments, int noPages, const PageWizeSuggestion& suggestion);

    Answer answer() const { return answer_; }

protected:
    void comeIntoView() override;

private:
    void choose(Answer answer);

    Answer answer_ = Answer::Cancel;
    forms::Label& message_;
};

} // namespace korlith::reports
