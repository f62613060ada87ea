/*
 * Turns an edit box into an unwrapped, fixed-pitch area of a given minimum size.
 */
#include "issue/forms/fixed_pitch.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

namespace korlith::issue {

forms::EditBox& inFixedPitch(forms::EditBox& box, int columns, int lines) {
    // The cast is unchecked: it holds only for a box whose widget is a `QPlainTextEdit`.
    auto& area = static_cast<QPlainTextEdit&>(*box.widget());
    area.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    area.setLineWrapMode(QPlainTextEdit::NoWrap);
    // Measured after the font is set, since the size depends on it; 24 and 12 pixels are added to
    // the text's own width and height.
    const QFontMetrics metrics = area.fontMetrics();
    area.setMinimumSize(metrics.horizontalAdvance(QString(columns, 'M')) + 24,
                        metrics.lineSpacing() * lines + 12);
    return box;
}

} // namespace korlith::issue
