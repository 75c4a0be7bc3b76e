// Frames to PNG files: the screenshots of headless runs and the game's share picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace present {

// Writes straight RGBA8 pixels (rows top to bottom) as a PNG; creates the folder.
// False, with one log line, when the file cannot be written.
bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height);
inline bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    return rgba.size() >= size_t(width) * size_t(height) * 4 && SavePng(path, rgba.data(), width, height);
}

// The same on a thread of its own, so the game goes on while a frame is compressed:
// `rgba` is held until written. One frame may wait while another is written; the
// next waits for room.
// ReportPngWrites logs, on the calling (main) thread, "Graphics: screenshot <path>" or
// the error for every file finished since; FinishPngWrites waits for all, then reports.
// With `argbWords` the pixels are 0xAARRGGBB words (see EncodePng).
void SavePngLater(std::string path, std::shared_ptr<const std::vector<uint8_t>> rgba, int width, int height,
                  bool argbWords = false);
// A buffer to read a frame into for SavePngLater: one of a few that go round (it
// comes back when the last holder lets go), so a screenshot neither allocates nor
// touches fresh pages once the first few are made. Holds the last frame read into it.
std::shared_ptr<std::vector<uint8_t>> TakeFrameBuffer();
void ReportPngWrites();
void FinishPngWrites();

// Draws a fresh frame of the current scene now and returns it as RGBA8; empty (and
// 0 x 0) without a device. Call it between frames or from Update, not from a pass.
std::vector<uint8_t> CaptureScreen(int& width, int& height);

}  // namespace present
