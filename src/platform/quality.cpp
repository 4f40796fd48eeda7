/*
 * Guards quality levels in two ways: a table look-up clamps a level outside the range to the
 * nearest row, while storing such a level is refused, logged and leaves the old one in place.
 */
#include "platform/quality.hpp"

#include <algorithm>
#include <string>

#include "platform/log.hpp"

namespace yearling {

bool is_quality_level(int level) {
    return level >= kLowQuality && level <= kHighQuality;
}

const QualityParameters& quality_parameters(int level) {
    const int nearest = std::clamp(level, kLowQuality, kHighQuality);
    return kQualityTable[static_cast<std::size_t>(nearest - kLowQuality)];
}

// A refused level leaves level_ at its member default.
StoredQualityLevels::StoredQualityLevels(Log& log, int level) : log_(log) {
    set_level(level);
}

bool StoredQualityLevels::set_level(int level) {
    if (!is_quality_level(level)) {
        log_.write("quality: level " + std::to_string(level) + " is not 1, 2 or 3; staying at " +
                   std::to_string(level_));
        return false;
    }
    level_ = level;
    return true;
}

} // namespace yearling
