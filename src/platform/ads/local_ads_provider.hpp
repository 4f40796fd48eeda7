#pragma once
// LocalAdsProvider: the game's ads, with no network. An interstitial or rewarded ad is a card that the front
// end draws over the game and the console drives; at most one card is up at a time.
//  - interstitial: closable once `interstitial_close_after_seconds` of real time have passed;
//  - rewarded: completes (callback true) when watched for `rewarded_length_seconds`; closed early: false.
// While a rewarded video is up, nothing else is available. A new interstitial or rewarded ad replaces an
// interstitial card. With ads off in the settings nothing is ever available or shown, banner included.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_card.hpp"
#include "platform/ads/ads_client.hpp"

namespace yearling {

class Log;
struct Settings;

enum class AdsState { None, Interstitial, Rewarded };

class LocalAdsProvider final : public AdsClient {
public:
    // A negative or non-finite length in the settings reads as its default.
    LocalAdsProvider(const Settings& settings, Log& log);

    // --- the game's calls
    void initialise() override;
    void show_top_banner() override;
    bool interstitial_available() const override;
    void show_interstitial() override; // when not available: nothing (logged unless ads are off)
    bool rewarded_available() const override;
    void show_rewarded(std::function<void(bool completed)> on_done) override;

    // --- the console's
    void set_interstitial_available(bool available) { interstitial_on_ = available; } // both start on
    void set_rewarded_available(bool available) { rewarded_on_ = available; }
    bool finish(bool completed); // ends the rewarded video now up with that result; false (logged) if none
    std::vector<std::string> shown() const; // every ad shown so far, in order: "banner", "rewarded", ...

    // --- the front end's; a callback runs only from advance(), close() and finish(), after the card is gone,
    // so it may show another ad at once
    void advance(double real_seconds); // each frame; a rewarded video watched to its end completes here
    bool close();                      // the card's close button; false (logged) when no card is up or the
                                       // interstitial's wait is not over; a rewarded video closed before
                                       // its end tells its callback false
    AdsState state() const { return state_; }
    std::optional<AdCard> card() const; // the card now up, if any
    bool banner_showing() const { return banner_; }
    bool enabled() const { return enabled_; }
    bool initialised() const { return initialised_; }

private:
    bool may_show(AdKind kind) const; // logs why not, unless ads are off
    void end_rewarded(bool completed);
    bool reached(double length) const; // the card has been up for `length` seconds

    Log& log_;
    bool enabled_;
    double close_after_;
    double rewarded_length_;
    bool initialised_ = false;
    bool banner_ = false;
    bool interstitial_on_ = true;
    bool rewarded_on_ = true;
    AdsState state_ = AdsState::None;
    double seconds_shown_ = 0.0;
    std::function<void(bool)> on_done_;
    std::vector<AdKind> shown_;
};

} // namespace yearling
