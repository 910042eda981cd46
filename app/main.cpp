#include "content/content.h"
#include "engine/core/engine.h"

int main() {
    engine::Engine engine;
    content::RegisterContent(engine);
    engine.LoadSceneNow(content::kFirstScene);
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    return 0;
}
