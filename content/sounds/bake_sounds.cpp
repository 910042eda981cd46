// Build step: writes every sound of the game as a WAV file into the folder given, so the game
// starts by reading them instead of synthesizing them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/recipes.h"
#include "engine/audio/audio_clip.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const auto recipes = content::sounds::SoundRecipes();
    std::vector<char> ok(recipes.size(), 0);
    {
        // Recipes share nothing, so they bake side by side; the bytes do not depend on it.
        std::vector<std::jthread> workers;
        for (std::size_t i = 0; i < recipes.size(); ++i)
            workers.emplace_back([&, i] {
                const auto clip = recipes[i].make();
                ok[i] = clip->SaveWav(dir / (std::string(recipes[i].name) + ".wav"));
            });
    }
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (!ok[i]) return 1;
    return 0;
}
