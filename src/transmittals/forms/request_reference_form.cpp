/*
 * Asks for the reference of a new print-shop request, with session.task.lpoRef carrying the value
 * both ways. askRequestReference() puts a suggestion there and runs the dialog, whose constructor
 * turns it into the proposal shown. Accepting stores the reference typed, a confirmed quit empties
 * it, and askRequestReference() reads the outcome from the same place.
 */
#include "transmittals/forms/request_reference_form.h"

#include "platform/base/text.h"
#include "transmittals/print_shop_requests.h"

namespace korlith::transmittals {

namespace {

constexpr char box[] = "Reference";

} // namespace

RequestReferenceForm::RequestReferenceForm(Session& session)
    : Form(session.desktop, "LPOREF", "Print Shop Request Reference"), session_(session),
      requests_(session.db().poplo().cursor(POPLO::POPLO1)),
      reference_(textBox(box, 30).upperCase().selectOnEntry()), grid_(add<forms::Grid>("Grid1", requests_)) {
    // The earlier requests are shown for comparison only, so the grid is read-only.
    grid_.column(forms::Column("Reference Number", POPLO::LPOREF).stretch())
        .column(forms::Column("Date", POPLO::ISSUDATE))
        .lines(6)
        .setReadOnly(true);
    forms::Button& ok = button("Ok", "&Ok - Create the Request", [this] { accept(); }).emphasised();
    forms::Button& quit = quitButton([this] { this->quit(); });
    setContent(forms::column({
        forms::heading("Print Shop Request Reference"),
        forms::paragraph(
            "Enter a reference number for your print shop request - this is often an order number "
            "in a manual system, taken from a preprinted pad. "),
        forms::paragraph(
            "The number must be unique to your current project - to help, the most recent number "
            "has been incremented by one for you (if that was possible!)."),
        forms::paragraph(
            "Where this is the first request from the current project, you will find your current "
            "project number used as a prefix - and a number 1 appended to the end."),
        forms::row({forms::fields({{"Reference No.", reference_}}), forms::stretch()}),
        forms::above("Previous Requests", grid_),
        forms::row({forms::stretch(), ok, quit}),
    }));
    // The project number goes in as well, because a project's first request has no earlier
    // reference to count on from.
    reference_.setText(proposedReference(session.task.lpoRef, session.project.project));
    requests_.last();
}

void RequestReferenceForm::comeIntoView() {
    reference_.focus();
}

void RequestReferenceForm::accept() {
    // The text is padded to 30 characters before it is compared and stored: "A12" becomes those
    // three characters and 27 blanks.
    const std::string reference = padRight(reference_.text(), 30);
    if (referenceUsed(session_.db(), reference)) {
        desktop().tell("Sorry that reference has been used already.", "Problem");
        // The cursor changes to the order that is searched by reference, so the grid can show the
        // request already holding it. The grid keeps that order while the dialog stays open for
        // another try.
        requests_.setOrder(POPLO::POPLO2);
        requests_.seekExact(reference);
        grid_.refresh();
        reference_.focus();
        return;
    }
    session_.task.lpoRef = reference;
    close();
}

// Answering No keeps the dialog open with the reference as typed.
void RequestReferenceForm::quit() {
    if (!desktop().askYesNo("Abort Print Shop Request", "Are You Sure"))
        return;
    // An empty reference is how the caller learns of the abort; without this the suggestion would
    // still be there and count as accepted.
    session_.task.lpoRef.clear();
    close();
}

std::optional<std::string> askRequestReference(Session& session) {
    // This overwrites the reference of any request that was in hand before.
    session.task.lpoRef = suggestReference(session.db());
    RequestReferenceForm(session).run();
    // This catches both the abort and an accepted box of blanks, which accept() stores as 30
    // blanks. Clearing makes the two look the same to later readers of the task.
    if (isBlank(session.task.lpoRef)) {
        session.task.lpoRef.clear();
        return std::nullopt;
    }
    return session.task.lpoRef;
}

} // namespace korlith::transmittals
