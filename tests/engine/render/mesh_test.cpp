// Deferred meshes: the data is made once, on the first read of any kind, and is then what an
// eagerly made mesh would hold.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// Its bounds run from (0, 0, -1) to (2, 3, 0), with a different extent on each axis, so mixed-up
// axes would show.
MeshData Triangle() {
    MeshData d;
    d.vertices = {Vertex{{0.f, 0.f, 0.f}}, Vertex{{2.f, 0.f, 0.f}}, Vertex{{0.f, 3.f, -1.f}}};
    d.indices = {0, 1, 2};
    return d;
}

TEST(MeshDeferred, TheFirstReadOfAnyKindMakesTheDataOnce) {
    const std::vector<std::pair<std::string, std::function<void(const Mesh&)>>> reads = {
        {"vertices", [](const Mesh& m) { EXPECT_EQ(m.vertices().size(), 3u); }},
        {"indices", [](const Mesh& m) { EXPECT_EQ(m.indices().size(), 3u); }},
        {"triangleCount", [](const Mesh& m) { EXPECT_EQ(m.triangleCount(), 1); }},
        {"bounds",
         [](const Mesh& m) {
             EXPECT_EQ(glm::vec3(m.bounds().min), glm::vec3(0.f, 0.f, -1.f));
             EXPECT_EQ(glm::vec3(m.bounds().max), glm::vec3(2.f, 3.f, 0.f));
         }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        int made = 0;
        // Every kind of read gets a fresh mesh and counter, so each has its turn at being the
        // first.
        const auto mesh = Mesh::Deferred([&made] {
            ++made;
            return Triangle();
        });
        // Taken before any read, as the value to compare with at the end; asking for it must not
        // make the data.
        const auto revision = mesh->revision();
        EXPECT_FALSE(mesh->hasData());
        EXPECT_EQ(made, 0);
        read(*mesh);
        // The second read must find the data in place, without another run of the maker.
        read(*mesh);
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(mesh->hasData());
        EXPECT_EQ(mesh->deferredSource(), nullptr) << "the source is let go once it has run";
        EXPECT_EQ(mesh->revision(), revision) << "making the data is no change to upload again";
    }
}

TEST(MeshDeferred, ChangesAndCopiesSeeTheDeferredData) {
    int made = 0;
    // All the meshes below count into the same variable: it is still 0 after the replaced one and
    // 1 after the tinted one.
    auto source = [&made] {
        ++made;
        return Triangle();
    };
    const auto replaced = Mesh::Deferred(source);
    replaced->SetData({Vertex{}, Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2, 1, 2, 3});
    EXPECT_EQ(made, 0) << "data replaced before it was read is never made";
    EXPECT_EQ(replaced->triangleCount(), 2);

    const auto tinted = Mesh::Deferred(source);
    // Recolouring keeps the positions, so the deferred data has to be made first.
    tinted->SetAllColors(Color::Red());
    EXPECT_EQ(made, 1);
    ASSERT_EQ(tinted->vertices().size(), 3u);
    for (const Vertex& v : tinted->vertices())
        EXPECT_EQ(v.color, Color::Red().ToRGBA8());
    EXPECT_EQ(tinted->vertices()[1].position, glm::vec3(2.f, 0.f, 0.f));

    const auto original = Mesh::Deferred(source);
    const auto copy = original->Clone();
    EXPECT_FALSE(copy->hasData()) << "a copy of an unmade mesh stays unmade";
    EXPECT_NE(copy->id(), original->id());
    EXPECT_EQ(copy->indices(), Triangle().indices);
    // Reading the copy made data for the copy alone; the original still waits for its own first
    // read.
    EXPECT_FALSE(original->hasData());
}

} // namespace
} // namespace engine
