#pragma once

#include "core/session.h"

// The register's own screens that its forms open. One that is left empty is not part of the program yet:
// the button that would open it is disabled. Each is filled in documentScreens().

namespace korlith::documents {

struct DocumentScreens {
    /// DOCUEDIT: edits the document in `task.madeBy` and `task.clientDrg`, or every picked one when both
    /// are empty.
    std::function<void(Session&)> editDocuments;
    /// DOCUCOMM: the comments of the document in `task.madeBy` and `task.clientDrg`.
    std::function<void(Session&)> comments;
    /// FINDDOCS: given the current POPIN row number, answers the row number found, 0 for none.
    std::function<table::RowNumber(Session&, table::RowNumber)> findDocument;
    /// DOCUMENT: the originator's documents, starting at `clientDrg`; answers the number picked.
    std::function<std::optional<std::string>(Session&, std::string_view madeBy, std::string_view clientDrg)>
        pickDocument;
    /// DOCATTADD: a file for the revision with that receipt number.
    std::function<void(Session&, std::string_view drgNo)> attachFile;
    /// Opens the file of the revision with that receipt number, attaching one first when it has none.
    std::function<void(Session&, std::string_view drgNo)> viewFile;
    /// REVNDIST: the distribution of the revision with that receipt number.
    std::function<void(Session&, std::string_view drgNo)> reviewDistribution;
    /// SAVELIST, once the issue screens have registered it: writes the picked documents to a file.
    std::function<void(Session&)> savePicked;
};

DocumentScreens documentScreens();

} // namespace korlith::documents
