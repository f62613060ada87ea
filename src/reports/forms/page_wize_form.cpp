/*
 * Offers a choice between two page layouts, each shown as a small drawing beside the page count it
 * leads to. The three buttons pass their answer to one method, which stores it and closes the
 * form, so the caller reads the answer once the form has closed. Closing it in another way leaves
 * the starting answer, Cancel.
 */
#include "reports/forms/page_wize_form.h"

#include "reports/forms/issue_sheet_form.h"

namespace korlith::reports {

PageWizeForm::PageWizeForm(forms::Desktop& desktop, int noDocuments, int noPages,
                           const PageWizeSuggestion& suggestion)
    : Form(desktop, "PAGEWIZE", "PageWize"), message_(label("Message")) {
    message_.bold().italic().coloured({255, 0, 0});
    forms::Picture& lots = add<forms::Picture>("LOTSDOCS", 64, 88);
    // Both drawings use 15 columns and a divider, whatever the sheet's own columns are, so they
    // differ only in where the divider stands. With 20 documents now and 30 suggested, it is at
    // row 20 of 40 in the first and row 30 in the second.
    lots.setBytes(sheetPicture(noDocuments, 15, true));
    forms::Picture& few = add<forms::Picture>("FEWDOCS", 64, 88);
    few.setBytes(sheetPicture(suggestion.noDocuments, 15, true));
    forms::Label& current =
        label("Current", "The current layout (with " + std::to_string(noDocuments) +
                             " documents listed in the top section)" + " CREATES A REPORT " +
                             std::to_string(noPages) + " page(s) long.");
    forms::Label& suggested = label(
        "Suggested", "PageWize suggests that changing the number of documents listed in the top section to " +
                         std::to_string(suggestion.noDocuments) + " will result in the report being " +
                         std::to_string(suggestion.noPages) + " page(s) long.");
    current.wrapped(40);
    suggested.wrapped(40);
    forms::Button& use =
        button("UsePageWize", "&Ok - Use the PageWize layout", [this] { choose(Answer::UsePageWize); });
    use.emphasised();
    forms::Button& existing =
        button("UseExisting", "&Use the existing layout", [this] { choose(Answer::UseExisting); });
    existing.emphasised();
    forms::Button& cancel =
        button("Cancel", "&Cancel the Report", [this] { choose(Answer::Cancel); }).cancels();
    setContent(forms::column({
        message_,
        forms::paragraph(
            "PageWize has determined that you could reduce the number of pages required for this report "
            "- If you alter the number of documents listed in the top section of the report."),
        forms::row({forms::column({lots, current}), forms::column({few, suggested})}),
        forms::row({use, existing, forms::stretch(), cancel}),
    }));
}

void PageWizeForm::comeIntoView() {
    message_.setText("PageWize Can Reduce the Number of Pages Printed");
}

void PageWizeForm::choose(Answer answer) {
    // Stored before closing, so that whatever resumes on the close finds it set.
    answer_ = answer;
    close();
}

} // namespace korlith::reports
