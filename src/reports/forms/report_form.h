#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "reports/report_filters.h"

#include <map>

// One form class serves every report screen that has the filter frame. A ReportScreen says which of the
// frame's controls the screen has, its own few controls, and how it extracts and puts out its report; the
// form places them, gives them the frame's behaviour, and runs the steps that every report shares.

namespace korlith::reports {

/// Which of the frame's controls a screen has. The range boxes (`MadeBy`, `ClientDrg`, `Documents`,
/// `ToMadeby`, `ToClientDrg`, `ToDocuments`) and the output buttons are always there.
struct FrameParts {
    /// `DateRecd`, `ToDateRecd`: the "Received" range.
    bool received = false;
    /// `IssuDate`, `ToIssuDate`: the "Issued" range.
    bool issued = false;
    /// `DRGRESE`, "Reason for Issue (to us)".
    bool reasonIn = false;
    /// `DRGRESEOUT`, "Reason for Issue (from us)", with the status options `IssuOptn`.
    bool reasonOut = false;
    /// `DRGRETE`, "Document Status", beside the options.
    bool status = false;
    /// `DrgNumber`, `DRGTITLE` and `DrgComments` with their options `Number`, `Title` and `Comments`; the
    /// modes are the options chosen at the start.
    std::optional<Match> numberFilter, titleFilter, commentsFilter;
    /// A company magnifier `GetOriginator` beside `MadeBy`.
    bool originatorMagnifier = false;
};

/// A check box of the screen's own; `after` is a second label beside it.
struct OwnCheck {
    std::string name;
    std::string caption;
    std::string after;
    /// Ticked when the screen opens.
    std::function<bool(const Session&)> start = [](const Session&) { return true; };
};

/// A number box of the screen's own, on a line of its own below the check boxes, between two labels.
struct OwnNumber {
    std::string name;
    std::string caption;
    std::string after;
    int least = 0, most = 99;
    int start = 0;
    /// One of the screen's own check boxes, while ticked, disables the box and its labels; clearing it puts
    /// the focus in the box and greys its own caption. Empty for none.
    std::string disabledBy;
};

/// A company box at the top of the screen, such as the recipient of the report.
struct CompanyBox {
    std::string name;
    std::string caption;
    /// A company magnifier beside it, which F7 there presses.
    bool magnifier = false;
};

/// A picture button beside Preview and Print, which runs the report with its own output keyword.
struct OwnOutput {
    std::string name;
    forms::Icon icon;
    std::string tip;
    std::string keyword;
};

/// What a run of the report has to work with.
struct ReportRun {
    Session& session;
    ReportFilters filters;
    /// "PREVIEW", "PRINTER" or a keyword of the screen's own outputs.
    std::string keyword;
    /// The company box's value at its 8 characters; blanks when the screen has none.
    std::string company;
    /// The screen's own check boxes, by name.
    std::map<std::string, bool> checks;
    /// The screen's own number box, also while it is disabled; 0 when it has none.
    int number = 0;
    Progress progress;

    bool checked(const std::string& name) const { return checks.at(name); }
};

/// A report screen of the filter frame.
struct ReportScreen {
    /// The form's name, its caption and the heading on it.
    std::string name, caption, heading;
    std::optional<CompanyBox> company;
    FrameParts parts;
    /// The latest-revision check box, which stands below the "to us" reason.
    std::optional<OwnCheck> latest;
    /// Further check boxes, below the latest one.
    std::vector<OwnCheck> checks;
    std::optional<OwnNumber> number;
    std::vector<OwnOutput> outputs;
    /// Turns a run down, with a Refusal, when a filter that the report needs is missing.
    std::function<void(const ReportRun&)> require = [](const ReportRun&) {};
    /// Makes and fills the report's work tables and answers the number of rows of its main one, or nothing
    /// when the user stopped it. The tables are closed when it returns.
    std::function<std::optional<size_t>(ReportRun&)> extract;
    /// Puts the report out for the run's keyword; called only when rows were extracted, or always without
    /// `checkEmpty`.
    std::function<void(ReportRun&)> output;
    /// Says "No Records Extracted" in place of an empty report; cleared, the layout shows an empty one.
    bool checkEmpty = true;
};

/// The screen: the frame's controls that the ReportScreen names, in their places, and the frame's ways.
class ReportForm : public forms::Form {
public:
    ReportForm(Session& session, const ReportScreen& screen);

    /// Runs the report for an output keyword, as its buttons do.
    void printProcess(const std::string& keyword);

private:
    void comeIntoView() override;

    forms::Item rangeGrid();
    /// Opens the company register; disabled while the register is not built.
    forms::Button& companyMagnifier(std::string_view name, forms::Control& box);
    forms::Item textFilters();
    forms::Item reasons();
    forms::Item outputRow();

    void leaveMadeBy();
    void pickDocument(forms::ComboBox& madeBy, forms::TextBox& clientDrg);
    /// Enables the status options and the status box as the "from us" reason and the option allow.
    void showStatusOptions();
    /// Enables the number box while the check box that governs it is cleared.
    void showNumber();
    ReportFilters filters() const;

    Session& session_;
    const ReportScreen& screen_;
    forms::ComboBox* company_ = nullptr;
    forms::ComboBox& madeBy_;
    forms::TextBox& clientDrg_;
    forms::ComboBox& toMadeBy_;
    forms::TextBox& toClientDrg_;
    forms::DateBox *dateRecd_ = nullptr, *toDateRecd_ = nullptr, *issuDate_ = nullptr, *toIssuDate_ = nullptr;
    forms::ComboBox *drgRese_ = nullptr, *drgReseOut_ = nullptr, *drgRete_ = nullptr;
    forms::OptionGroup* issuOptn_ = nullptr;
    struct TextFilterControls {
        forms::TextBox* box = nullptr;
        forms::OptionGroup* mode = nullptr;
    };
    TextFilterControls number_, title_, comments_;
    forms::CheckBox* latest_ = nullptr;
    std::vector<forms::CheckBox*> checks_;
    forms::NumberBox* ownNumber_ = nullptr;
    forms::Label *numberCaption_ = nullptr, *numberAfter_ = nullptr;
    forms::MessageLine& message_;
};

} // namespace korlith::reports
