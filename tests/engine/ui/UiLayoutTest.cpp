/*
 * Builds UI trees from JSON and checks the objects, the component fields and the errors that come
 * out. A text is parsed into a document, Section picks one root node of it, Build creates that
 * node's objects in the scene with the component types the registry knows, and Require finds them
 * again by path. Whatever is missing or malformed is thrown as a DataError that carries the file
 * name and the place in the document. A test that needs more component types registers them before
 * it calls Build.
 */
#include "engine/core/DataReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tests rely on details of this text: Play hangs from the bottom centre of a stretched board,
// Shade is inactive and has no Button, and there is no "loader" section.
const char* kLayout = R"({
  "game": {
    "name": "Canvas",
    "components": [{ "type": "Canvas", "matchWidthOrHeight": 1 }],
    "children": [
      { "name": "Board", "rect": { "stretch": true },
        "children": [
          { "name": "Play", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 40], "size": [300, 120] },
            "components": [
              { "type": "Image", "shape": "roundedRect", "cornerRadius": 24, "color": "#336699" },
              { "type": "Button", "interactable": false },
              { "type": "Label", "text": "Play <size=30>now</size>", "fontSize": 60, "bold": true, "align": "left" }
            ] }
        ] },
      { "name": "Shade", "active": false, "rect": { "stretch": true },
        "components": [{ "type": "Image", "color": [0, 0, 0, 0.5] }, { "type": "View", "animation": "fade" }] }
    ]
  }
})";

class UiLayoutTest : public ::testing::Test {
protected:
    // Makes a new UiLayout for each call from the fixture's registry, so types a test has
    // registered by then are known. The "ui.json" is the file name that errors report; the node
    // itself comes from the caller.
    GameObject& Build(const nlohmann::json& node) { return UiLayout(registry, "ui.json").Build(scene, node); }
    static nlohmann::json Parse(const char* text) { return nlohmann::json::parse(text); }

    // The runtime is declared before the scene because the scene is constructed from it, and
    // members are initialised in the order of their declaration.
    Runtime runtime;
    Scene scene{runtime, "Layout"};
    UiComponentRegistry registry = UiComponentRegistry::WithEngineComponents();
};

TEST_F(UiLayoutTest, BuildsTheTreeWithItsComponentsAndFields) {
    const auto document = Parse(kLayout);
    Build(UiLayout::Section(document, "game", "ui.json"));
    auto& play = UiLayout::Require<Button>(scene, "Canvas/Board/Play", "ui.json");
    EXPECT_FALSE(play.interactable);
    const auto* image = play.gameObject().GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->shape, ImageShape::RoundedRect);
    // The last pair of "#336699" is blue: 0x99 is 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(image->color.b, 0x99 / 255.0f, 1e-4f);
    const auto* label = play.gameObject().GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Play <size=30>now</size>");
    EXPECT_TRUE(label->bold);
    EXPECT_EQ(label->align, TextAlign::Left);
    EXPECT_FLOAT_EQ(scene.FindObject("Canvas")->GetComponent<Canvas>()->matchWidthOrHeight, 1.0f);
    const Rect rect = play.gameObject().GetComponent<RectTransform>()->CanvasRect();
    // Anchor and pivot both have y 0, so the position's 40 is the gap from the board's bottom edge
    // to the button's. With a pivot of 0.5 the edge would lie at 40 - 60 = -20.
    EXPECT_NEAR(rect.min.y, 40.0f, 1e-3f);
    EXPECT_NEAR(rect.Size().x, 300.0f, 1e-3f);

    // Require finds an object that is inactive too, which is how the game can bind views that
    // start hidden.
    auto& shade = UiLayout::Require<View>(scene, "Canvas/Shade", "ui.json");
    EXPECT_FALSE(shade.gameObject().ActiveSelf());
    EXPECT_EQ(shade.animation, ViewAnimation::Fade);
}

