#include "platform/ads/recording_ads_client.hpp"

#include <utility>

namespace yearling {

void RecordingAdsClient::show_rewarded(std::function<void(bool completed)> on_done) {
    shown_.push_back(AdKind::Rewarded);
    waiting_.push_back(std::move(on_done));
}

bool RecordingAdsClient::finish_rewarded(bool completed) {
    if (waiting_.empty()) return false;
    // Taken off the queue first, so a callback that shows another video queues it behind the rest.
    auto on_done = std::move(waiting_.front());
    waiting_.pop_front();
    if (on_done) on_done(completed);
    return true;
}

} // namespace yearling
