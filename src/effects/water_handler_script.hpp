#pragma once
// WaterHandlerScript: raises the static Water event once per frame, after the frame's other per-frame work.
// It is the hook for water effects; subscribers stay across scene loads until they unsubscribe.
#include <functional>

#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"

namespace yearling {

class WaterHandlerScript final : public BehaviourOf<WaterHandlerScript> {
public:
    static constexpr const char* type_name = "WaterHandlerScript";
    static void describe(TypeBuilder<WaterHandlerScript>& type);

    using WaterOffset = std::function<void()>;
    static inline StaticEvent<> Water; // shared by every instance: two instances raise it twice a frame

protected:
    void late_update() override;
};

} // namespace yearling
