/*
 * Gives a grid two functions over the remembered settings, one to read a column width and one to
 * save it.
 */
#include "core/grid_widths.h"

#include "platform/base/text.h"

namespace korlith {

forms::WidthStore gridWidths(const Session& session) {
    return gridWidths(RememberedSettings(session));
}

forms::WidthStore gridWidths(const RememberedSettings& settings) {
    // Captured by value, since gridWidths(session) passes a temporary.
    return {[settings](const std::string& key) {
                return static_cast<int>(leadingNumber(settings.read(key, "")));
            },
            [settings](const std::string& key, int width) { settings.save(key, padLeft(width, 10)); }};
}

} // namespace korlith
