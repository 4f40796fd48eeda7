/*
 * Keeps the one ad card as a small state machine: the show calls set the state and restart the
 * clock, advance() adds real time, and close(), finish() or a video watched to its end set it back
 * to None. The ways a rewarded video can end meet in end_rewarded(), which takes the callback out
 * before running it, so it cannot run twice. The banner stands apart: it is a flag that stays set
 * once shown and shares only the list of shown ads.
 */
#include "platform/ads/local_ads_provider.hpp"

#include <cmath>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/settings.hpp"

namespace yearling {
namespace {

// Frames add up real time in steps like 1/60 s that do not sum exactly: 300 of them must make 5 s.
constexpr double kTimeTolerance = 1e-6;

constexpr const char* kInterstitialTitle = "A word from Yearling Games";
constexpr const char* kRewardedTitle = "Watch to the end for your reward";

// Zero is kept as a length: such an interstitial can be closed at once, and such a rewarded video
// completes at the next advance().
double length_or(double seconds, double fallback) {
    return std::isfinite(seconds) && seconds >= 0.0 ? seconds : fallback;
}

} // namespace

// The settings are copied here, so a later change to them does not reach this provider. The log is
// held by reference and must outlive it.
LocalAdsProvider::LocalAdsProvider(const Settings& settings, Log& log)
    : log_(log), enabled_(settings.ads_enabled),
      close_after_(
          length_or(settings.interstitial_close_after_seconds, Settings{}.interstitial_close_after_seconds)),
      rewarded_length_(length_or(settings.rewarded_length_seconds, Settings{}.rewarded_length_seconds)) {}

void LocalAdsProvider::initialise() {
    if (!initialised_ && !enabled_) log_.write("ads: off in the settings; no ad will show");
    initialised_ = true;
}

void LocalAdsProvider::show_top_banner() {
    if (!enabled_) return;
    banner_ = true;
    shown_.push_back(AdKind::Banner);
}

bool LocalAdsProvider::interstitial_available() const {
    // An interstitial already up does not count against availability, since a new ad may take its
    // place.
    return enabled_ && interstitial_on_ && state_ != AdsState::Rewarded;
}

bool LocalAdsProvider::rewarded_available() const {
    return enabled_ && rewarded_on_ && state_ != AdsState::Rewarded;
}

bool LocalAdsProvider::may_show(AdKind kind) const {
    // Tested before the logging checks, so a game with ads off does not fill the log with
    // refusals; initialise() has said it once.
    if (!enabled_) return false;
    const bool switched_on = kind == AdKind::Rewarded ? rewarded_on_ : interstitial_on_;
    if (!switched_on) {
        log_.write("ads: no " + std::string(to_text(kind)) + " available; not shown");
        return false;
    }
    if (state_ == AdsState::Rewarded) {
        log_.write("ads: a rewarded video is showing; " + std::string(to_text(kind)) + " not shown");
        return false;
    }
    return true;
}

void LocalAdsProvider::show_interstitial() {
    if (!may_show(AdKind::Interstitial)) return;
    state_ = AdsState::Interstitial;
    seconds_shown_ = 0.0;
    shown_.push_back(AdKind::Interstitial);
}

void LocalAdsProvider::show_rewarded(std::function<void(bool completed)> on_done) {
    // A refusal drops on_done without running it, so a caller that waits for an answer has to ask
    // rewarded_available() first.
    if (!may_show(AdKind::Rewarded)) return;
    state_ = AdsState::Rewarded;
    seconds_shown_ = 0.0;
    on_done_ = std::move(on_done);
    shown_.push_back(AdKind::Rewarded);
}

bool LocalAdsProvider::reached(double length) const {
    return seconds_shown_ >= length - kTimeTolerance;
}

void LocalAdsProvider::end_rewarded(bool completed) {
    // The card is gone before the callback runs: a callback that shows another ad finds the way clear.
    auto on_done = std::exchange(on_done_, nullptr);
    state_ = AdsState::None;
    seconds_shown_ = 0.0;
    // An empty callback is allowed; calling it would throw.
    if (on_done) on_done(completed);
}

void LocalAdsProvider::advance(double real_seconds) {
    // One NaN added to the clock would stay there, and reached() would then be false for the rest
    // of the card.
    if (state_ == AdsState::None || !std::isfinite(real_seconds) || real_seconds <= 0.0) return;
    seconds_shown_ += real_seconds;
    // An interstitial only gathers time here and stays up until close() or another ad replaces it.
    if (state_ == AdsState::Rewarded && reached(rewarded_length_)) end_rewarded(true);
}

bool LocalAdsProvider::close() {
    switch (state_) {
    case AdsState::None:
        log_.write("ads: no ad card to close");
        return false;
    case AdsState::Interstitial:
        if (!reached(close_after_)) {
            log_.write("ads: the interstitial can be closed after " + number_text(close_after_) + " s; " +
                       number_text(seconds_shown_) + " s shown");
            return false;
        }
        state_ = AdsState::None;
        seconds_shown_ = 0.0;
        return true;
    case AdsState::Rewarded:
        // advance() ends a video as soon as its length is reached, so this normally passes false;
        // a video of length 0 closed before the first advance passes true.
        end_rewarded(reached(rewarded_length_));
        return true;
    }
    return false;
}

bool LocalAdsProvider::finish(bool completed) {
    if (state_ != AdsState::Rewarded) {
        log_.write("ads: no rewarded video is showing");
        return false;
    }
    end_rewarded(completed);
    return true;
}

std::vector<std::string> LocalAdsProvider::shown() const {
    std::vector<std::string> texts;
    texts.reserve(shown_.size());
    for (const AdKind kind : shown_)
        texts.emplace_back(to_text(kind));
    return texts;
}

std::optional<AdCard> LocalAdsProvider::card() const {
    switch (state_) {
    case AdsState::None:
        return std::nullopt;
    case AdsState::Interstitial:
        return AdCard{AdKind::Interstitial, kInterstitialTitle, seconds_shown_, close_after_,
                      reached(close_after_)};
    case AdsState::Rewarded:
        return AdCard{AdKind::Rewarded, kRewardedTitle, seconds_shown_, rewarded_length_, true};
    }
    return std::nullopt;
}

} // namespace yearling
