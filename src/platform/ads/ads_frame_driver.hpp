#pragma once
// AdsFrameDriver: lets the engine's frames drive the local ads provider's cards.
#include "platform/core/engine.hpp"
#include "platform/core/engine_system.hpp"

namespace yearling {

class LocalAdsProvider;

class AdsFrameDriver final : public EngineSystem {
public:
    AdsFrameDriver(Engine& engine, LocalAdsProvider& ads); // joins the engine's systems until destroyed
    ~AdsFrameDriver() override;
    AdsFrameDriver(const AdsFrameDriver&) = delete;
    AdsFrameDriver& operator=(const AdsFrameDriver&) = delete;

    void end_of_frame(Engine& engine) override;    // advances the cards by the frame's real time
    void scene_unloading(Engine& engine) override; // a rewarded video still up ends unwatched, before its
                                                   // scene (and whoever waits for it) is torn down

private:
    Engine& engine_;
    LocalAdsProvider& ads_;
    Engine::SystemRegistration in_frame_; // last: it leaves the frame first
};

} // namespace yearling
