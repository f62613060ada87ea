#include "core/grid_widths.h"

#include "core/configuration.h"
#include "platform/base/text.h"

namespace korlith {

forms::WidthStore gridWidths(const Session& session) {
    const RememberedSettings settings(session);
    return {[settings](const std::string& key) {
                return static_cast<int>(leadingNumber(settings.read(key, "")));
            },
            [settings](const std::string& key, int width) { settings.save(key, padLeft(width, 10)); }};
}

} // namespace korlith
