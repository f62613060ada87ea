/*
 * Loads a layout by reading its statements and building from them a Design that copies of the
 * Layout share.
 */
#include "platform/report/layout.h"

#include "platform/base/text.h"
#include "platform/report/format/design.h"

namespace korlith::report {

Layout Layout::load(const os::FileSystem& files, std::string_view path, std::string_view fragmentFolder) {
    // "a\Bill.LAYOUT" and "a\Bill" both give the name "Bill" and the file "a\Bill.layout".
    if (lower(path).ends_with(layoutExtension))
        path.remove_suffix(std::string_view(layoutExtension).size());
    const std::string name(path.substr(path.find_last_of("\\/") + 1));
    const std::string file = std::string(path) + layoutExtension;
    return Layout(
        std::make_shared<Design>(readDesign(name, readStatements(files, name, file, fragmentFolder))));
}

const std::string& Layout::name() const {
    return design_->name;
}

} // namespace korlith::report
