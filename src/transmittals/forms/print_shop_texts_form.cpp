/*
 * Edits the two project texts that stand above and below the list of documents in a print-shop
 * request. Each box stores its text when it is left, and quitting stores both again before the
 * form closes, so there is no Save button and no way to discard a change.
 */
#include "transmittals/forms/print_shop_texts_form.h"

#include "transmittals/mail_settings.h"

namespace korlith::transmittals {

PrintShopTextsForm::PrintShopTextsForm(Session& session)
    : Form(session.desktop, "COPYSHOP", "Print Shop Request Details"), session_(session),
      top_(editBox("Comment", 80, 7)), bottom_(editBox("Notes", 80, 7)) {
    // Each handler stores its own text only, so leaving one box does not touch the other text.
    top_.onLeave([this] { setPrintShopTop(session_, top_.text()); });
    bottom_.onLeave([this] { setPrintShopBottom(session_, bottom_.text()); });
    // What was typed last is kept also when the form is left without leaving the box.
    forms::Button& quit = quitButton([this] {
        setPrintShopTop(session_, top_.text());
        setPrintShopBottom(session_, bottom_.text());
        close();
    });
    setContent(forms::column({
        forms::heading("Print Shop Request Details"),
        forms::above("Comment used in &top section of Print Shop Request (before the list of documents to be "
                     "copied):",
                     top_),
        forms::above("Comment used in &bottom section of Print Shop Request (after list of documents to be "
                     "copied):",
                     bottom_),
        forms::row({forms::stretch(), quit}),
    }));
    // The texts are read once, on opening; from then on the boxes hold the current state.
    const PrintShopTexts texts = printShopTexts(session);
    top_.setText(texts.top);
    bottom_.setText(texts.bottom);
    top_.focus();
}

} // namespace korlith::transmittals
