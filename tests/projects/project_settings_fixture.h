#pragma once

#include "support/program_session.h"

#include <gmock/gmock.h>

namespace korlith::projects {

/// The bytes of a small bitmap file, of one colour.
std::string bitmapBytes(int width = 8, int height = 4);
/// The bytes of a PNG file, which is a picture but no bitmap.
std::string pngBytes();

/// A workstation whose list knows the open project P1 in C:\DATA\P1\, which has its header.
class ProjectSettingsTest : public testing::Test, public test::ProgramSession {
protected:
    static constexpr char folder[] = "C:\\DATA\\P1\\";

    ProjectSettingsTest();

    void addCompany(std::string_view nameRef, std::string_view name, bool deleted = false);
    /// A row of the workstation's list.
    void addListRow(std::string_view description, std::string_view path);
    /// "DESC|PATH" of each row of the workstation's list, in stored order.
    std::vector<std::string> listed();
    /// The number in each header row of the project.
    std::vector<std::string> headerNumbers();
};

} // namespace korlith::projects
