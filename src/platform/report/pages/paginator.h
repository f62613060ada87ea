#pragma once

#include "platform/report/pages/composer.h"
#include "platform/report/pages/walk.h"

namespace korlith::report {

/// How many pages a report has, or has been found to have so far.
struct PageCount {
    int pages = 0;
    bool isFinal = false;
};

/// The start of a page, from which it makes that page and those after it. A copy goes on by itself.
class Paginator {
public:
    Paginator(const Design& design, Composer& composer, Walk walk);

    bool finished() const { return walk_.finished(); }
    /// The number of the page that comes next, from 1.
    int pageNumber() const { return page_; }
    /// Where pages break does not depend on `count`.
    Drawing nextPage(PageCount count = {});

private:
    /// The part of a page between its header and its footer, while it is being filled.
    struct Body {
        Drawing drawing;
        double room;
        bool hasHeadings = false;
        bool hasRows = false;

        bool empty() const { return drawing.height == 0; }
    };

    Drawing labelSheet(const LabelSheet& labels);
    Drawing reportPage(PageCount count);
    Drawing pageBands(const Bands& bands, PageCount count);
    /// False when the page is full.
    bool placeStep(Body& body);
    bool startsPage(const Walk::Step& step) const;
    Drawing composeStep(const Walk::Step& step);
    Drawing headings(const Walk::Step& step, double room);

    const Design* design_;
    Composer* composer_;
    Walk walk_;
    int page_ = 1;
    /// How much of the current step earlier pages have taken.
    double taken_ = 0;
    /// Kept while a step runs over several pages, so that it comes out the same on each.
    bool firstOnPage_ = true;
};

} // namespace korlith::report
