// Cuddling and brushing: the cuddle bar fills a quarter a second, pays 80 to 119 coins once a visit, and
// the back button or leaving the activity arms it again.
#include <string>

#include "menu/grooming_scene.hpp"

namespace yearling::testing {
namespace {

class Cuddling : public GroomingTest {};

TEST_F(Cuddling, StartUpEmptiesBothBarsAndClearsTheFlags) {
    open_care();
    EXPECT_EQ(cuddle_bar(), 0.0f);
    EXPECT_EQ(groom_bar(), 0.0f);
    for (HorseCuddling* h : {&cuddling(), &brushing()}) {
        EXPECT_FALSE(h->isbarfill);
        EXPECT_FALSE(h->istrigger);
    }
}

TEST_F(Cuddling, OneStrokeFillsTheBarOverFourSecondsThenPaysOnceWithPopupAndSound) {
    write(store, keys::Cash, 1000);
    open_care();
    stroke();
    EXPECT_TRUE(cuddling().istrigger);
    seconds(3.9);
    EXPECT_LT(cuddle_bar(), 1.0f);
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(plays_of("success"), 0);
    seconds(0.2);
    const int reward = cash() - 1000;
    EXPECT_GE(reward, 80);
    EXPECT_LT(reward, 120);
    EXPECT_EQ(cuddle_bar(), 1.0f);
    // The popup is a shown copy under the canvas, with the amount in its child 1; the template stays hidden.
    Node* popup = cuddling().temp.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup, &node("/Canvas/Reward"));
    EXPECT_EQ(popup->parent(), &node("/Canvas"));
    EXPECT_TRUE(popup->active_self());
    EXPECT_FALSE(node("/Canvas/Reward").active_self());
    EXPECT_EQ(popup->child(1)->get_component<Text>()->text, "+" + std::to_string(reward));
    EXPECT_EQ(plays_of("success"), 1);
    // The HUD hears of the new total; the shop's label is not among the texts a cuddle updates.
    EXPECT_EQ(text("CashText"), std::to_string(1000 + reward));
    EXPECT_EQ(text("CashTextShop"), "1000");
    // The reward stops the per-frame filling: the behaviour is disabled, and the visit is paid.
    EXPECT_FALSE(cuddling().enabled());
    EXPECT_TRUE(cuddling().isbarfill);
    EXPECT_FALSE(cuddling().istrigger);

