#pragma once

#include "platform/table/row.h"

// The eight tables of a project as the current structure version has them. Rows find a field by its name,
// so these constants serve the work tables too. An "escaped" memo is written with encodeText().

namespace korlith {

/// Document Inventory: one row per document.
namespace POPIN {
/// The originator's company reference.
inline constexpr table::TextField MADEBY{"MADEBY", 8};
/// The document number, unique within its originator.
inline constexpr table::TextField CLIENTDRG{"CLIENTDRG", 30};
inline constexpr table::TextField DRGTITLE{"DRGTITLE", 100};
/// Escaped.
inline constexpr table::MemoField COMMENTS{"COMMENTS"};
inline constexpr table::LogicalField ISSUED{"ISSUED"};
/// The size code.
inline constexpr table::TextField DRGSIZE{"DRGSIZE", 2};
inline constexpr table::LogicalField FLAG{"FLAG"};

inline constexpr table::Order POPIN1{"POPIN1", "MADEBY+CLIENTDRG"};
inline constexpr table::Order POPIN2{"POPIN2", "DRGTITLE+MADEBY+CLIENTDRG"};
/// By the reason of the latest revision, which is why revisions are written only through revisions.h.
inline constexpr table::Order POPIN3{"POPIN3", "GETLRESEBYDRGNO(MADEBY,CLIENTDRG)+MADEBY+CLIENTDRG"};

const table::Structure& structure();
} // namespace POPIN

/// Incoming Document Versions: one row per revision received. Written only through revisions.h.
namespace POPIV {
using POPIN::CLIENTDRG;
using POPIN::MADEBY;
/// The revision code; "--" for a document received without one.
inline constexpr table::TextField REVNO{"REVNO", 3};
/// The date received.
inline constexpr table::DateField DATERECD{"DATERECD"};
/// The receipt number, the row's key.
inline constexpr table::TextField DRGNO{"DRGNO", 8};
/// The sender's number of the transmittal that it came with.
inline constexpr table::TextField TRANSNO{"TRANSNO", 15};
/// The return status code.
inline constexpr table::TextField DRGRETE{"DRGRETE", 2};
inline constexpr table::DateField RETEDATE{"RETEDATE"};
/// The reason for issue.
inline constexpr table::TextField DRGRESE{"DRGRESE", 2};
/// False while the revision awaits issue.
inline constexpr table::LogicalField ISSUED{"ISSUED"};
/// The attached file.
inline constexpr table::TextField FILENAME{"FILENAME", 254};

inline constexpr table::Order POPIV1{"POPIV1", "MADEBY+CLIENTDRG+DTOS(DATERECD)+REVNO"};
inline constexpr table::Order POPIV2{"POPIV2", "DRGNO"};
/// The revisions awaiting issue have the key "N".
inline constexpr table::Order POPIV3{"POPIV3", R"(IIF(ISSUED,"Y","N"))"};
inline constexpr table::Order POPIV4{"POPIV4", "MADEBY+CLIENTDRG+REVNO"};
/// The last row of a document is its latest revision.
inline constexpr table::Order POPIV5{"POPIV5", "MADEBY+CLIENTDRG+DTOS(DATERECD)+DRGNO+REVNO"};

const table::Structure& structure();
} // namespace POPIV

/// Document Issues: one row per revision sent to one recipient on one transmittal.
namespace POPIS {
using POPIV::CLIENTDRG;
using POPIV::DRGNO;
using POPIV::DRGRESE;
using POPIV::DRGRETE;
using POPIV::MADEBY;
using POPIV::RETEDATE;
using POPIV::REVNO;
/// The transmittal's serial number.
inline constexpr table::TextField ISSUREF{"ISSUREF", 8};
/// The recipient's company reference.
inline constexpr table::TextField NAMEREF{"NAMEREF", 8};
inline constexpr table::DateField ISSUDATE{"ISSUDATE"};
/// The transmittal's number among those of its recipient.
inline constexpr table::TextField MCINO{"MCINO", 8};
/// Full-size copies; negative when the original is sent.
inline constexpr table::NumberField FSCOPIES{"FSCOPIES", 4};
inline constexpr table::TextField FULLSIZE{"FULLSIZE", 2};
/// Reduced ("shot-down") copies.
inline constexpr table::NumberField SDCOPIES{"SDCOPIES", 4};
/// The size of the reduced copies.
inline constexpr table::TextField SHOTDOWN{"SHOTDOWN", 2};
/// In the work tables of an issue, the picked mark.
inline constexpr table::LogicalField FLAG{"FLAG"};
inline constexpr table::TextField BATCH{"BATCH", 1};

inline constexpr table::Order POPIS{"POPIS", "DRGNO"};
inline constexpr table::Order POPIS1{"POPIS1", "ISSUREF+DRGNO+NAMEREF"};
inline constexpr table::Order POPIS2{"POPIS2", "ISSUREF+MADEBY+CLIENTDRG+REVNO"};
inline constexpr table::Order POPIS3{"POPIS3", "MADEBY+CLIENTDRG+DTOS(ISSUDATE)+REVNO+DRGRESE+NAMEREF"};
inline constexpr table::Order POPIS4{"POPIS4", "NAMEREF+DTOS(ISSUDATE)+MCINO"};
inline constexpr table::Order POPIS5{"POPIS5", "MADEBY+CLIENTDRG+REVNO+NAMEREF"};

const table::Structure& structure();
} // namespace POPIS

/// Company General Details: one row per company or individual.
namespace POPNM {
/// The company reference, the row's key.
inline constexpr table::TextField NAMEREF{"NAMEREF", 8};
inline constexpr table::TextField NAME{"NAME", 50};
/// The description, or full name.
inline constexpr table::TextField DESC{"DESC", 50};
inline constexpr table::TextField ADDRESS1{"ADDRESS1", 50};
inline constexpr table::TextField ADDRESS2{"ADDRESS2", 50};
inline constexpr table::TextField ADDRESS3{"ADDRESS3", 50};
inline constexpr table::TextField ADDRESS4{"ADDRESS4", 50};
inline constexpr table::TextField ADDRESS5{"ADDRESS5", 50};
inline constexpr table::TextField POSTCODE{"POSTCODE", 8};
inline constexpr table::TextField CONTACT{"CONTACT", 30};
/// The contact's position.
inline constexpr table::TextField CONTPOS{"CONTPOS", 30};
/// The telephone number.
inline constexpr table::TextField TFNO{"TFNO", 20};
inline constexpr table::TextField TFNO2{"TFNO2", 20};
inline constexpr table::TextField MOBNO{"MOBNO", 20};
inline constexpr table::TextField MOBNO2{"MOBNO2", 20};
inline constexpr table::TextField FAXNO{"FAXNO", 20};
inline constexpr table::TextField EMAIL{"EMAIL", 50};
/// Default full-size copies; -1 sends the original where possible.
inline constexpr table::NumberField FSCOPIES{"FSCOPIES", 2};
/// Default reduced copies.
inline constexpr table::NumberField SDCOPIES{"SDCOPIES", 2};
inline constexpr table::TextField LASTUSED{"LASTUSED", 10};
/// Print the distribution on transmittals to this company.
inline constexpr table::LogicalField INCLDIST{"INCLDIST"};
/// Escaped.
inline constexpr table::MemoField COMMENTS{"COMMENTS"};
/// Leave the company off the document issue sheet.
inline constexpr table::LogicalField HIDEONMTX{"HIDEONMTX"};
/// The company receives nothing more.
inline constexpr table::LogicalField FINISHED{"FINISHED"};
/// What the transmittal import puts before this originator's document numbers.
inline constexpr table::TextField PREFIX{"PREFIX", 30};
/// The reference that another installation uses for this company.
inline constexpr table::TextField AKA{"AKA", 8};

inline constexpr table::Order POPNM{"POPNM", "NAMEREF"};
inline constexpr table::Order POPNM2{"POPNM2", "AKA+NAMEREF"};

const table::Structure& structure();
} // namespace POPNM

/// Project General Details: the one header row.
namespace POPPJ {
inline constexpr table::TextField PROJECTNO{"PROJECTNO", 10};
inline constexpr table::TextField PROJTITLE{"PROJTITLE", 80};
inline constexpr table::PictureField LOGO{"LOGO"};
inline constexpr table::LogicalField FLAG{"FLAG"};

inline constexpr table::Order POPPJ{"POPPJ", "PROJECTNO"};

const table::Structure& structure();
} // namespace POPPJ

/// System Codes: the code lists and the project's settings rows.
namespace POPPM {
/// The list that the row belongs to: a letter for a code list, a digit for settings.
inline constexpr table::TextField DESIGNATOR{"DESIGNATOR", 1};
inline constexpr table::TextField CODE{"CODE", 2};
/// For a size, its reduced size; for a reason, "IN" when lines take the reason they were received with.
inline constexpr table::TextField MAPPEDTO{"MAPPEDTO", 2};
/// The description; in a settings row, a value as text.
inline constexpr table::TextField DESCRIP{"DESCRIP", 30};
inline constexpr table::LogicalField DEFAULT{"DEFAULT"};
/// This and NOTES are escaped in the code lists and the print-shop texts, and plain in other settings.
inline constexpr table::MemoField COMMENT{"COMMENT"};
inline constexpr table::MemoField NOTES{"NOTES"};
/// For a reason or a size, "Blind": no paper copies are made.
inline constexpr table::LogicalField FLAG{"FLAG"};

inline constexpr table::Order POPPM{"POPPM", "DESIGNATOR+CODE"};

const table::Structure& structure();
} // namespace POPPM

/// Document Transmittals: one row per transmittal note, that is one recipient of one issue run.
namespace POPTR {
using POPIS::BATCH;
using POPIS::DRGRESE;
using POPIS::ISSUDATE;
using POPIS::ISSUREF;
using POPIS::MCINO;
using POPIS::NAMEREF;
/// Escaped; printed above the lines.
inline constexpr table::MemoField COMMENT{"COMMENT"};
/// The number of the print-shop request that covers it; blanks when there is none.
inline constexpr table::TextField LPONO{"LPONO", 8};
/// Escaped; printed below the lines.
inline constexpr table::MemoField NOTES{"NOTES"};

inline constexpr table::Order POPTR{"POPTR", "ISSUREF"};
inline constexpr table::Order POPTR1{"POPTR1", "NAMEREF+DTOS(ISSUDATE)+ISSUREF"};
inline constexpr table::Order POPTR2{"POPTR2", "NAMEREF+DTOS(ISSUDATE)+MCINO"};
inline constexpr table::Order POPTR3{"POPTR3", "NAMEREF+MCINO"};
inline constexpr table::Order POPTR4{"POPTR4", "LPONO+ISSUREF"};

const table::Structure& structure();
} // namespace POPTR

/// Purchase Orders: one row per print-shop request.
namespace POPLO {
using POPTR::ISSUDATE;
using POPTR::LPONO;
/// The user's unique reference for the request.
inline constexpr table::TextField LPOREF{"LPOREF", 30};
inline constexpr table::LogicalField FLAG{"FLAG"};

inline constexpr table::Order POPLO1{"POPLO1", "LPONO"};
inline constexpr table::Order POPLO2{"POPLO2", "LPOREF"};

const table::Structure& structure();
} // namespace POPLO

} // namespace korlith
