#pragma once

#include "core/session.h"

// The rules of the transmittal register, free of its screen. Every change is written to the transmittal and
// its lines at once; a transmittal that another workstation has deleted meanwhile is reported as such.

namespace korlith::transmittals {

/// The register's list orders, as `memories.tranOrder` numbers them.
enum class ListOrder { BySerial = 1, ByRecipient = 2 };
/// The find direction, as `memories.tranForL` numbers it.
enum class FindFrom { First = 1, Last = 2 };

/// POPTR for the serial order, POPTR1 (recipient, date, serial) for the other.
const table::Order& indexOrder(ListOrder order);

/// `INPICK2`: whether the picked transmittals, TMPPICK, hold the serial.
bool isPicked(const table::Table& picks, std::string_view issuRef);
/// Picks the transmittal, or unpicks it when it was picked; answers whether it is picked now.
bool togglePick(const table::Table& picks, std::string_view issuRef);
/// The picked serials, as stored, in serial order.
std::vector<std::string> pickedSerials(const table::Table& picks);
/// Unpicks those of `serials` that are picked; answers how many were.
int unpick(const table::Table& picks, const std::vector<std::string>& serials);

/// Moves `transmittals`, in the list's order, to the transmittal sought by the typed text: a serial, or a
/// recipient's first or last transmittal. When there is none it stays where it was and the answer is false.
bool findTransmittal(table::Cursor& transmittals, ListOrder order, FindFrom from, std::string_view typed);

/// The batch mark of the transmittal and of every one of its lines.
void setBatch(const Database& db, table::Cursor& transmittal, std::string_view batch);

/// The question asked when the transmittal's reason for issue is changed from `from` to `to`.
std::string cascadeQuestion(std::string_view from, std::string_view to);
/// Gives the transmittal the reason `drgRese`; with `cascade`, also the lines that carried its old reason.
void changeReason(const Database& db, table::Cursor& transmittal, std::string_view drgRese, bool cascade);

/// A recipient's transmittal number as typed, trimmed and zero-filled to its last six characters.
std::string mciNoFromTyped(std::string_view typed);
/// Gives the transmittal and every one of its lines that recipient's transmittal number.
void changeMciNo(const Database& db, table::Cursor& transmittal, std::string_view typed);

/// Stores the comment above the lines and the notes below them, as typed.
void saveNotes(table::Cursor& transmittal, std::string_view comment, std::string_view notes);

/// The question asked before a transmittal is deleted.
std::string deleteQuestion(const table::Record& transmittal);
/// Deletes the transmittal's lines, then the transmittal. The cursor moves on to the next transmittal, or to
/// the last when there is none. The revisions stay issued and a print-shop request stays as it was.
void deleteTransmittal(const Database& db, table::Cursor& transmittal);

/// Whether the transmittal has lines.
bool hasLines(const Database& db, std::string_view issuRef);
/// Turns down the printed, shown or mailed note of a transmittal without lines ("Unable to Print"). The
/// register and the e-mail add the advice to look at the details.
void checkHasLines(const Database& db, std::string_view issuRef, bool withAdvice);
/// Turns down the e-mail to a recipient without an address ("Problem"); answers the address as stored.
std::string checkEmailAddress(const Database& db, std::string_view nameRef);

/// The empty file in the program folder that marks a development workstation, where the recipient's
/// transmittal number can be changed.
inline constexpr char developmentMarker[] = "DEVELOP.KOR";
bool isDevelopmentWorkstation(const Session& session);

} // namespace korlith::transmittals