    seconds(3.0);
    for (int i = 0; i < 120; ++i) {
        stroke(); // strokes still answer, but pay nothing more this visit
        frames(1);
    }
    EXPECT_EQ(cash(), 1000 + reward);
    EXPECT_EQ(plays_of("success"), 1);
    // The popup removed itself a second after it came up.
    EXPECT_EQ(cuddling().temp.get(), nullptr);
    EXPECT_EQ(copies_of("Reward", &node("/Canvas")), 0);
}

TEST_F(Cuddling, EachStrokeFrameShowsAHeartNearTheFoalThatGoesASecondLater) {
    open_care();
    stroke();
    frames(1);
    int hearts = 0;
    for (const auto& child : engine.scene().root().children()) {
        if (child->name() != "Heart" || !child->active_self()) continue;
        ++hearts;
        const glm::vec3 offset = child->position() - kFoalAt;
        EXPECT_GE(offset.x, -1.2f);
        EXPECT_LE(offset.x, 0.0f);
        EXPECT_GE(offset.y, 0.6f);
        EXPECT_LE(offset.y, 1.0f);
        EXPECT_GE(offset.z, -0.5f);
        EXPECT_LE(offset.z, -0.3f);
        EXPECT_EQ(child->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(hearts, 2); // the stroke's, and this frame's filling
    EXPECT_FALSE(node("/Heart").active_self());
    seconds(2.0);
    // One a frame while the bar fills, each gone a second after it came: about a second's worth stand.
    EXPECT_GE(copies_of("Heart"), 59);
    EXPECT_LE(copies_of("Heart"), 62);
    seconds(3.0); // paid: no more hearts without strokes
    EXPECT_EQ(copies_of("Heart"), 0);
}

TEST_F(Cuddling, TheBrushingTriggerFillsWhileABrushTouchesAndPaysOnceAVisit) {
    write(store, keys::Cash, 5);
    open_care();
    touch("Brush1");
    EXPECT_TRUE(dust("BodyDust"));
    EXPECT_FALSE(dust("TailDust"));
    seconds(4.05);
    const int paid = cash() - 5;
    EXPECT_GE(paid, 80);
    EXPECT_LT(paid, 120);
    // Brushing is no stroke: no hearts, and the behaviour stays enabled.
    EXPECT_EQ(copies_of("Heart"), 0);
    EXPECT_TRUE(brushing().enabled());
    EXPECT_TRUE(brushing().isbarfill);
    EXPECT_FALSE(brushing().istrigger);

    seconds(3.0); // held on longer
    lift("Brush1");
    touch("Brush1"); // and touched again
    seconds(5.0);
    EXPECT_EQ(cash(), 5 + paid);
    EXPECT_EQ(groom_bar(), 1.0f);
    EXPECT_EQ(plays_of("success"), 1);
}

TEST_F(Cuddling, ChangingBrushesEmptiesTheBarButPaysNothingMoreThisVisit) {
    open_care();
    touch("Brush1");
    seconds(2.0);
    EXPECT_NEAR(groom_bar(), 0.5f, 0.02f);
    lift("Brush1");
    touch("Brush2");
    EXPECT_EQ(groom_bar(), 0.0f);
    EXPECT_TRUE(dust("TailDust"));
    EXPECT_EQ(field_text("abc"), "Brush2");
    seconds(4.05);
    const int paid = cash();
    EXPECT_GE(paid, 80); // the first reward of the visit, brush 2's
    lift("Brush2");
    touch("Brush3");
    EXPECT_EQ(groom_bar(), 0.0f);
    EXPECT_TRUE(dust("ManeDust"));
    seconds(5.0);
    EXPECT_EQ(groom_bar(), 1.0f); // filled again from empty
    EXPECT_EQ(cash(), paid);      // but this visit is paid
}

TEST_F(Cuddling, TheBackButtonEmptiesTheBarHidesTheDustAndForgetsTheBrushSoTheNextVisitPays) {
    open_care();
    touch("Brush3");
    seconds(4.05);
    const int first = cash();
    ASSERT_GE(first, 80);
    touch("Brush1"); // without lifting the mane comb
    ASSERT_TRUE(dust("BodyDust"));
    brushing().BackBtnClicked();
    EXPECT_EQ(groom_bar(), 0.0f);
    EXPECT_FALSE(brushing().isbarfill);
    EXPECT_FALSE(brushing().istrigger);
    for (const char* d : {"BodyDust", "TailDust", "ManeDust"})
        EXPECT_FALSE(dust(d)) << d;
    EXPECT_EQ(field_text("abc"), "");

    // The same brush as before now starts from empty, and earns again.
    node("/Canvas/GroomBar").get_component<Image>()->set_fill_amount(0.7f);
    touch("Brush1");
    EXPECT_EQ(groom_bar(), 0.0f);
    seconds(4.05);
    EXPECT_GE(cash() - first, 80);
}

TEST_F(Cuddling, LeavingTheTriggerHidesThatBrushsDustAtOnceAndOtherTagsDoNothing) {
    open_care();
    touch("Brush2");
    touch("Brush3");
    lift("Brush2");
    EXPECT_FALSE(dust("TailDust"));
    EXPECT_TRUE(dust("ManeDust"));
    EXPECT_FALSE(brushing().istrigger); // the other brush lifted: the bar stops, as any leave stops it

    Node& stranger = engine.create_node("Stranger");
    stranger.set_tag("Food");
    const float before = groom_bar();
    engine.send_trigger_enter(node("/Foal/BrushZone"), stranger);
    seconds(1.0);
    EXPECT_EQ(groom_bar(), before);
    EXPECT_FALSE(brushing().istrigger);
    engine.send_trigger_exit(node("/Foal/BrushZone"), stranger);
    EXPECT_TRUE(dust("ManeDust"));
}

TEST_F(Cuddling, EachTouchRaisesADustPuffThatSettlesTwoSecondsLater) {
    open_care();
    touch("Brush1");
    seconds(1.9);
    EXPECT_TRUE(dust("BodyDust"));
    seconds(0.15);
    EXPECT_FALSE(dust("BodyDust"));
    EXPECT_TRUE(brushing().istrigger); // the brushing goes on under the settled dust
    lift("Brush1");
    touch("Brush1");
    EXPECT_TRUE(dust("BodyDust"));
}

TEST_F(Cuddling, LeavingTheActivityClearsTheFlagsAndDustButKeepsTheBar) {
    open_care();
    touch("Brush1");
    seconds(4.05);
    ASSERT_TRUE(brushing().isbarfill);
    touch("Brush2");
    seconds(1.0);
    node("/Foal/BrushZone").set_active(false);
    EXPECT_FALSE(brushing().isbarfill);
    EXPECT_FALSE(brushing().istrigger);
    EXPECT_FALSE(dust("TailDust"));
    const float kept = groom_bar();
    EXPECT_NEAR(kept, 0.25f, 0.02f);
    node("/Foal/BrushZone").set_active(true);
    EXPECT_EQ(groom_bar(), kept); // start ran once, long ago: the bar is where it was
    // Armed again: the same brush fills on from there and pays a second time.
    const int before = cash();
    touch("Brush2");
    seconds(3.05);
    EXPECT_GE(cash() - before, 80);
}

TEST_F(Cuddling, ARewardAtTheTopOfTheCoinRangeStaysThere) {
    write(store, keys::Cash, 2147483600);
    open_care();
    touch("Brush1");
    seconds(4.05);
    EXPECT_EQ(cash(), 2147483647);
    EXPECT_EQ(text("CashText"), "2147483647");
}

TEST_F(Cuddling, WithoutTheControllerTheLastBrushIsKeptByTheActivity) {
    open_care();
    node("/Menu").set_active(false); // no active MainMenuScript in the scene
    touch("Brush1");
    seconds(1.0);
    lift("Brush1");
    touch("Brush1");
    EXPECT_NEAR(groom_bar(), 0.25f, 0.02f); // the same brush: the bar goes on
    touch("Brush2");
    EXPECT_EQ(groom_bar(), 0.0f);
}

} // namespace
} // namespace yearling::testing
