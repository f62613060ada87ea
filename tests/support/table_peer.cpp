/*
 * Has dbfread print the chosen fields of a table file and returns that output line by line.
 */
#include "support/table_peer.h"

#include "platform/base/text.h"
#include "support/child_process.h"

namespace korlith::test {

std::vector<std::string> dbfreadRows(const os::FileSystem& files, std::string_view path,
                                     std::string_view fields) {
    // Strict decoding makes a byte that cp1252 does not define an error, where another mode could
    // replace it unseen.
    const std::string script = R"(
import sys
from dbfread import DBF
fields = sys.argv[2].split(",")
for row in DBF(sys.argv[1], encoding="cp1252", char_decode_errors="strict"):
    print("|".join(str(row[field]) for field in fields))
)";
    return splitLines(runPython(script, {files.hostPath(path), std::string(fields)}));
}

} // namespace korlith::test
