/*
 * Looks up a document by originator and number or, in the advanced mode, by matching parts of its
 * number and title as well. The form keeps two positions: row_ is where a search continues from,
 * while result_ is the answer, which starts as the caller's row and changes only when something is
 * found. The constructor fills the fields from the session's memories and closed() writes them
 * back, so the criteria and the mode carry over to the next form.
 */
#include "register/forms/find_document_form.h"

#include "core/forms/choices.h"
#include "platform/base/text.h"
#include "register/document_search.h"
#include "register/forms/document_picker_form.h"

namespace korlith::documents {

namespace {

constexpr char notFound[] = "Cannot Locate Any Documents ";

} // namespace

FindDocumentForm::FindDocumentForm(Session& session, table::RowNumber current)
    : Form(session.desktop, "FINDDOCS", "Find Document"), session_(session),
      row_(session.db().popin().cursor(POPIN::POPIN1)), result_(current), message_(messageLine()),
      madeBy_(comboBox("MadeBy", 8)), clientDrg_(textBox("ClientDrg", 30)),
      drgNoMatch_(optionGroup("DrgNoMatch", {"Starts", "Ends", "Contains"}, forms::Direction::Across)),
      drgTitle_(textBox("DrgTitle", 100)),
      titleMatch_(optionGroup("TitleMatch", {"Starts", "Ends", "Contains"}, forms::Direction::Across)),
      find_(button("Find", "&Find", [this] { find(); })),
      advancedButton_(button("Advanced", "&Advanced...", [this] { setAdvanced(true); })),
      searchFirst_(button("SearchFirst", "Search From &First Document", [this] { search(true); })),
      searchCurrent_(button("SearchCurrent", "Search From &Current Document", [this] { search(false); })),
      simpleButton_(button("Simple", "&Simple...", [this] { setAdvanced(false); })) {
    madeBy_.setChoices(companyChoices(session.db()));
    clientDrg_.upperCase();
    drgTitle_.upperCase().shown(50);
    forms::Button& getClientDrg =
        magnifier("GetDocumentNo", clientDrg_, "Documents", [this] { pickDocument(); });
    forms::Label& titleLabel = label("DrgTitleLabel", "Document &Title").leadsTo(drgTitle_);
    // setAdvanced() reaches the label through this pointer, so it must be set before the call that
    // ends the constructor.
    titleLabel_ = &titleLabel;
    setContent(forms::column({
        message_,
        forms::aligned({
            {label("MadeByLabel", "Document &Originator").leadsTo(madeBy_), madeBy_, forms::Item()},
            {label("ClientDrgLabel", "Document &No.").leadsTo(clientDrg_),
             forms::row({clientDrg_, getClientDrg}), drgNoMatch_},
            {titleLabel, drgTitle_, titleMatch_},
        }),
        forms::row({find_, advancedButton_, searchFirst_, searchCurrent_, simpleButton_, forms::stretch(),
                    quitButton()}),
    }));
    // 0 stands for no current row, and the cursor is then left where it is.
    if (current != 0)
        row_.goTo(current);

    const Memories& memory = session.memories;
    madeBy_.setText(memory.srcMadeBy);
    clientDrg_.setText(memory.srcClientDrg);
    drgTitle_.setText(memory.srcDrgTitle);
    drgNoMatch_.setValue(static_cast<int>(memory.srcDrgNo));
    titleMatch_.setValue(static_cast<int>(memory.srcTitle));
    setAdvanced(memory.srcAdv);
}

void FindDocumentForm::comeIntoView() {
    madeBy_.focus();
}

void FindDocumentForm::closed() {
    // The title and match settings are saved even while the simple mode hides them, so they are
    // back when the user next turns to the advanced mode.
    Memories& memory = session_.memories;
    memory.srcMadeBy = madeBy_.text();
    memory.srcClientDrg = clientDrg_.text();
    memory.srcDrgTitle = drgTitle_.text();
    memory.srcDrgNo = static_cast<Match>(drgNoMatch_.value());
    memory.srcTitle = static_cast<Match>(titleMatch_.value());
    memory.srcAdv = advanced_;
}

void FindDocumentForm::setAdvanced(bool advanced) {
    advanced_ = advanced;
    message_.setText(advanced ? "Enter Search Criteria or Click on 'Simple'"
                              : "Enter Doc. Originator & Number or Click on 'Advanced'");
    // The list's type is spelled out because the pointers are to different control classes, from
    // which the loop could not deduce a single element type.
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{titleLabel_, &drgNoMatch_, &drgTitle_, &titleMatch_,
                                                &searchFirst_, &searchCurrent_, &simpleButton_})
        control->setVisible(advanced);
    find_.setVisible(!advanced);
    advancedButton_.setVisible(!advanced);
    fitContent();
}

void FindDocumentForm::pickDocument() {
    session_.task.madeBy = upper(madeBy_.text());
    table::RowNumber lastShown = 0;
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    if (const std::optional<std::string> picked =
            documents::pickDocument(session_, session_.task.madeBy, clientDrg_.text(), lastShown))
        clientDrg_.setText(*picked);
    // The cursor follows the list even after Quit, so a search from the current document starts at
    // the row last shown there. 0 means the list never appeared.
    if (lastShown != 0)
        row_.goTo(lastShown);
}

void FindDocumentForm::find() {
    const table::RowNumber remembered = row_.rowNumber();
    // The lookup moves a copy of the cursor, and row_ is sent back to its remembered row
    // afterwards, so a find is carried by result_ alone.
    table::Cursor found = row_;
    if (findByNumber(found, madeBy_.text(), clientDrg_.text()))
        result_ = found.rowNumber();
    else
        desktop().tell(notFound, "Error");
    if (remembered != 0)
        row_.goTo(remembered);
    // The form closes even when nothing was found; result_ then still holds the row the form was
    // started with.
    close();
}

void FindDocumentForm::search(bool fromFirst) {
    const DocumentCriteria criteria{madeBy_.text(), clientDrg_.text(),
                                    static_cast<Match>(drgNoMatch_.value()), drgTitle_.text(),
                                    static_cast<Match>(titleMatch_.value())};
    const Progress shown = progress();
    // Both searches work on row_ itself. Unlike find(), a miss leaves the form open, so the user
    // can change the criteria and search again.
    if (fromFirst ? searchFromFirst(row_, criteria, shown) : searchFromCurrent(row_, criteria, shown)) {
        result_ = row_.rowNumber();
        close();
        return;
    }
    desktop().tell(notFound, "Error");
}

table::RowNumber findDocumentRow(Session& session, table::RowNumber current) {
    FindDocumentForm form(session, current);
    form.run();
    return form.result();
}

} // namespace korlith::documents
