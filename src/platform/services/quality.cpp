#include "platform/services/quality.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"

namespace yearling {

bool is_quality_level(int level) {
    return level >= kLowQuality && level <= kHighQuality;
}

const QualityParameters& quality_parameters(int level) {
    const int nearest = std::clamp(level, kLowQuality, kHighQuality);
    return kQualityTable[static_cast<std::size_t>(nearest - kLowQuality)];
}

StoredQualityLevels::StoredQualityLevels(Log& log, int level) : log_(log) {
    set_level(level);
}

bool StoredQualityLevels::set_level(int level) {
    // The game may ask for any level (its settings panel passes what it is given); one outside 1..3 is kept
    // as asked and drawn with the nearest level's parameters.
    level_ = level;
    if (is_quality_level(level)) return true;
    log_.write("quality: level " + std::to_string(level) + " is not 1, 2 or 3; drawing as level " +
               std::to_string(std::clamp(level, kLowQuality, kHighQuality)));
    return false;
}

} // namespace yearling
