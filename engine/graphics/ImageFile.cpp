/*
 * PNG files pass through stb with four channels forced both ways, so a PixelImage holds tightly
 * packed RGBA whatever channels the file had.
 */
#include "engine/graphics/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool WritePng(const PixelImage& image, const std::string& path) {
    // Widened before multiplying so the product is not formed in int; a buffer of another size is
    // refused, since stb would read past a short one.
    const auto expected = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        return false;
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

bool ReadPng(const std::string& path, PixelImage& out) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    // Set only after decoding succeeded, so a failed read leaves `out` as it was.
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