TEST_F(UiLayoutTest, AMissingRefIsAStartUpErrorNamingIt) {
    const auto document = Parse(kLayout);
    Build(UiLayout::Section(document, "game", "ui.json"));
    try {
        UiLayout::RequireObject(scene, "Canvas/Board/OpenPlaceBtn", "ui.json");
        // FAIL is reached only when nothing was thrown, and it ends the test there.
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), "ui.json");
        // The error names the whole path that was asked for, not just the part that could not be
        // found.
        EXPECT_EQ(e.Field(), "Canvas/Board/OpenPlaceBtn");
    }
    // An object that is there but lacks the component the game binds is an error too.
    EXPECT_THROW(UiLayout::Require<Button>(scene, "Canvas/Shade", "ui.json"), DataError);
    EXPECT_THROW(UiLayout::Section(document, "loader", "ui.json"), DataError);
}

TEST_F(UiLayoutTest, BadNodesNameTheirPlace) {
    // One faulty document and the place its error has to name.
    struct Case {
        const char* json;
        const char* field;
    };
    // A place is the node's path joined by slashes, then the JSON keys joined by dots, with list
    // entries counted from 0. A node whose name is missing or holds a slash has no usable path of
    // its own, so its parent is named: "Canvas.name". A key that is not known, such as "colour",
    // is an error and is not skipped. Icon names are refused when empty, when they hold a path or
    // when they have a capital letter, while "coin" and "heart-2" pass further below.
    const Case cases[] = {
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "Sprite"}]}]})",
         "Canvas/A.components[0].type"},
        {R"({"name": "Canvas", "children": [{"name": "A", "colour": "#fff"}]})", "Canvas/A.colour"},
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "Image", "color": "blue"}]}]})",
         "Canvas/A.components[0].color"},
        {R"({"name": "Canvas", "children": [{"name": "A", "rect": {"size": [1]}}]})", "Canvas/A.rect.size"},
        {R"({"name": "Canvas", "children": [{"rect": {}}]})", "Canvas.name"},
        {R"({"name": "Canvas", "children": [{"name": "A/B"}]})", "Canvas.name"},
        // An icon's name is a plain file name: it never reads outside the icons folder.
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "Image", "icon": "../ui"}]}]})",
         "Canvas/A.components[0].icon"},
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "Image", "icon": ""}]}]})",
         "Canvas/A.components[0].icon"},
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "Image", "icon": "Coin"}]}]})",
         "Canvas/A.components[0].icon"},
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "ParticleEffect", "count": -1}]}]})",
         "Canvas/A.components[0].count"},
        {R"({"name": "Canvas", "children": [{"name": "A", "components": [{"type": "ParticleEffect", "lifetime": 0}]}]})",
         "Canvas/A.components[0].lifetime"},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, so objects made before the error was thrown cannot meet
        // the next case, whose root is called Canvas as well.
        Scene fresh(runtime, "Bad");
        try {
            UiLayout(registry, "ui.json").Build(fresh, Parse(c.json));
            // Unlike FAIL, this records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const DataError& e) {
            EXPECT_EQ(e.Field(), c.field) << c.json << ": " << e.what();
        }
    }
}

