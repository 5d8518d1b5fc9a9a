/*
 * Drives a one-line text field through a simulated pointer and keyboard and checks its text, its
 * label and the endings it reports. The fixture builds the field once per test on a shared test
 * scene; input is queued in the runtime and a frame step then delivers it. Focus comes from a tap
 * at the centre, so tests that edit tap before they type.
 */
#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class TextInputTest : public ::testing::Test {
protected:
    TextInputTest() {
        auto& field = ui.Element("Name", nullptr, {0.5f, 0.5f}, {600, 100});
        field.AddComponent<Image>();
        auto& text = ui.Element("Text", &field, {0.5f, 0.5f}, {580, 90});
        label = &text.AddComponent<Label>();
        label->color = glm::vec4(0, 0, 0, 1);
        input = &field.AddComponent<TextInput>();
        input->placeholder = "Your name";
        input->characterLimit = 5;
        ended = input->OnEndEdit.Subscribe([this](const std::string& t) { endings.push_back(t); });
        ui.Step();
    }
    void Type(const std::string& text) {
        // Queued text reaches the field during the frame that follows, so the step must come
        // second.
        ui.runtime.input.AddTypedText(text);
        ui.Step();
    }
    void Key(Key key) {
        ui.runtime.input.TapKey(key);
        ui.Step();
    }

    testing::UiTestScene ui;
    Label* label;
    TextInput* input;
    // Declared after ui, so it is destroyed first and no callback can reach the fixture while the
    // scene is torn down.
    Subscription ended;
    std::vector<std::string> endings;
    const glm::vec2 centre{540, 960};
};

TEST_F(TextInputTest, ShowsThePlaceholderUntilFocused) {
    EXPECT_EQ(label->text, "Your name");
    Type("ab");
    EXPECT_EQ(input->text, "") << "typing goes nowhere while the field is not focused";
}

TEST_F(TextInputTest, AFocusedFieldTakesTypingBackspaceAndItsLimit) {
    ui.Tap(ui.Screen(centre));
    ASSERT_TRUE(input->IsFocused());
    Type("Zoë");
    EXPECT_EQ(input->text, "Zoë");
    Key(Key::Backspace);
    EXPECT_EQ(input->text, "Zo") << "one code point, all its bytes";
    // "Zo" leaves room for three of the five code points, so "rro" is taken and "!!" is dropped.
    Type("rro!!");
    EXPECT_EQ(input->text, "Zorro");
    Key(Key::Return);
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(endings, std::vector<std::string>{"Zorro"});
}

TEST_F(TextInputTest, APressElsewhereEndsTheEdit) {
    ui.Tap(ui.Screen(centre));
    Type("Al");
    // The field is 600 by 100 around (540, 960), so (100, 100) lies well outside it.
    ui.Tap(ui.Screen({100, 100}));
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(endings, std::vector<std::string>{"Al"});
    EXPECT_EQ(label->text, "Al");
}

TEST(TextInputUtf8, CountsAndCutsCodePoints) {
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so a byte count would give 10.
    EXPECT_EQ(TextInput::CodePointCount("añ€😀"), 4);
    EXPECT_EQ(TextInput::WithoutLastCodePoint("añ€😀"), "añ€");
    EXPECT_EQ(TextInput::WithoutLastCodePoint("a"), "");
    EXPECT_EQ(TextInput::WithoutLastCodePoint(""), "");
}

}  // namespace
}  // namespace engine
