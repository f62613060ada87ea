/*
 * Converts a worksheet to the chosen format and writes it; a refusal by contentsOf comes before
 * the file is touched.
 */
#include "platform/sheet/worksheet.h"

#include "platform/sheet/excel2.h"
#include "platform/sheet/excel5.h"

namespace korlith::sheet {

void writeWorksheet(const os::FileSystem& files, const std::string& path, Format format,
                    const Worksheet& sheet) {
    const Contents contents = contentsOf(sheet);
    files.write(path, format == Format::Excel2 ? excel2File(contents) : excel5File(contents));
}

} // namespace korlith::sheet
