#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// An open project in C:\P1\ with the installation's layouts, an incoming folder and a temp folder, and
/// helpers that receive revisions and issue them.
class RegisterTest : public testing::Test, public ProgramSession {
protected:
    RegisterTest();

    /// Adds the document when it is new and a revision of it; answers the receipt number.
    std::string receive(std::string_view madeBy, std::string_view clientDrg, std::string_view revNo,
                        Date received = Date(2026, 3, 2));
    /// An issue line of the revision, and its transmittal.
    void issue(std::string_view drgNo, std::string_view issuRef, std::string_view nameRef, Date issued,
               std::string_view reason, int fsCopies, std::string_view fullSize, std::string_view mciNo);
    /// The revision's row as it is now.
    table::Cursor revision(std::string_view drgNo) const;
    std::string fileName(std::string_view drgNo) const;

    const std::string folder = "C:\\P1\\";
    const std::string incoming = "C:\\$INCOMING\\";
};

} // namespace korlith::test
