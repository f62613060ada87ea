#pragma once

#include "platform/base/text.h"
#include "platform/table/engine.h"
#include "support/failure_of.h"
#include "support/scratch_home.h"

#include <gmock/gmock.h>

// A table with a field of each type and a few orders, for the tests of the engine.

namespace korlith::table {

inline constexpr TextField CODE{"CODE", 8};
inline constexpr TextField TITLE{"TITLE", 100};
inline constexpr NumberField COPIES{"COPIES", 4};
inline constexpr DateField MADE{"MADE"};
inline constexpr LogicalField ISSUED{"ISSUED"};
inline constexpr MemoField NOTES{"NOTES"};

inline constexpr Order BYCODE{"BYCODE", "CODE"};
inline constexpr Order BYTITLE{"BYTITLE", "UPPER(TITLE)+CODE"};
inline constexpr Order BYSTATE{"BYSTATE", "IIF(ISSUED,\"Y\",\"N\")+DTOS(MADE)+STR(COPIES,4)+LEFT(CODE,2)"};
/// Keys of the greatest length, 240 bytes, so that a page holds only two of them.
inline constexpr Order LONGEST{"LONGEST", "CODE+TITLE+TITLE+LEFT(TITLE,32)"};

inline constexpr char partsPath[] = "C:\\PARTS.DBF";

inline Table createParts(Engine& engine, Sharing sharing = Sharing::Shared) {
    return engine.create(partsPath, Structure({CODE, TITLE, COPIES, MADE, ISSUED, NOTES}),
                         {BYCODE, BYTITLE, BYSTATE}, sharing);
}

inline RowNumber addPart(const Table& parts, std::string_view code, std::string_view notes = {}) {
    const std::string title = "Title of " + std::string(code);
    return parts.append(parts.blankRow().set(CODE, code).set(TITLE, title).set(NOTES, notes));
}

inline std::vector<std::string> codesOf(Rows rows) {
    std::vector<std::string> codes;
    for (const Cursor& row : rows)
        codes.push_back(row.trimmed(CODE));
    return codes;
}

using test::failureOf;

class TableTest : public testing::Test {
protected:
    test::ScratchHome home;
    Engine engine{home.files};
    /// Meets `engine` as another workstation would.
    Engine otherEngine{home.files, {.lockWait = std::chrono::milliseconds(50)}};
};

} // namespace korlith::table
