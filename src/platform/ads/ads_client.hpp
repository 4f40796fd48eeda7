#pragma once
// The advertising client the game calls: a banner at the top, interstitials, and rewarded videos whose
// callback hears whether the video was watched to the end. LocalAdsProvider is the game's; tests use
// RecordingAdsClient.
#include <functional>

namespace yearling {

class AdsClient {
public:
    virtual ~AdsClient() = default;
    virtual void initialise() = 0; // once, at start
    virtual void show_top_banner() = 0;
    virtual bool interstitial_available() const = 0;
    virtual void show_interstitial() = 0; // nothing when none is available
    virtual bool rewarded_available() const = 0;
    // Nothing when none is available. Otherwise on_done runs exactly once, later, on the main thread:
    // true when the video was watched to its end. It may run after a scene change, so it should hold
    // handles rather than raw pointers.
    virtual void show_rewarded(std::function<void(bool completed)> on_done) = 0;
};

} // namespace yearling
