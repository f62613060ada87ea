#pragma once

#include "database/database.h"
#include "platform/table/engine.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A current project database with companies, the code lists, documents and their revisions, and ways to
/// put stored transmittals with their lines in it.
class TransmittalRows {
protected:
    explicit TransmittalRows(table::Engine& engine);

    /// A revision received on that date; answers its receipt number.
    std::string receive(std::string_view clientDrg, std::string_view revNo, Date received) const;
    struct Line {
        std::string drgNo;
        std::string drgRese = "FC";
        int fsCopies = 1;
    };
    /// A stored transmittal of serial `issuRef` to `nameRef`, with its lines.
    void transmittal(int issuRef, std::string_view nameRef, std::string_view drgRese,
                     const std::vector<Line>& lines) const;
    /// The register of three: 1 to ARCH for FC of E-100 A and E-200 1 (its line FI), 2 to QS for FC of E-100
    /// A, and 3 to ARCH for TN of E-100 B (its line FC, -1 copies).
    void storeThreeTransmittals() const;

    /// The transmittal's row, in order POPTR, or off the rows.
    table::Cursor stored(int issuRef) const;
    /// Each stored line of the serial as "DRGNO:field=value", the receipt number trimmed.
    std::vector<std::string> lines(int issuRef, const table::Field& field) const;
    /// Deletes the transmittal's row as another workstation would, through its own engine.
    void deleteElsewhere(const table::Order& order, std::string_view key, const table::Table& table) const;

    const std::string folder = "C:\\PROJECTS\\P1\\";
    table::Engine& engine_;
    std::optional<Database> db;
    /// The receipt numbers of E-100 rev A, E-100 rev B and E-200 rev 1.
    std::string e100a, e100b, e200;
};

} // namespace korlith::test
