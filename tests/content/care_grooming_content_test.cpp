// The care scene's grooming pieces as shipped, with real physics: a brush held in the brushing trigger is
// heard by the trigger's activity only (the foal does not pay a second time for it), and a pointer ray
// aimed through the brushing trigger still strokes the foal.
#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "menu/horse_cuddling.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/physics/physics_world.hpp"

namespace yearling {
namespace {

struct CareRig : ContentRig {
    CareRig() { EXPECT_TRUE(open("MainMenu")); }
    Node& at(const char* path) {
        Node* found = engine.find_path(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    HorseCuddling& activity(const char* path) { return *at(path).get_component<HorseCuddling>(); }
    PhysicsWorld physics{engine};
};

TEST(CareGrooming, EachBrushInTheBrushingTriggerIsHeardThereAndNotByTheFoal) {
    CareRig rig;
    MainMenuScript& menu = *rig.engine.find_active<MainMenuScript>();
    const char* brushes[] = {"/Grooming/Brushes/DandyBrush", "/Grooming/Brushes/TailBrush",
                             "/Grooming/Brushes/ManeComb"};
    for (const char* brush : brushes) {
        menu.BrushBtnClicked(&rig.at(brush));
        Node* copy = menu.TempItem.get();
        ASSERT_NE(copy, nullptr) << brush;
        rig.engine.step(1.0 / 60.0); // the copy starts where the pointer is, as a press would have it
        // Held against the foal's near side in the groom view, where the pointer puts it.
        copy->set_position(rig.at("/Yard/Foal/BrushZone").position() + glm::vec3(0.0f, 0.6f, 0.25f));
        rig.engine.step(1.0 / 60.0);
        EXPECT_TRUE(rig.activity("/Yard/Foal/BrushZone").istrigger) << brush;
        EXPECT_FALSE(rig.activity("/Yard/Foal").istrigger)
            << brush << " also reached the foal's own activity";
        rig.engine.destroy(*copy);
        rig.engine.step(1.0 / 60.0);
        EXPECT_FALSE(rig.activity("/Yard/Foal/BrushZone").istrigger) << brush << " left, yet the bar fills";
    }
}

TEST(CareGrooming, ARayThroughTheBrushingTriggerMeetsTheFoalFirst) {
    CareRig rig;
    const glm::vec3 zone = rig.at("/Yard/Foal/BrushZone").position() + glm::vec3(0.0f, 0.6f, 0.0f);
    for (const char* view : {"/CamPoints/CuddleView", "/CamPoints/GroomView"}) {
        const glm::vec3 eye = rig.at(view).position();
        const auto hit = rig.physics.raycast(eye, glm::normalize(zone - eye), 50.0f);
        ASSERT_TRUE(hit) << view;
        EXPECT_EQ(hit->node.get(), &rig.at("/Yard/Foal")) << view << " hits " << hit->node.get()->path();
    }
}

} // namespace
} // namespace yearling
