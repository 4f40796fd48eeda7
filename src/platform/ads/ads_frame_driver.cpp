#include "platform/ads/ads_frame_driver.hpp"

#include "platform/ads/local_ads_provider.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace yearling {

AdsFrameDriver::AdsFrameDriver(Engine& engine, LocalAdsProvider& ads)
    : engine_(engine), ads_(ads), in_frame_(engine.add_system(*this)) {}

AdsFrameDriver::~AdsFrameDriver() = default;

// Real time, not game time: a paused game (time scale 0) still lets the player sit through an ad.
void AdsFrameDriver::end_of_frame(Engine& engine) {
    ads_.advance(engine.dt_real());
}

void AdsFrameDriver::scene_unloading(Engine& engine) {
    if (ads_.state() != AdsState::Rewarded) return;
    engine.log().write("ads: the scene is unloading; the rewarded video ends unwatched");
    ads_.finish(false);
}

} // namespace yearling
