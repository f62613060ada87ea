/*
 * Turns the rows of a job into printing steps, held for one row at a time. The walk reads one row
 * ahead: readRow() copies the row under ahead_, adds it to the sums, and then compares the next
 * row's keys to learn which groups end. advance() reads on only when these steps are used up, so a
 * group's footers still see its last row and its sums.
 */
#include "platform/report/pages/walk.h"

#include <algorithm>

namespace korlith::report {

// There is one more set of sums than there are groups: the last is for the whole report and is
// never reset.
Walk::Walk(const Job& job, Evaluator& evaluator)
    : job_(&job), design_(&job.layout.design()), evaluator_(&evaluator), row_(job.rows.structure()),
      ahead_(job.rows),
      sums_(design_->groups.size() + 1, std::vector<int64_t>(design_->vocabulary.sums.size())),
      watched_(design_->vocabulary.watched.size()), changes_(watched_.size(), true) {
    for (size_t index = 0; index < design_->titles.size(); ++index)
        steps_.push_back({Step::Kind::Title, index});
    if (job.currentRowOnly ? ahead_.onRow() : ahead_.first()) {
        keysAhead_ = groupKeys(ahead_);
        readRow();
    } else {
        steps_.push_back({Step::Kind::Empty});
        addSummaries();
    }
}

void Walk::advance() {
    if (++next_ < steps_.size() || !moreRows_)
        return;
    steps_.clear();
    next_ = 0;
    readRow();
}

Moment Walk::moment(int page, std::optional<size_t> group) const {
    return {.row = &row_, .sums = group ? &sums_[*group] : &sums_.back(), .changes = &changes_, .page = page};
}

void Walk::readRow() {
    row_ = table::Row(ahead_);
    ++rowsRead_;
    tally(opensAhead_);
    steps_.push_back({Step::Kind::Row, opensAhead_});

    opensAhead_ = lookAhead();
    // Inner groups close first. Of three groups, a next row that differs from key 1 on gives the
    // footers of 2 and 1, and its own step then gets index 1.
    for (size_t group = design_->groups.size(); group > opensAhead_; --group)
        steps_.push_back({Step::Kind::GroupFooter, group - 1});
    if (!moreRows_)
        addSummaries();
}

void Walk::tally(size_t opened) {
    for (size_t group = opened; group < design_->groups.size(); ++group)
        std::ranges::fill(sums_[group], 0);

    // groupKeys() leaves the evaluator on the row ahead, so it is moved back to the current one.
    evaluator_->moveTo(moment(0));
    const Vocabulary& vocabulary = design_->vocabulary;
    for (size_t index = 0; index < watched_.size(); ++index) {
        Value value = evaluator_->value(vocabulary.watched[index]);
        changes_[index] = onFirstRow() || value != watched_[index];
        watched_[index] = std::move(value);
    }
    for (size_t index = 0; index < vocabulary.sums.size(); ++index) {
        const Formula& term = vocabulary.sums[index];
        const Value value = evaluator_->value(term);
        if (!std::holds_alternative<int64_t>(value))
            term.place.fault("Only numbers can be summed");
        for (std::vector<int64_t>& sums : sums_)
            if (__builtin_add_overflow(sums[index], std::get<int64_t>(value), &sums[index]))
                term.place.fault("The sum is too large");
    }
}

size_t Walk::lookAhead() {
    moreRows_ = !job_->currentRowOnly && ahead_.next();
    if (!moreRows_)
        return 0;
    const std::vector<Value> keys = std::exchange(keysAhead_, groupKeys(ahead_));
    // This counts the leading keys that stay equal, so a change in an outer key reopens the inner
    // groups even if their keys are the same. Only neighbouring rows are compared: a key that
    // comes back later opens its group anew.
    return std::ranges::mismatch(keys, keysAhead_).in1 - keys.begin();
}

std::vector<Value> Walk::groupKeys(const table::Record& row) const {
    Moment there = moment(0);
    there.row = &row;
    evaluator_->moveTo(there);
    std::vector<Value> keys;
    for (const Group& group : design_->groups)
        keys.push_back(evaluator_->value(group.key));
    return keys;
}

void Walk::addSummaries() {
    for (size_t index = 0; index < design_->summaries.size(); ++index)
        steps_.push_back({Step::Kind::Summary, index});
}

} // namespace korlith::report
