// Templates and text resources by path.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Exercises lookup by path for templates, text and typed assets. Each fixture test gets its own
// temporary folder, with an assets folder inside it that Resources reads text from, and removes it
// afterwards. Registered entries are replaced in place, and the last test, which needs no files,
// covers assets made on first load.
class ResourcesTest : public testing::Test {
protected:
    // The test name keeps cases apart when they run at the same time in separate processes. The
    // root sits one level above the assets, which leaves room for files outside them.
    fs::path root =
        fs::temp_directory_path() /
        ("motoway_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path assets = root / "assets";
    Resources res;

    void SetUp() override {
        // Creates the missing parent folders too, so root and assets need no calls of their own.
        fs::create_directories(assets / "Datas");
        res.setAssetsDir(assets);
    }
    void TearDown() override { fs::remove_all(root); }
    static void Write(const fs::path& file, const std::string& text) {
        // Binary mode stops Windows from turning "\n" into "\r\n", which would break the exact
        // text comparisons. The temporary stream closes at the end of this statement, so the file
        // is complete when Write returns.
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, TemplatesAreFoundByPathAndKeepTheirAddressWhenReplaced) {
    Engine e;
    int built = 0;
    const Prefab& first = e.resources().Register("Prefabs/Bike", [&](GameObject&) { built = 1; });
    EXPECT_EQ(first.name(), "Bike");
    EXPECT_EQ(first.path(), "Prefabs/Bike");
    EXPECT_EQ(e.resources().Load("Prefabs/Bike"), &first);
    EXPECT_EQ(e.resources().Load("Prefabs/Nope"), nullptr);
    EXPECT_EQ(e.resources().Load("Bike"), nullptr);
    GameObject& old = e.Instantiate(first);

    const Prefab& second = e.resources().Register("Prefabs/Bike", [&](GameObject&) { built = 2; });
    EXPECT_EQ(&second, &first); // objects built from the old one still point at a live template
    // Copying old goes back to the template it was built from. That template was replaced at the
    // same address, so the new builder runs and sets built to 2.
    e.Instantiate(old);
    EXPECT_EQ(built, 2);
}

TEST_F(ResourcesTest, TextComesFromMemoryFirstThenFromTheAssetsWithKnownExtensions) {
    Write(assets / "Datas" / "level.csv", "id,name\n1,Road\n");
    Write(assets / "Datas" / "notes.txt", "hello");
    EXPECT_EQ(res.LoadText("Datas/level").value_or("?"), "id,name\n1,Road\n");
    EXPECT_EQ(res.LoadText("Datas/level.csv").value_or("?"), "id,name\n1,Road\n");
    EXPECT_EQ(res.LoadText("Datas/notes").value_or("?"), "hello");
    // The file of the same path still exists, so this shows that registered text wins over the
    // disk.
    res.RegisterText("Datas/level", "in memory");
    EXPECT_EQ(res.LoadText("Datas/level").value_or("?"), "in memory");
    EXPECT_FALSE(res.LoadText("Datas/missing"));
    EXPECT_FALSE(res.LoadText("Datas")); // a folder is not a text
    EXPECT_FALSE(res.LoadText(""));
}

TEST_F(ResourcesTest, TextPathsNeverLeaveTheAssetsFolder) {
    // The file really exists and .txt is one of the extensions tried, so a lookup that followed
    // these paths would find it. The requests climb out directly, climb out by way of a valid
    // folder, and use an absolute path.
    Write(root / "secret.txt", "outside");
    EXPECT_FALSE(res.LoadText("../secret"));
    EXPECT_FALSE(res.LoadText("Datas/../../secret"));
    EXPECT_FALSE(res.LoadText((root / "secret").string()));
}

TEST_F(ResourcesTest, AssetsAreFoundByPathAndTypeAndReplacedInPlace) {
    // Picture and Sound have the same layout, so only their type can tell the two assets at
    // "ui/coin" apart.
    struct Picture {
        int id;
    };
    struct Sound {
        int id;
    };
    res.Register<Picture>("ui/coin", std::make_shared<Picture>(Picture{1}));
    res.Register<Sound>("ui/coin", std::make_shared<Sound>(Sound{2}));
    ASSERT_TRUE(res.Load<Picture>("ui/coin"));
    EXPECT_EQ(res.Load<Picture>("ui/coin")->id, 1);
    EXPECT_EQ(res.Load<Sound>("ui/coin")->id, 2); // same path, another type: another asset
    EXPECT_FALSE(res.Load<Picture>("ui/star"));
    EXPECT_FALSE(res.Has("ui/coin")); // assets are not templates

    res.Register<Picture>("ui/coin", std::make_shared<Picture>(Picture{3}));
    res.Register<Picture>("ui/bar", std::make_shared<Picture>(Picture{4}));
    EXPECT_EQ(res.Load<Picture>("ui/coin")->id, 3);
    // The paths come back sorted, not in order of registration, and the replaced coin is listed
    // once.
    EXPECT_EQ(res.assetPaths<Picture>(), (std::vector<std::string>{"ui/bar", "ui/coin"}));
    EXPECT_TRUE(res.assetPaths<int>().empty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(ResourcesLazy, ALazyAssetIsMadeOnceAtItsFirstLoad) {
    Resources resources;
    int made = 0;
    // Registers a factory instead of a finished asset. It captures made by reference, so the
    // counter shows when and how often it runs.
    resources.RegisterLazy<std::string>("ui/tip", [&made] {
        ++made;
        return std::make_shared<std::string>("tip");
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(resources.assetPaths<std::string>(), std::vector<std::string>{"ui/tip"});
    const auto first = resources.Load<std::string>("ui/tip");
    const auto again = resources.Load<std::string>("ui/tip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "tip");
    // Compares the shared pointers, not the text, so both loads must return the very same object.
    EXPECT_EQ(first, again);
    EXPECT_EQ(made, 1);
}

} // namespace
} // namespace engine
