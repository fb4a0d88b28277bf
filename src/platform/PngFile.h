#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Writes RGBA pixels (top row first) as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

// Reads a PNG file as RGBA pixels, top row first (for checking screenshots).
bool ReadPng(const std::string& path, int& width, int& height, std::string& rgba);

} // namespace Platform
