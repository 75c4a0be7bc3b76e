/*
 * Counts reported failures and turns a screen capture into a shared PNG. TakeScreenShot stamps the
 * file name and starts the Capture coroutine, which hands its pixels to SaveImageForSharing. That
 * writes the file through WritePngAtomically, records imageFinalPath and only then calls
 * ShareImage. Stamp, pixels and path pass between the steps in member fields.
 */
#include "ads/general_script.h"

#include <unistd.h>

#include <filesystem>

#include "ads/assign_ad_ids.h"
#include "platform/engine/log.h"
#include "platform/present/screenshot.h"
#include "platform/services/device.h"

namespace game {
namespace {
int reports = 0;
}

engine::Ref<GeneralScript> GeneralScript::_instance;

void GeneralScript::Awake() {
    // The first live service stays; a later copy leaves it alone.
    if (_instance && _instance.Get() != this) return;
    _instance = this;
}

void GeneralScript::Start() { nativeShare = {}; }

void GeneralScript::SendExceptionEmail(std::string_view exception, std::string_view function) {
    ++reports;
    engine::Log::Debug("Diagnostics: {} ({})", exception, function);
}

int GeneralScript::reportCount() { return reports; }

std::string GeneralScript::StampFor(const services::Clock::Local& t) {
    return std::to_string(t.year) + std::to_string(t.month) + std::to_string(t.day) + "_" + std::to_string(t.hour) +
           std::to_string(t.minute) + std::to_string(t.second);
}

void GeneralScript::TakeScreenShot(engine::GameObject* objectToTempHide, engine::GameObject* objectToShowOnScreenShot) {
    currentDateTime = services::Clock::Now();
    fileNameByDate = StampFor(services::Clock::ToLocal(currentDateTime));
    StartCoroutine(Capture(objectToTempHide, objectToShowOnScreenShot), "GeneralScript.Capture");
}

// Both objects are held as Refs and looked up again after the waits, so one destroyed meanwhile is
// skipped.
engine::Task GeneralScript::Capture(engine::Ref<engine::GameObject> hide, engine::Ref<engine::GameObject> show) {
    if (auto* h = hide.Get()) h->SetActive(false);
    if (auto* s = show.Get()) s->SetActive(true);
    // Lets a frame be drawn with the changed visibility, or the copy would still show the old one.
    co_await engine::EndOfFrame();
    textureToSave = present::CaptureScreen(textureWidth, textureHeight);
    co_await engine::EndOfFrame();
    if (auto* h = hide.Get()) h->SetActive(true);
    if (auto* s = show.Get()) s->SetActive(false);
    SaveImageForSharing(textureToSave, textureWidth, textureHeight, "Fernwick", "TempImages" + fileNameByDate);
}

bool WritePngAtomically(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Beside the target, so the rename stays on one file system; the process id keeps two
    // processes off the same temporary file.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    if (!present::SavePng(temp, rgba, width, height)) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool GeneralScript::SaveImageForSharing(const std::vector<uint8_t>& rgba, int width, int height,
                                        const std::string& directoryName, const std::string& pictureName) {
    std::filesystem::path dir = services::Device::persistentDataPath() / directoryName;
    std::error_code ec;
    // A failure here is not checked on its own: it surfaces as a failed PNG write just below.
    std::filesystem::create_directories(dir, ec);
    std::string path = (dir / (pictureName + ".png")).string();
    if (!WritePngAtomically(path, rgba, width, height)) {
        engine::Log::Warn("Share: the screenshot could not be saved, nothing shared");
        return false;
    }
    // Set only after a successful write, because ShareImage sends whatever path is stored here.
    imageFinalPath = path;
    ShareImage();
    return true;
}

void GeneralScript::ShareImage() {
    auto* hub = AssignAdIds::instance.Get();
    nativeShare.text = hub ? hub->textToShare : std::string();
    nativeShare.file = imageFinalPath;
    services::ShareSheet::Share(nativeShare);
}

}  // namespace game
