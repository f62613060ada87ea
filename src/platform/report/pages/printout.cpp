/*
 * Makes any page of a report on demand, while a second paginator counts the pages. counter_ leaves
 * copies of itself in starts_, and page() goes on from the nearest copy at or before the page
 * asked for, unless reader_ already stands there.
 */
#include "platform/report/pages/printout.h"

#include "platform/table/table.h"

#include <algorithm>

namespace korlith::report {
namespace {

constexpr size_t mostStarts = 512;

} // namespace

Printout::Printout(const Job& job)
    : job_(job), evaluator_(job, pictures_), composer_(design(), evaluator_, typeface_),
      counter_(design(), composer_, Walk(job, evaluator_)), reader_(counter_), starts_{counter_} {}

void Printout::countPage() {
    if (counter_.finished())
        return;
    const table::ReadBatch batch(job_.rows.table().engine());
    counter_.nextPage();
    if ((counter_.pageNumber() - 1) % stride_ == 0)
        remember(counter_);
}

void Printout::countAllPages() {
    while (!counter_.finished())
        countPage();
}

std::optional<Drawing> Printout::page(int number) {
    // With a stride of 4, page 11 is reached from index 2, which is page 9. Past the counted
    // pages, the last start serves.
    const Paginator& start = starts_[std::min<size_t>((number - 1) / stride_, starts_.size() - 1)];
    if (reader_.pageNumber() != number)
        reader_ = start;

    const table::ReadBatch batch(job_.rows.table().engine());
    while (!reader_.finished() && reader_.pageNumber() < number)
        reader_.nextPage();
    if (reader_.finished())
        return std::nullopt;
    return reader_.nextPage(count());
}

void Printout::remember(const Paginator& start) {
    starts_.push_back(start);
    if (starts_.size() <= mostStarts)
        return;
    // Entry i must stay the start of page 1 + i * stride_, as page() relies on it. The 513th entry
    // turns a stride of 1 into 2 and leaves the 257 odd pages.
    stride_ *= 2;
    std::erase_if(starts_, [this](const Paginator& kept) { return (kept.pageNumber() - 1) % stride_ != 0; });
}

} // namespace korlith::report
