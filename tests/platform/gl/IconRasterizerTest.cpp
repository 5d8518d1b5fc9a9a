#include "platform/gl/IconRasterizer.h"

#include "engine/core/DataReader.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::gl {
namespace {

namespace fs = std::filesystem;

// Whether the picture fills the box on one side and fits it on the other, shows something and is
// premultiplied (no colour brighter than its alpha).
void ExpectFitted(const IconRasterizer::Picture& picture, glm::ivec2 box, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(picture.rgba.size(),
              static_cast<size_t>(picture.size.x) * static_cast<size_t>(picture.size.y) * 4);
    EXPECT_LE(picture.size.x, box.x);
    EXPECT_LE(picture.size.y, box.y);
    EXPECT_TRUE(picture.size.x == box.x || picture.size.y == box.y)
        << picture.size.x << "x" << picture.size.y;
    size_t opaque = 0;
    bool premultiplied = true;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const unsigned char a = picture.rgba[i + 3];
        opaque += a >= 128 ? 1 : 0;
        premultiplied =
            premultiplied && picture.rgba[i] <= a && picture.rgba[i + 1] <= a && picture.rgba[i + 2] <= a;
    }
    EXPECT_GT(opaque, picture.rgba.size() / 4 / 10) << "a tenth of the picture at least is drawn";
    EXPECT_TRUE(premultiplied);
}

// Every icon the shipped layout names, at the sizes its views ask for: from a small badge to a
// large heart on a big window.
TEST(IconRasterizerTest, EveryIconTheLayoutNamesExistsAndRasterises) {
    const auto document = engine::DataReader::ParseFile(fs::path(TT_DATA_DIR) / "ui.json");
    const auto names = engine::UiLayout::IconNames(document);
    for (const char* expected : {"ad", "coin", "hand", "heart", "hint", "home", "ring", "shop"}) {
        EXPECT_EQ(names.count(expected), 1u) << expected << " is not named by ui.json";
    }
    const IconRasterizer icons{engine::DataFiles(TT_DATA_DIR)};
    for (const std::string& name : names) {
        for (const glm::ivec2 box :
             {glm::ivec2(30, 20), glm::ivec2(44, 44), glm::ivec2(140, 153), glm::ivec2(330)}) {
            ExpectFitted(icons.Rasterize(name, box), box, name + " at " + std::to_string(box.x));
        }
    }
    EXPECT_NO_THROW(icons.CheckAll(names));
}

class IconFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tidytrio-icons-" + std::to_string(::getpid()));
        fs::create_directories(folder / "icons");
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "icons" / (name + ".svg"), std::ios::binary) << text;
    }
    // The overlay over the built-in data, as --data gives it.
    IconRasterizer Icons() const { return IconRasterizer(engine::DataFiles(TT_DATA_DIR, folder)); }

    fs::path folder;
};

// A broken icon is a data error naming its file, never a crash: missing, unreadable, no SVG, empty.
TEST_F(IconFilesTest, ABrokenIconIsADataErrorNamingItsFile) {
    Write("garbage", "not a picture at all");
    Write("blank", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"/>)");
    Write("huge", std::string(2 << 20, ' '));
    fs::create_directories(folder / "icons" / "folder.svg");
    struct Case {
        const char* name;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", "cannot be read"}, {"garbage", "is no SVG picture"}, {"blank", "draws nothing"},
        {"huge", "too large"},         {"folder", "cannot be read"},     {"../ui", "is no icon"},
    };
    const IconRasterizer icons = Icons();
    for (const Case& c : cases) {
        try {
            icons.Rasterize(c.name, glm::ivec2(64));
            ADD_FAILURE() << c.name << " rasterised";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), std::string("icons/") + c.name + ".svg");
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(icons.CheckAll({"coin", "garbage"}), engine::DataError);
    EXPECT_THROW(IconRasterizer().Rasterize("coin", glm::ivec2(64)), engine::DataError) << "no data folder";
}

// An overlay's icon replaces the built-in one of the same name, at its own proportions.
TEST_F(IconFilesTest, AnOverlaysIconReplacesTheBuiltInOne) {
    Write("coin", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10" viewBox="0 0 40 10">)"
                  R"(<rect width="40" height="10" fill="#ff0000"/></svg>)");
    const auto picture = Icons().Rasterize("coin", glm::ivec2(80, 80));
    EXPECT_EQ(picture.size, glm::ivec2(80, 20));
    EXPECT_EQ(picture.rgba[0], 255);
    EXPECT_EQ(picture.rgba[1], 0);
    EXPECT_EQ(picture.rgba[3], 255);
}

}  // namespace
}  // namespace platform::gl
