#pragma once
// In-memory services for an engine that runs on its own: tests, benchmarks and tools derive from this and
// declare `Engine engine{services()};` after it, so the services outlive the engine. The doubles stand in
// for the front end's services: no ads, events kept in memory, links recorded and not opened, silence.
#include "platform/ads/recording_ads_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/scene_files/materials.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/audio_output.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/quality.hpp"
#include "platform/services/random_source.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/setup/platform_types.hpp"

namespace yearling {

// Doubles a test supplies itself in place of the standard ones (a real ads provider, say); each must
// outlive the engine.
struct ServiceOverrides {
    ProfileStore* profile = nullptr;
    AudioOutput* audio = nullptr;
    AdsClient* ads = nullptr;
    AnalyticsClient* analytics = nullptr;
    QualityLevels* quality = nullptr;
    UrlOpener* url_opener = nullptr;
};

struct StandaloneServices {
    StandaloneServices() { register_platform_types(types); }

    EngineServices services(ServiceOverrides in = {}) {
        return {log,
                in.profile ? *in.profile : store,
                random,
                clock,
                types,
                in.audio ? *in.audio : audio,
                in.ads ? *in.ads : ads,
                in.analytics ? *in.analytics : analytics,
                in.quality ? *in.quality : quality,
                in.url_opener ? *in.url_opener : url_opener,
                materials,
                settings};
    }

    Log log;
    MemoryProfileStore store;
    SeededRandom random{1};
    SystemLocalClock clock;
    TypeRegistry types;
    SilentAudio audio;
    RecordingAdsClient ads;
    MemoryAnalytics analytics;
    StoredQualityLevels quality{log};
    RecordingUrlOpener url_opener;
    MaterialLibrary materials;
    Settings settings;
};

} // namespace yearling
