// GeneralScript: the reporting hook of the ad, promotion and engagement code, and the
// screenshot that is saved and handed to the share sheet.
//
// SendExceptionEmail takes the failure's message and where it happened, keeps no more
// than a count and a debug line, and never fails: callers rely on it returning.
//
// TakeScreenShot hides one object and shows another (each only when given), waits for
// the end of the frame, copies the screen, waits again, puts both objects back, then
// saves "<data folder>/Fernwick/TempImages<stamp>.png" and opens the share sheet with
// the hub's share text. The stamp is year, month, day, "_", hour, minute, second in
// plain decimals (2024-03-07 09:05:30 gives "202437_9530"), so two shots in one
// second, or at 1:11:05 and 11:01:05, share a name and the second replaces the first.
// The PNG is written to a temporary name and renamed into place, so a kill while it is
// written never leaves a torn picture; the share opens only when the write worked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/services/clock.h"
#include "platform/services/share_sheet.h"

namespace game {

class GeneralScript : public engine::Component {
public:
    static engine::Ref<GeneralScript> _instance;

    services::ShareRequest nativeShare;
    std::vector<uint8_t> textureToSave;  // RGBA rows, top first
    int textureWidth = 0, textureHeight = 0;
    services::Clock::TimePoint currentDateTime;
    std::string fileNameByDate;
    std::string imageFinalPath;

    static void SendExceptionEmail(std::string_view exception, std::string_view function);
    static int reportCount();

    void TakeScreenShot(engine::GameObject* objectToTempHide = nullptr,
                        engine::GameObject* objectToShowOnScreenShot = nullptr);
    // Saves RGBA pixels as <data>/<directoryName>/<pictureName>.png and shares it;
    // false (logged, nothing shared) when the file cannot be written.
    bool SaveImageForSharing(const std::vector<uint8_t>& rgba, int width, int height,
                             const std::string& directoryName, const std::string& pictureName);
    void ShareImage();

    static std::string StampFor(const services::Clock::Local& t);

    void Awake() override;
    void Start() override;

private:
    engine::Task Capture(engine::Ref<engine::GameObject> hide, engine::Ref<engine::GameObject> show);
};

// Writes a PNG to a temporary name beside `path` and renames it into place.
bool WritePngAtomically(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace game
