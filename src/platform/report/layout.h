#pragma once

#include "platform/os/file_system.h"

#include <memory>

namespace korlith::report {

struct Design;

/// What the file names of layouts end in.
inline constexpr char layoutExtension[] = ".layout";

/// A layout file, read and found sound; cheap to copy. The format is described in docs/layouts.md.
class Layout {
public:
    /// `path` may leave out the extension. `use` finds its fragments in `fragmentFolder` and nowhere else.
    /// A missing or faulty file is a Refusal that names the layout and the line.
    static Layout load(const os::FileSystem& files, std::string_view path, std::string_view fragmentFolder);

    /// The file's name, without folder or extension.
    const std::string& name() const;
    const Design& design() const { return *design_; }

private:
    explicit Layout(std::shared_ptr<const Design> design) : design_(std::move(design)) {}

    std::shared_ptr<const Design> design_;
};

} // namespace korlith::report
