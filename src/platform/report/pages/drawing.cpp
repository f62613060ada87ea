/*
 * Moves, stacks, shrinks and cuts drawings, which are flat lists of marks, by rewriting the marks'
 * coordinates. A tall drawing is cut up by passing each slice's end as the start of the next.
 */
#include "platform/report/pages/drawing.h"

#include <algorithm>

namespace korlith::report {
namespace {

bool canBeCut(const Mark& mark) {
    return mark.kind == Mark::Kind::Fill || mark.kind == Mark::Kind::Line;
}

} // namespace

void Drawing::place(Drawing other, double x, double y) {
    for (Mark& mark : other.marks) {
        mark.x += x;
        mark.y += y;
        marks.push_back(std::move(mark));
    }
}

void Drawing::append(Drawing other) {
    const double top = height;
    height += other.height;
    place(std::move(other), 0, top);
}

void Drawing::squeezeInto(double room) {
    if (height <= room)
        return;
    const double scale = room / height;
    for (Mark& mark : marks)
        for (double* length : {&mark.x, &mark.y, &mark.width, &mark.height, &mark.font.points})
            *length *= scale;
    height = room;
}

Slice slice(const Drawing& whole, double start, double room) {
    // A text or picture that ends after `start` may begin before it, so the slice reaches back to
    // show it whole.
    double top = start;
    for (const Mark& mark : whole.marks)
        if (!canBeCut(mark) && mark.bottom() > start)
            top = std::min(top, mark.y);
    // Each slice gets on by at least half the room. In a drawing 300 high, with room 100 and start
    // 100, a picture from 30 to 170 gives end 150 and waits; from 150 the end is 200, and the 170
    // taken is squeezed into 100.
    const double end = std::max(top + room, start + room / 2);
    const bool isLast = end >= whole.height;

    Drawing part{.height = std::min(end, whole.height) - top};
    for (const Mark& mark : whole.marks) {
        if (mark.bottom() <= (canBeCut(mark) ? top : start))
            continue;
        if (!isLast && (canBeCut(mark) ? mark.y >= end : mark.bottom() > end))
            continue;
        Mark& kept = part.marks.emplace_back(mark);
        if (canBeCut(mark)) {
            kept.y = std::max(mark.y, top);
            kept.height = (isLast ? mark.bottom() : std::min(mark.bottom(), end)) - kept.y;
        }
        kept.y -= top;
    }
    part.squeezeInto(room);
    return {std::move(part), end};
}

} // namespace korlith::report
