#include "platform/os/clock.h"

#include "platform/base/text.h"

#include <ctime>

namespace korlith::os {

LocalTime localTime(int64_t secondsSince1970) {
    const std::time_t seconds = secondsSince1970;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {
        Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
        join({padLeft(local.tm_hour, 2, '0'), padLeft(local.tm_min, 2, '0'), padLeft(local.tm_sec, 2, '0')},
             ":")};
}

Date Clock::today() const {
    return fixedDate_.empty() ? localTime(std::time(nullptr)).date : fixedDate_;
}

std::string Clock::time() const {
    return fixedDate_.empty() ? localTime(std::time(nullptr)).time : fixedTime_;
}

void Clock::set(Date today, std::string time) {
    fixedDate_ = today;
    fixedTime_ = std::move(time);
}

} // namespace korlith::os
