#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::test {

/// An open project whose transmittal 12 goes to STRUCT, the originator of two of its four lines, with our own
/// organisation, the print shop and the installation's layouts. Names and titles hold "<", "&" and "'".
class TransmittalTest : public testing::Test, public ProgramSession {
protected:
    TransmittalTest();

    struct Line {
        std::string madeBy, clientDrg, revNo, drgRese;
        int fsCopies;
        std::string fullSize;
        int sdCopies;
        std::string shotDown;
    };
    /// Adds an issue line of a revision that `receive` has registered.
    void addLine(std::string_view issuRef, std::string_view nameRef, Date issued, const Line& line) const;
    void addTransmittal(std::string_view issuRef, std::string_view nameRef, std::string_view mciNo,
                        Date issued, std::string_view comment = {}, std::string_view notes = {},
                        std::string_view lpoNo = {}) const;
    /// Registers a document and its one revision.
    void receiveMore(std::string_view madeBy, std::string_view clientDrg, std::string_view title,
                     std::string_view revNo, std::string_view drgRese, std::string_view drgRete) {
        receive(madeBy, clientDrg, title, revNo, drgRese, drgRete, {});
    }
    /// A file of tests/transmittals/expected.
    static std::string expected(const std::string& name);

    const std::string folder = "C:\\PROJECTS\\P1\\";
    const std::string webStore = "HTTP://store.example.com/TESSIVODATA/P1/Attachments/";
    /// The receipt number of each revision, by document number.
    std::map<std::string, std::string> drgNo;

private:
    void addCompany(std::string_view nameRef, std::string_view name, std::string_view desc,
                    std::vector<std::string> address, std::string_view email = {},
                    bool inclDist = false) const;
    void addCode(CodeList list, std::string_view code, std::string_view descrip,
                 std::string_view mappedTo = {}, bool flag = false) const;
    void receive(std::string_view madeBy, std::string_view clientDrg, std::string_view title,
                 std::string_view revNo, std::string_view drgRese, std::string_view drgRete,
                 std::string_view fileName);
};

} // namespace korlith::test
