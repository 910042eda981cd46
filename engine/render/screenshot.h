#pragma once
// PNG files from the renderer. The app wires --screenshot FILE / --screenshot-at SECONDS as:
//     engine.Step(dt);                                    // Render ran inside the step
//     if (!shot && engine.time().time() >= at) shot = SaveScreenshot(renderer, file, error);
//     window.Swap();                                      // after the read-back
#include <filesystem>
#include <string>

#include "engine/render/pixel_image.h"

namespace engine {

class Renderer;
class RenderTexture;

/// Reads the window's current frame back and writes it as a PNG. False, with the reason in
/// `error`, when the backend has no pixels (null backend) or the file cannot be written.
bool SaveScreenshot(Renderer& renderer, const std::filesystem::path& file, std::string& error);
/// Writes an image (rows top first) as a PNG.
bool WritePng(const PixelImage& image, const std::filesystem::path& file, std::string& error);

} // namespace engine
