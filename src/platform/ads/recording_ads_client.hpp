#pragma once
// RecordingAdsClient: the ads client of tests. Availability is switched by the test, every show call is kept,
// and each rewarded callback waits until the test finishes that video.
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ads/ad_card.hpp"
#include "platform/ads/ads_client.hpp"

namespace yearling {

class RecordingAdsClient final : public AdsClient {
public:
    void initialise() override { initialised_ = true; }
    void show_top_banner() override { shown_.push_back(AdKind::Banner); }
    bool interstitial_available() const override { return interstitial_available_; }
    void show_interstitial() override { shown_.push_back(AdKind::Interstitial); }
    bool rewarded_available() const override { return rewarded_available_; }
    void show_rewarded(std::function<void(bool completed)> on_done) override;

    void set_interstitial_available(bool available) { interstitial_available_ = available; } // both start on
    void set_rewarded_available(bool available) { rewarded_available_ = available; }
    bool initialised() const { return initialised_; }
    // Every show call, available or not: a game that skips the availability check shows up here.
    const std::vector<AdKind>& shown() const { return shown_; }
    std::size_t rewarded_waiting() const { return waiting_.size(); } // callbacks not finished yet
    bool finish_rewarded(bool completed); // runs the oldest waiting callback; false when none waits

private:
    bool initialised_ = false;
    bool interstitial_available_ = true;
    bool rewarded_available_ = true;
    std::vector<AdKind> shown_;
    std::deque<std::function<void(bool)>> waiting_;
};

} // namespace yearling
