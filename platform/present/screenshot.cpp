// PNG files of frames and the share picture capture.
#include "platform/present/screenshot.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/engine/work_queue.h"
#include "platform/present/graphics.h"
#include "platform/present/png_encode.h"

namespace present {

namespace {
struct Job {
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> rgba;
    int width = 0, height = 0;
    bool argbWords = false;
};
struct Result {
    std::string path;
    std::string error;  // empty: written
};
}  // namespace

namespace {

// The file, or false with why not.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error,
              bool argbWords = false) {
    if (!rgba || width <= 0 || height <= 0) {
        error = "empty image";
        return false;
    }
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::vector<uint8_t> png = EncodePng(rgba, width, height, size_t(width) * 4, argbWords);
    if (png.empty()) {
        error = "cannot compress the image";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    return ok;
}

// One thread that writes the frames handed to SavePngLater in order; the log lines
// wait for the main thread (the log's history is not shared between threads).
class PngWriter {
public:
    void Add(Job job) { queue_.Add(std::move(job)); }
    void Finish() { queue_.WaitIdle(); }
    std::vector<Result> TakeResults() {
        if (!finished_.load(std::memory_order_acquire)) return {};
        std::lock_guard lock(m_);
        finished_.store(false, std::memory_order_relaxed);
        return std::exchange(results_, {});
    }

private:
    void Write(const Job& job) {
        Result r{job.path, {}};
        WritePng(job.path, job.rgba->data(), job.width, job.height, r.error, job.argbWords);
        std::lock_guard lock(m_);
        results_.push_back(std::move(r));
        finished_.store(true, std::memory_order_release);
    }
    std::mutex m_;
    std::vector<Result> results_;
    std::atomic<bool> finished_{false};
    // One frame written, one waiting (each holds a whole frame); the next waits for
    // room. Last, so its end writes what it holds while the rest is still there.
    engine::WorkQueue<Job> queue_{[this](const Job& job) { Write(job); }, 2};
};

PngWriter& writer() {
    static PngWriter w;
    return w;
}

// The frame buffers not in use. Shared with every buffer handed out, so one let go
// after the pool's end (the writer's last, at exit) is still freed.
struct FramePool {
    static constexpr size_t kKept = 2;  // free ones kept: enough for a shot while one is written
    std::mutex m;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> free;
    void Give(std::vector<uint8_t>* frame) {
        std::unique_ptr<std::vector<uint8_t>> owned(frame);
        std::lock_guard lock(m);
        if (free.size() < kKept) free.push_back(std::move(owned));
    }
};

}  // namespace

std::shared_ptr<std::vector<uint8_t>> TakeFrameBuffer() {
    static const auto pool = std::make_shared<FramePool>();
    std::unique_ptr<std::vector<uint8_t>> frame;
    {
        std::lock_guard lock(pool->m);
        if (!pool->free.empty()) {
            frame = std::move(pool->free.back());
            pool->free.pop_back();
        }
    }
    if (!frame) frame = std::make_unique<std::vector<uint8_t>>();
    return {frame.release(), [keep = pool](std::vector<uint8_t>* f) { keep->Give(f); }};
}

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    std::string error;
    if (WritePng(path, rgba, width, height, error)) return true;
    engine::Log::Error("Graphics: cannot save {}: {}", path, error);
    return false;
}

void SavePngLater(std::string path, std::shared_ptr<const std::vector<uint8_t>> rgba, int width, int height,
                  bool argbWords) {
    if (!rgba || rgba->size() < size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4) {
        engine::Log::Error("Graphics: cannot save {}: empty image", path);
        return;
    }
    writer().Add({std::move(path), std::move(rgba), width, height, argbWords});
}

void ReportPngWrites() {
    for (const Result& r : writer().TakeResults()) {
        if (r.error.empty()) engine::Log::Info("Graphics: screenshot {}", r.path);
        else engine::Log::Error("Graphics: cannot save {}: {}", r.path, r.error);
    }
}

void FinishPngWrites() {
    writer().Finish();
    ReportPngWrites();
}

std::vector<uint8_t> CaptureScreen(int& width, int& height) {
    width = height = 0;
    std::vector<uint8_t> rgba;
    RenderDevice* d = Graphics::device();
    if (!d) return rgba;
    d->RetainFrame(true);
    Graphics::DrawFrame();
    d->RetainFrame(false);
    if (!d->ReadPixels(rgba, width, height)) {
        width = height = 0;
        rgba.clear();
    }
    return rgba;
}

}  // namespace present
