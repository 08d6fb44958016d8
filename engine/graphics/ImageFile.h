#pragma once
// PNG files for screenshots and image checks.
#include <string>

#include "engine/graphics/RenderBackend.h"

namespace engine {

// Writes an RGBA image (rows top to bottom); false when the file cannot be written.
bool WritePng(const PixelImage& image, const std::string& path);

// Reads a PNG into RGBA (rows top to bottom); false when it is missing or not a PNG.
bool ReadPng(const std::string& path, PixelImage& out);

}  // namespace engine
