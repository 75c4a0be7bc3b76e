// Frames to PNG files: the screenshots of headless runs and the game's share picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace present {

// Writes straight RGBA8 pixels (rows top to bottom) as a PNG; creates the folder.
// False, with one log line, when the file cannot be written.
bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height);
inline bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    return rgba.size() >= size_t(width) * size_t(height) * 4 && SavePng(path, rgba.data(), width, height);
}

// Draws a fresh frame of the current scene now and returns it as RGBA8; empty (and
// 0 x 0) without a device. Call it between frames or from Update, not from a pass.
std::vector<uint8_t> CaptureScreen(int& width, int& height);

}  // namespace present
