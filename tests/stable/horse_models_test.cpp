// The behaviours on the horse models: the chosen items each time the model is shown, the selected coat, and
// the hair, with stored values that name no entry of their lists.
#include "platform/devices/mesh_renderer.hpp"
#include "stable/gameplay_customization.hpp"
#include "stable/horse_hair_script.hpp"
#include "stable/texture_change_script.hpp"
#include "stable_scene.hpp"

namespace yearling::testing {
namespace {

// Coats and hairs are picked by the selected horse counting from 1, so horse 4 takes C4 and H4.
const std::vector<std::string> kCoats{"C1", "C2", "C3", "C4", "C5"};
const std::vector<std::string> kHairs{"H1", "H2", "H3", "H4", "H5"};
// Indexed from 0 by the stored HorseTail, unlike the two lists above: 1 gives T1, and 2 is already
// past the end.
const std::vector<std::string> kOwnTails{"T0", "T1"};

class HorseModel : public StableTest {
protected:
    // The horse is made inactive before any component is added, so the first show_horse call shows
    // a model whose lists are already filled.
    void build_horse() {
        scene([&](Scene& s) {
            Node& horse = s.root().create_child("Horse");
            horse.set_active(false);
            horse.add_component<MeshRenderer>().material = "Start";
            horse.add_component<TextureChangeScript>().mat = kCoats;
            Node& hair = horse.create_child("Hair");
            hair.add_component<MeshRenderer>().material = "Start";
            HorseHairScript& h = hair.add_component<HorseHairScript>();
            h.mat = kHairs;
            h.newMat = kOwnTails;
            Node& items = horse.create_child("Items");
            GameplayCustomization& g = items.add_component<GameplayCustomization>();
            // Item 4 starts active in each list, so a model that never applies the stored choice
            // shows 4 where a fresh profile expects 1.
            auto fill = [&](std::vector<Handle<Node>>& list, const std::string& word) {
                for (int n = 1; n <= 4; ++n) {
                    Node& item = items.create_child(word + std::to_string(n));
                    item.set_active(n == 4);
                    list.emplace_back(item);
                }
            };
            fill(g.horseBlanket, "Blanket");
            fill(g.horseMouth, "Face");
            fill(g.backLeftLeg, "LegBL");
            fill(g.backRightLeg, "LegBR");
            fill(g.frontLefttLeg, "LegFL");
            fill(g.frontRightLeg, "LegFR");
        });
    }
    // Goes through inactive first so that each call is a new showing; without it a second call
    // would find the horse active already and nothing would be applied again.
    void show_horse() {
        node("/Horse").set_active(false);
        node("/Horse").set_active(true);
    }
    const std::string& material(const char* path) {
        return node(path).get_component<MeshRenderer>()->material;
    }
    // Returns the number of the single active item, 0 when none is active and -1 when two or more
    // are, so an old item left on beside the new one fails the comparison.
    int shown_item(const std::string& word) {
        int found = 0;
        for (int n = 1; n <= 4; ++n)
            if (shown(("/Horse/Items/" + word + std::to_string(n)).c_str())) found = found ? -1 : n;
        return found;
    }
};

TEST_F(HorseModel, CoatAndHairFollowTheSelectedHorse) {
    struct Case {
        int selected;
        const char* coat; // "Start": left as it was
        const char* hair;
    };
    // One horse goes through the rows in order, and each row depends on the one before. 6 and 0
    // name none of the five entries, so C5 and H5 in the last two rows are what row 5 left behind.
    const Case cases[] = {
        {4, "C4", "H4"}, {1, "C1", "H1"}, {5, "C5", "H5"}, {6, "C5", "H5"}, {0, "C5", "H5"}};
    build_horse();
    for (const Case& c : cases) {
        set_pref(keys::SelectedBus, c.selected);
        show_horse();
        EXPECT_EQ(material("/Horse"), c.coat) << c.selected;
        EXPECT_EQ(material("/Horse/Hair"), c.hair) << c.selected;
    }
}

TEST_F(HorseModel, AStoredTailMaterialTakesItsOwnList) {
    build_horse();
    set_pref(keys::SelectedBus, 2);
    // With TailMaterial at 1 the hair takes its entry from newMat by HorseTail and no longer
    // follows the selected horse. The coat still does, so horse 2 gives T1 hair on a C2 coat.
    set_pref(keys::TailMaterial, 1);
    set_pref(keys::HorseTail, 1);
    show_horse();
    EXPECT_EQ(material("/Horse/Hair"), "T1");
    EXPECT_EQ(material("/Horse"), "C2");
    set_pref(keys::HorseTail, 2); // no such entry: the hair stays as it is
    show_horse();
    EXPECT_EQ(material("/Horse/Hair"), "T1");
}

TEST_F(HorseModel, TheChosenItemsShowEachTimeTheModelIsShown) {
    build_horse();
    show_horse(); // a fresh profile: item 1 of every kind
    for (const char* word : {"Blanket", "Face", "LegBL", "LegBR", "LegFL", "LegFR"})
        EXPECT_EQ(shown_item(word), 1) << word;
    // Three different numbers, so a kind reading another kind's choice would show. The four leg
    // lists all follow the single SelectedLeg.
    set_pref(keys::SelectedBlanket, 3);
    set_pref(keys::SelectedFace, 2);
    set_pref(keys::SelectedLeg, 4);
    show_horse();
    EXPECT_EQ(shown_item("Blanket"), 3);
    EXPECT_EQ(shown_item("Face"), 2);
    for (const char* word : {"LegBL", "LegBR", "LegFL", "LegFR"})
        EXPECT_EQ(shown_item(word), 4) << word;
    EXPECT_FALSE(has_pref("Blanket3Status")); // shows only, writes nothing
    // There are only four faces, so 9 hides them all and shown_item gives 0. A coat or hair number
    // outside its list keeps the old material instead.
    set_pref(keys::SelectedFace, 9);
    show_horse();
    EXPECT_EQ(shown_item("Face"), 0);
}

} // namespace
} // namespace yearling::testing
