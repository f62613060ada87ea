#pragma once

#include "core/session.h"
#include "platform/batch/processor.h"

// The system never packs or unpacks an archive itself: it writes a batch file that calls the zip tool and
// runs it through the batch processor, which starts the tool with an argument list and never through a shell.

namespace korlith::maintenance {

/// The zip tool as the installation names it: its folder followed directly by its file name.
std::string zipTool(const Installation& installation);

/// The file name stem of the project's archives: the number without trailing blanks, with every character
/// that could make it a path, a pattern or a broken quote ("\ / : * ? " < > |" and control characters) turned
/// into "_", so that a stored number only ever names one file in one folder.
std::string archiveStem(std::string_view project);

/// `"<tool>" -a "<archive>" "<folder>"`: adds the folder, with its subfolders, to the archive.
std::string zipAddLine(const Installation& installation, std::string_view archive, std::string_view folder);
/// `"<tool>" -e -p "<archive>" "<folder>"`: extracts the archive, with its folders, into the folder.
std::string zipExtractLine(const Installation& installation, std::string_view archive,
                           std::string_view folder);

/// Writes a generated batch file whole: lines parted by CR LF, the last without a line end.
void writeBatchFile(const os::FileSystem& files, std::string_view path,
                    const std::vector<std::string>& lines);

/// Runs a batch file and answers whether every line succeeded, the tool's exit status included.
bool runBatch(const os::FileSystem& files, std::string_view path, batch::Console& console);

} // namespace korlith::maintenance
