#pragma once

#include "platform/base/date.h"

#include <string>

namespace korlith::os {

/// The one source of "today" and the time of day, in local time.
class Clock {
public:
    Date today() const;
    /// hh:mm:ss
    std::string time() const;

    /// Stops the clock at a moment.
    void set(Date today, std::string time = "12:00:00");

private:
    Date fixedDate_;
    std::string fixedTime_;
};

struct LocalTime {
    Date date;
    /// hh:mm:ss
    std::string time;
};

LocalTime localTime(int64_t secondsSince1970);

} // namespace korlith::os