// The icons a program must be able to draw: every Image's icon in any section at any depth, once each.
TEST_F(UiLayoutTest, ImagesNameTheirIconsAndTheDocumentListsThemAll) {
    const auto document = Parse(R"({
      "game": { "name": "Canvas", "children": [
        { "name": "Coin", "components": [{ "type": "Image", "icon": "coin", "color": "#ffffff80" }],
          "children": [{ "name": "Again", "components": [{ "type": "Image", "icon": "coin" }] },
                       { "name": "Text", "components": [{ "type": "Label", "text": "icon" }] }] },
        { "name": "Burst", "components": [{ "type": "ParticleEffect", "count": 12, "speed": 900, "seed": 7,
                                            "startColor": "#ff0000" }] } ] },
      "loader": { "name": "LoaderCanvas", "children": [
        { "name": "Heart", "components": [{ "type": "Image", "icon": "heart-2" }] },
        { "name": "Disc", "components": [{ "type": "Image", "shape": "circle" }] } ] }
    })");
    // Read from the document alone, before anything is built. "coin" is on two nodes, one inside
    // the other, and comes once; the label's text "icon" is a value and not a key, and Disc has no
    // icon to give.
    EXPECT_EQ(UiLayout::IconNames(document), (std::set<std::string>{"coin", "heart-2"}));
    Build(UiLayout::Section(document, "game", "ui.json"));
    const auto& coin = UiLayout::Require<Image>(scene, "Canvas/Coin", "ui.json");
    EXPECT_EQ(coin.icon, "coin");
    // The fourth pair of "#ffffff80" is alpha: 0x80 is 128, about half.
    EXPECT_NEAR(coin.color.a, 128.0f / 255.0f, 1e-4f);
    const auto& burst = UiLayout::Require<ParticleEffect>(scene, "Canvas/Burst", "ui.json");
    EXPECT_EQ(burst.settings.count, 12);
    EXPECT_FLOAT_EQ(burst.settings.speed, 900.0f);
    EXPECT_EQ(burst.seed, 7u);
    // A colour of three pairs leaves alpha at 1.
    EXPECT_EQ(burst.settings.startColor, glm::vec4(1, 0, 0, 1));
    // A second root goes into the same scene; paths begin with the root's name, so the two trees
    // stay apart.
    Build(UiLayout::Section(document, "loader", "ui.json"));
    EXPECT_TRUE(UiLayout::Require<Image>(scene, "LoaderCanvas/Disc", "ui.json").icon.empty());
}

TEST_F(UiLayoutTest, GameTypesJoinThroughTheRegistry) {
    int made = 0;
    // Has to come before Build, which throws for a type it does not know, as the "Sprite" case
    // above shows. The counter is captured by reference, so the callback may only run while this
    // test body does.
    registry.Register("Spinner", [&made](GameObject& o, const DataReader& r) {
        float speed = 0.0f;
        r.Required("speed", speed);
        o.AddComponent<Image>().rotation = speed;
        ++made;
    });
    Build(Parse(
        R"({"name": "Canvas", "children": [{"name": "S", "components": [{"type": "Spinner", "speed": 90}]}]})"));
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(scene.FindObject("Canvas/S")->GetComponent<Image>()->rotation, 90.0f);
}

TEST_F(UiLayoutTest, TheShippedLayoutHasEveryNodeTheGameBinds) {
    // The shipped layout names the game's input relays too (the lobby's strip has a drag catcher);
    // the engine knows none of them, so here they are built as the engine types they extend.
    registry.Register("SpriteTapCatcher", [](GameObject&, const DataReader&) {});
    // The engine's own reader fills the component, so the node's fields are read as those of a
    // plain ScrollView.
    registry.Register("ScrollRectUpgraded", [](GameObject& o, const DataReader& r) {
        UiComponentRegistry::ReadScrollView(r, o.AddComponent<ScrollView>());
    });
    // Adds a real Button, so that Require<Button> finds the objects that use this type.
    registry.Register("MyButton", [](GameObject& o, const DataReader& r) {
        UiComponentRegistry::ReadButton(r, o.AddComponent<Button>());
    });
    // Reads the layout from the source tree, so renaming a node in data/ui.json that is looked up
    // below fails this test.
    const auto document = DataReader::ParseFile(std::string(TT_SOURCE_DIR) + "/data/ui.json");
    Build(UiLayout::Section(document, "game", "ui.json"));
    Build(UiLayout::Section(document, "loader", "ui.json"));
    EXPECT_FALSE(UiLayout::Require<View>(scene, "Canvas/Shade", "ui.json").gameObject().ActiveSelf());
    EXPECT_FALSE(UiLayout::Require<Button>(scene, "Canvas/Board/OpenPlaceBtn", "ui.json").interactable);
    // The result is not needed here and below: a missing object or component throws, and that
    // alone fails the test.
    UiLayout::RequireObject(scene, "Canvas/DebugConsole", "ui.json");
    UiLayout::Require<View>(scene, "LoaderCanvas/LoaderView", "ui.json");
    UiLayout::Require<RectTransform>(scene, "LoaderCanvas/LoaderView/Bar/Fill", "ui.json");
}

}  // namespace
}  // namespace engine
