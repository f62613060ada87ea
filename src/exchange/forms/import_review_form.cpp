#include "exchange/forms/import_review_form.h"

namespace korlith::exchange {

ReviewForm::ReviewForm(Session& session)
    : Form(session.desktop, "IMPTDETAILS", "Importing Transmittal - Stage 4 of 4 : Review Documents"),
      session_(session), rows_(importTable(session).cursor(TMPIMPT::TMPIMPT)),
      grid_(add<forms::Grid>("Grid1", rows_)) {
    grid_.column(forms::Column("", TMPIMPT::FLAG).editable())
        .column(forms::Column("Originator", TMPIMPT::NEWMADEBY).editable().upperCase())
        .column(forms::Column("Document No.", TMPIMPT::NEWDRG).editable().upperCase().width(20))
        .column("Rev.", TMPIMPT::NEWREVNO)
        .column(forms::Column("Title", TMPIMPT::NEWTITLE).editable().upperCase().width(30))
        .column("Iss. Reason", TMPIMPT::NEWRESE)
        .column("Size", TMPIMPT::NEWSIZE)
        .column("Transmittal", TMPIMPT::NEWTRANS)
        .column(forms::Column("File Name", TMPIMPT::FILENAME).width(20))
        .column("Was Orig.", TMPIMPT::MADEBY)
        .column(forms::Column("Was Doc. No", TMPIMPT::CLIENTDRG).width(20))
        .column("Was Rev.", TMPIMPT::REVNO)
        .column(forms::Column("Was Title", TMPIMPT::DRGTITLE).width(30))
        .column("Was Size", TMPIMPT::DRGSIZE)
        .column("Was Transmittal", TMPIMPT::TRANSNO)
        .lines(14);
    forms::Button& complete = button("Complete", "&Complete Import", [this] { this->complete(); });
    complete.emphasised();
    setContent(forms::column({forms::heading("Importing Transmittal - Stage 4 of 4 : Review Documents"),
                              messageLine(), grid_,
                              forms::row({button("Back", "&Back",
                                                 [this] {
                                                     answer_ = StageAnswer::Back;
                                                     close();
                                                 }),
                                          complete, forms::stretch(), quitButton([this] {
                                              answer_ = StageAnswer::Quit;
                                              close();
                                          })})}));
    growWithScreen(95, 80);
}

void ReviewForm::comeIntoView() {
    grid_.focus();
}

void ReviewForm::complete() {
    if (const std::string clash = numbersMadeOne(session_); !clash.empty())
        throw Refusal(clash, "Problem", "Grid1");
    answer_ = StageAnswer::Continue;
    close();
}

} // namespace korlith::exchange
