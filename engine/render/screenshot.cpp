/*
 * Reads the window's frame back through the renderer, makes it opaque and writes it as a PNG;
 * failures return false with a reason in `error`.
 */
#include "engine/render/screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/render/renderer.h"

namespace engine {

bool WritePng(const PixelImage& image, const std::filesystem::path& file, std::string& error) {
    // The writer below reads four bytes per pixel with no row padding, so a 2 by 2 image must hold
    // exactly 16.
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "the image is empty";
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        // A failure here is left to the write below, which then fails and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool SaveScreenshot(Renderer& renderer, const std::filesystem::path& file, std::string& error) {
    PixelImage image;
    if (!renderer.ReadPixels(nullptr, image, error)) return false;
    // The window has no use for alpha; a PNG with it would show holes where blending left < 1.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return WritePng(image, file, error);
}

} // namespace engine
