#pragma once

#include "issue_project.h"

namespace korlith::test {

/// A pick list of three documents, A-1 and A-3 ticked and A-2 not, and the recipients ENG (one full-size
/// copy by default) and QS (two reduced copies) added for the reasons FC and FI; MEP (two and one) and OLD
/// (finished) receive nothing yet. The installation's layouts are in place.
class RecipientProject : public IssueProject {
protected:
    RecipientProject();

    /// A cursor on the recipient's pending transmittal, or off the rows.
    table::Cursor recipient(std::string_view nameRef) const;
    /// Each pending line of the recipient as "CLIENTDRG DRGRESE BATCH ISSUDATE".
    std::vector<std::string> linesOf(std::string_view nameRef) const;

    const DocumentKey a1{"ARCH", "A-1"}, a2{"ARCH", "A-2"}, a3{"ARCH", "A-3"};
    const Date issued{2026, 3, 20};
};

} // namespace korlith::test
