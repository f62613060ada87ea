#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// A project with its own organisation, a print shop, two originators and two recipients, the reasons FC and
/// the Blind BL, and the sizes A1, A3 and the Blind XX, in a program session with the installation's layouts.
class PrintShopTest : public testing::Test, public ProgramSession {
protected:
    PrintShopTest();

    /// One copy line of a transmittal: `serial` to `nameRef`, and the transmittal when it has none yet.
    struct Line {
        std::string serial, nameRef, madeBy, clientDrg, revNo;
        int fsCopies = 0;
        std::string fullSize;
        int sdCopies = 0;
        std::string shotDown;
        std::string drgRese = "FC";
    };
    void addLine(const Line& line) const;
    /// Stores a request covering the serials, as another workstation would; answers its number.
    std::string storeByHand(std::string_view lpoRef, const std::vector<std::string>& serials,
                            Date issuDate = Date(2025, 4, 1)) const;

    /// The totals TMPIS3 in their order, a row as "MADEBY|CLIENTDRG|REVNO|size|copies", a total row as
    /// "total|size|copies".
    std::vector<std::string> totals() const;
    /// The request number of each transmittal, as "serial:number", in serial order.
    std::vector<std::string> links() const;

    const std::string folder = "C:\\PROJECTS\\AB12\\";
};

} // namespace korlith::test
