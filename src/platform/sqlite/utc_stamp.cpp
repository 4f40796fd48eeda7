/*
 * Both formats break a time point into UTC calendar fields through one helper, then print them
 * zero-padded, so stamps of four-digit years sort as text in time order.
 */
#include "platform/sqlite/utc_stamp.hpp"

#include <ctime>

#include <fmt/format.h>

namespace yearling {

namespace {

std::tm utc_fields(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm fields{};
    // Fills the caller's own struct, unlike gmtime, whose shared buffer another call could
    // overwrite.
    gmtime_r(&seconds, &fields);
    return fields;
}

} // namespace

std::string compact_utc_stamp(std::chrono::system_clock::time_point when) {
    const std::tm t = utc_fields(when);
    // tm counts years from 1900 and months from 0: May 2024 is held as 124 and 4.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

std::string iso_utc_stamp(std::chrono::system_clock::time_point when) {
    const std::tm t = utc_fields(when);
    // to_time_t truncates toward zero only for times after 1970, which is all the game ever sees.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.tm_year + 1900, t.tm_mon + 1,
                       t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, millis);
}

} // namespace yearling
