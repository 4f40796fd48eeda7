// TextTyper: the story typed letter by letter, whole UTF-8 characters, and the OK button after a second.
#include "menu/text_typer.hpp"
#include "mission_scene.hpp"

namespace yearling::testing {
namespace {

// Shows a story through a TextTyper, lets time pass and compares the text on the panel with the
// beginning of the full story. The Text component is both where the typer finds the story and
// where it types, so the tests keep their own copy to compare with. open_story has to run before
// the other helpers, which look their nodes up under /Story. The last test checks the character
// length function on its own, without a scene.
class Typer : public MissionTest {
protected:
    void open_story(const std::string& story, float pause) {
        open([&](Node& root) {
            Node& panel = root.create_child("Story");
            panel.add_component<Text>().text = story;
            TextTyper& typer = panel.add_component<TextTyper>();
            typer.letterPause = pause;
            Node& ok = panel.create_child("OK");
            ok.set_active(false);
            typer.okbutton = &ok;
        });
    }
    const std::string& typed() { return node("/Story").get_component<Text>()->text; }
    bool ok_shown() { return node("/Story/OK").active_self(); }
};

// At 0.05 s a letter these 40 characters take 2 s, well past the one second after which OK
// appears. All are single bytes, so size() counts letters.
const std::string kForty = "The foal ran to the river in the spring."; // 40 characters

TEST_F(Typer, OkComesAfterASecondWhileTypingGoesOn) {
    ASSERT_EQ(kForty.size(), 40u);
    open_story(kForty, 0.05f);
    seconds(0.95);
    EXPECT_FALSE(ok_shown());
    EXPECT_LT(typed().size(), 40u);
    seconds(0.1);
    EXPECT_TRUE(ok_shown());
    EXPECT_LT(typed().size(), 40u) << "still typing at one second";
    EXPECT_EQ(kForty.substr(0, typed().size()), typed());
    seconds(0.85); // 1.9 s
    EXPECT_LT(typed().size(), 40u);
    seconds(0.2);
    EXPECT_EQ(typed(), kForty) << "done at about two seconds";
}

TEST_F(Typer, AnEmptyStoryStillShowsOk) {
    open_story("", 0.05f);
    seconds(1.05);
    EXPECT_TRUE(ok_shown());
    EXPECT_EQ(typed(), "");
}

TEST_F(Typer, StartingAgainWhileTypingKeepsTheWholeStory) {
    open_story(kForty, 0.05f);
    seconds(0.5);
    ASSERT_GT(typed().size(), 0u);
    ASSERT_LT(typed().size(), 40u);
    // About ten letters are on the panel by now. The typer must start from the story it first
    // took, since reading the Text again would lose the rest.
    node("/Story").get_component<TextTyper>()->StartTyping();
    EXPECT_EQ(typed(), kForty.substr(0, 1)) << "typing starts over from the first letter";
    seconds(2.5);
    EXPECT_EQ(typed(), kForty);
    node("/Story").get_component<TextTyper>()->StartTyping(); // again once done: the whole story again
    seconds(2.5);
    EXPECT_EQ(typed(), kForty);
}

TEST_F(Typer, WholeCharactersOneWaitEach) {
    // Two, three and four bytes: é, 日, and a horse outside the basic plane.
    const std::string story = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x90\xB4z";
    // The story is 1 + 2 + 3 + 4 + 1 = 11 bytes but five characters, so at 0.1 s each it takes
    // half a second.
    open_story(story, 0.1f);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
        if (seen.empty() || seen.back() != typed()) seen.push_back(typed());
        const std::string& now = typed();
        ASSERT_EQ(story.substr(0, now.size()), now);
        if (now.size() < story.size()) {
            // In UTF-8 a byte of the form 10xxxxxx continues a character. If the first byte not
            // yet typed were one, the text would have been cut inside a character.
            EXPECT_NE(static_cast<unsigned char>(story[now.size()]) & 0xC0, 0x80)
                << "split at " << now.size();
        }
        frames(1);
    }
    // "", then one step per character: five characters, five steps.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), story);
}

TEST_F(Typer, APauseOfZeroTypesACharacterAFrame) {
    open_story(kForty, 0.0f);
    // Forty characters need forty typing frames, which leaves five to spare for starting up.
    frames(45);
    EXPECT_EQ(typed(), kForty);
}

// Broken input counts as 1 and not 0, so a caller that steps by the result always moves forward.
TEST(Utf8CharacterLength, CountsWholeCharactersAndStrayBytesAsOne) {
    struct Case {
        std::string text;
        std::size_t expected;
    };
    const Case cases[] = {
        {"a", 1},
        {"\xC3\xA9", 2},
        {"\xE6\x97\xA5", 3},
        {"\xF0\x9F\x90\xB4", 4},
        {"\x80", 1},          // a continuation byte alone
        {"\xC3", 1},          // cut short
        {"\xE6\x97", 1},      // cut short
        {"\xF0\x9F\x90z", 1}, // broken sequence
        {"\xFF", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_character_length(c.text, 0), c.expected) << c.text.size();
}

} // namespace
} // namespace yearling::testing
