#pragma once

#include "platform/report/pages/paginator.h"

namespace korlith::report {

/// The pages of a job, which must outlive it. A page is made when it is asked for; only a bounded number of
/// places where pages start is remembered, so a report of any length takes little memory.
class Printout {
public:
    explicit Printout(const Job& job);
    Printout(const Printout&) = delete;

    const Job& job() const { return job_; }
    const Design& design() const { return job_.layout.design(); }
    const Typeface& typeface() const { return typeface_; }

    PageCount count() const { return {counter_.pageNumber() - 1, counter_.finished()}; }
    /// Counts one more page, if there is one.
    void countPage();
    void countAllPages();

    /// From 1. Quick for a page that has been counted, and quickest for the one after the last asked for.
    /// Nothing when the rows, which others may be changing, end before it.
    std::optional<Drawing> page(int number);

private:
    void remember(const Paginator& start);

    const Job& job_;
    Typeface typeface_;
    Pictures pictures_;
    Evaluator evaluator_;
    Composer composer_;
    Paginator counter_;
    Paginator reader_;
    /// The starts of page 1 and of every `stride_`th page after it.
    std::vector<Paginator> starts_;
    int stride_ = 1;
};

} // namespace korlith::report
