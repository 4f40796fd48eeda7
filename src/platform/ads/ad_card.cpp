/*
 * Turns an ad kind into the lower-case word that logs and lists use; a value outside the enum
 * throws rather than giving a blank.
 */
#include "platform/ads/ad_card.hpp"

#include <stdexcept>
#include <string>

namespace yearling {

std::string_view to_text(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    }
    throw std::invalid_argument("unknown ad kind " + std::to_string(static_cast<int>(kind)));
}

} // namespace yearling
