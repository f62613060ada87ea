#pragma once

#include "platform/report/pages/evaluator.h"

namespace korlith::report {

/// A place in the sequence of bands that a job's rows give rise to. A copy goes on by itself.
class Walk {
public:
    /// What is kept on one page where it can be.
    struct Step {
        enum class Kind {
            Title,
            /// The headers of the groups that the row opens, and its details.
            Row,
            GroupFooter,
            Empty,
            Summary,
        };
        Kind kind;
        /// Which title or summary; for a row, the outermost group that it opens; for a footer, its group.
        size_t index = 0;
    };

    Walk(const Job& job, Evaluator& evaluator);

    bool finished() const { return next_ == steps_.size(); }
    const Step& step() const { return steps_[next_]; }
    void advance();

    bool onFirstRow() const { return rowsRead_ == 1; }
    /// With the sums of the whole report so far, or those of one group. Good until the walk advances.
    Moment moment(int page, std::optional<size_t> group = std::nullopt) const;

private:
    void readRow();
    void tally(size_t opened);
    /// Moves `ahead_` on; answers the outermost group that ends with the current row.
    size_t lookAhead();
    std::vector<Value> groupKeys(const table::Record& row) const;
    void addSummaries();

    const Job* job_;
    const Design* design_;
    Evaluator* evaluator_;
    table::Row row_;
    /// On the row after `row_`.
    table::Cursor ahead_;
    bool moreRows_ = false;
    uint64_t rowsRead_ = 0;
    std::vector<Value> keysAhead_;
    size_t opensAhead_ = 0;
    /// One set for each group, and a last for the report.
    std::vector<std::vector<int64_t>> sums_;
    std::vector<Value> watched_;
    std::vector<bool> changes_;
    std::vector<Step> steps_;
    size_t next_ = 0;
};

} // namespace korlith::report
