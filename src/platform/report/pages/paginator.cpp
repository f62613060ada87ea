/*
 * Fills pages one after another from the steps of a walk. nextPage() makes either a sheet of
 * labels or a report page, whose header and footer are composed first to learn the room left
 * between them. placeStep() then takes steps until one has to wait or is cut, and the walk and
 * taken_ carry that position over to the next page. Pages therefore come only in order.
 */
#include "platform/report/pages/paginator.h"

#include <algorithm>

namespace korlith::report {
namespace {

using StepKind = Walk::Step::Kind;

/// Less than this is not worth starting a long text in.
constexpr double leastUsefulRoom = 20;
constexpr double tolerance = 1e-6;
constexpr size_t mostMarksOnPage = 100'000;

bool belongsToTable(const Walk::Step& step) {
    return step.kind != StepKind::Title && step.kind != StepKind::Summary;
}

} // namespace

Paginator::Paginator(const Design& design, Composer& composer, Walk walk)
    : design_(&design), composer_(&composer), walk_(std::move(walk)) {
    composer.chooseColumns(walk_.moment(page_));
}

Drawing Paginator::nextPage(PageCount count) {
    Drawing page = design_->labels ? labelSheet(*design_->labels) : reportPage(count);
    ++page_;
    return page;
}

Drawing Paginator::labelSheet(const LabelSheet& labels) {
    Drawing page;
    for (int position = 0; !walk_.finished(); walk_.advance()) {
        // Other steps are passed over before the sheet is tested for being full, so those after
        // the last row do not call for one more, empty sheet.
        if (walk_.step().kind != StepKind::Row)
            continue;
        if (position == labels.across * labels.down)
            break;
        Drawing label = composer_->compose(design_->details, walk_.moment(page_));
        label.squeezeInto(labels.height);
        // Labels run down each column first: with 8 down, position 10 is column 1, row 2.
        const int column = position / labels.down;
        const int row = position % labels.down;
        page.place(std::move(label), design_->paper.left + column * (labels.width + labels.gapAcross),
                   design_->paper.top + row * (labels.height + labels.gapDown));
        if (page.marks.size() > mostMarksOnPage)
            design_->details.front().place.fault("This is too much to print on one page");
        ++position;
    }
    return page;
}

Drawing Paginator::reportPage(PageCount count) {
    const Paper& paper = design_->paper;
    Drawing header = pageBands(design_->pageHeaders, count);
    Drawing footer = pageBands(design_->pageFooters, count);
    Body body{.room = paper.innerHeight() - header.height - footer.height};
    if (body.room < leastUsefulRoom) {
        const Bands& taller = header.height > footer.height ? design_->pageHeaders : design_->pageFooters;
        taller.front().place.fault("The page header and footer leave no room on the page");
    }
    while (!walk_.finished() && placeStep(body)) {
        if (body.drawing.marks.size() > mostMarksOnPage)
            Place{design_->name, "", 1}.fault("This is too much to print on one page");
    }

    const double footerTop = paper.height - paper.bottom - footer.height;
    header.append(std::move(body.drawing));
    Drawing page;
    page.place(std::move(header), paper.left, paper.top);
    page.place(std::move(footer), paper.left, footerTop);
    return page;
}

/// The bands get the room that they would need on a last page, whatever the count turns out to be.
Drawing Paginator::pageBands(const Bands& bands, PageCount count) {
    Moment moment = walk_.moment(page_);
    moment.pages = page_;
    const double room = composer_->compose(bands, moment).height;

    moment.pages = std::max(count.pages, page_);
    moment.stillCounting = !count.isFinal;
    Drawing drawing = composer_->compose(bands, moment);
    drawing.squeezeInto(room);
    // squeezeInto() only ever lowers the height. Setting it also pads a shorter drawing, so the
    // body gets the same room for any count.
    drawing.height = room;
    return drawing;
}

bool Paginator::placeStep(Body& body) {
    const Walk::Step step = walk_.step();
    if (taken_ == 0) {
        if (startsPage(step) && !body.empty())
            return false;
        // A step that was put off whole still has taken_ at 0, so this is settled afresh on the
        // page that takes it.
        firstOnPage_ = !body.hasRows;
    }
    Drawing content = composeStep(step);
    if (content.height == 0) {
        taken_ = 0;
        walk_.advance();
        return true;
    }

    // Not added to the body yet, so that headings are not left alone at the foot when the step
    // waits for the next page.
    const Drawing lead = belongsToTable(step) && !body.hasHeadings ? headings(step, body.room) : Drawing();
    const double room = body.room - body.drawing.height - lead.height;
    const bool fits = taken_ == 0 && content.height <= room + tolerance;
    // With a body of 200 and 80 left, content of 90 waits for the next page, as it is not above
    // 100, while content of 110 is cut. An empty body takes the step in either case, or paging
    // would never get on.
    const bool isWorthSplitting = content.height > body.room / 2 && room >= leastUsefulRoom;
    if (!fits && !isWorthSplitting && !body.empty())
        return false;

    body.drawing.append(lead);
    body.hasHeadings = body.hasHeadings || belongsToTable(step);
    body.hasRows = body.hasRows || step.kind == StepKind::Row;
    if (fits) {
        body.drawing.append(std::move(content));
    } else {
        Slice part = slice(content, taken_, room);
        body.drawing.append(std::move(part.drawing));
        taken_ = part.end;
        if (taken_ < content.height)
            return false;
    }
    taken_ = 0;
    walk_.advance();
    return true;
}

bool Paginator::startsPage(const Walk::Step& step) const {
    if (step.kind != StepKind::Row || walk_.onFirstRow())
        return false;
    // A row that opens a group also opens those inside it, so a page start asked for by any of
    // them counts.
    return std::ranges::any_of(std::span(design_->groups).subspan(step.index), &Group::startsPage);
}

Drawing Paginator::composeStep(const Walk::Step& step) {
    Moment moment = walk_.moment(page_);
    moment.firstOnPage = firstOnPage_;
    switch (step.kind) {
    case StepKind::Title: return composer_->compose({&design_->titles[step.index], 1}, moment);
    case StepKind::Summary: return composer_->compose({&design_->summaries[step.index], 1}, moment);
    case StepKind::Empty: return composer_->compose(design_->whenEmpty, moment);
    case StepKind::GroupFooter:
        // A footer takes the sums of its own group, where the other bands take those of the whole
        // report.
        return composer_->compose(design_->groups[step.index].footers, walk_.moment(page_, step.index));
    case StepKind::Row: break;
    }
    // The headers of newly opened groups and the row form one drawing, so a header moves to the
    // next page together with its first row. Of three groups, index 1 prints the headers of 1 and
    // 2.
    Drawing drawing;
    for (const Group& group : std::span(design_->groups).subspan(step.index))
        drawing.append(composer_->compose(group.headers, moment));
    drawing.append(composer_->compose(design_->details, moment));
    return drawing;
}

/// The column headings, and the headers of the groups that began on an earlier page.
Drawing Paginator::headings(const Walk::Step& step, double room) {
    Moment moment = walk_.moment(page_);
    Drawing drawing = composer_->compose(design_->columnHeaders, moment);
    drawing.squeezeInto(room / 2);

    // A footer at index 1 finds groups 0 and 1 open, a row at index 1 only group 0. A row that is
    // already partly printed has opened all its groups.
    size_t openGroups = step.kind == StepKind::GroupFooter ? step.index + 1 : step.index;
    if (step.kind == StepKind::Row && taken_ > 0)
        openGroups = design_->groups.size();
    moment.continued = true;
    for (const Group& group : std::span(design_->groups).first(openGroups)) {
        Drawing header = composer_->compose(group.headers, moment);
        // Headings take at most half the room, so that content can still go below them; a header
        // that does not fit is left out.
        if (drawing.height + header.height <= room / 2)
            drawing.append(std::move(header));
    }
    return drawing;
}

} // namespace korlith::report
