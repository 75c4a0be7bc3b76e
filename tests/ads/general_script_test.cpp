// GeneralScript: the capture sequence around the hidden and shown objects, the share
// only after a good write, and a write killed half way that leaves no torn picture.
#include "ads/general_script.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/present/graphics.h"
#include "platform/present/screen.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using game::GeneralScript;

// Adds an offscreen render device and a fixed clock, so that a capture has pixels to read and a
// file name that can be predicted.
class Screenshots : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The device is set before the services start, and the fixture keeps ownership of it.
        // Graphics receives only a raw pointer.
        device = present::SdlRenderDevice::Offscreen(160, 90);
        ASSERT_TRUE(device);
        present::Graphics::SetDevice(device.get());
        StartServices();
        general = GeneralScript::_instance.Get();
        ASSERT_NE(general, nullptr);
        // This is 7 March 2024, 09:05:30 UTC. With a local offset of 0 the picture name does not
        // depend on the time zone of the machine.
        services::Clock::SetNow(services::Clock::TimePoint(std::chrono::seconds(1709802330)));
        services::Clock::SetLocalOffset(0);
    }
    void TearDown() override {
        // Must come before the fixture's members are destroyed, or Graphics would keep a pointer
        // to a deleted device.
        present::Graphics::SetDevice(nullptr);
        present::Screen::Reset();  // the device set the screen's size
    }
    std::unique_ptr<present::SdlRenderDevice> device;
    GeneralScript* general = nullptr;
};

TEST_F(Screenshots, CaptureTogglesTheObjectsThenSavesAndShares) {
    auto* hide = engine::GameObject::Create("HideMe");
    auto* show = engine::GameObject::Create("ShowMe");
    show->SetActive(false);
    // Both objects change at once inside the call, before any frame runs, so the captured frame
    // already shows the new state. They return to their former state within the next three frames.
    general->TakeScreenShot(hide, show);
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_TRUE(show->activeSelf());
    h.Frames(3);
    EXPECT_TRUE(hide->activeSelf());
    EXPECT_FALSE(show->activeSelf());
    // The date and time parts are joined without leading zeros: 2024, 3, 7, then 9, 5, 30 gives
    // 202437_9530.
    const std::string expected = (h.dataDir() / "Fernwick" / "TempImages202437_9530.png").string();
    EXPECT_EQ(general->imageFinalPath, expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    ASSERT_EQ(services::ShareSheet::shared().size(), 1u);
    EXPECT_EQ(services::ShareSheet::shared()[0].file, expected);
    EXPECT_EQ(services::ShareSheet::shared()[0].text, "Look at my makeover!");

    // Only the object to show given: it alone is toggled.
    general->TakeScreenShot(nullptr, show);
    EXPECT_TRUE(show->activeSelf());
    h.Frames(3);
    EXPECT_FALSE(show->activeSelf());
    EXPECT_EQ(services::ShareSheet::shared().size(), 2u) << "same second, same name: replaced and shared again";
}

TEST_F(Screenshots, AFailedWriteSharesNothing) {
    // The picture folder's name is taken by a file: the folder cannot be made.
    std::ofstream(h.dataDir() / "Fernwick") << "not a folder";
    // The call must survive the failed write. The share list and imageFinalPath both stay empty,
    // so no later step can pick up a picture that does not exist.
    general->TakeScreenShot();
    h.Frames(3);
    EXPECT_TRUE(services::ShareSheet::shared().empty());
    EXPECT_TRUE(general->imageFinalPath.empty());
    EXPECT_TRUE(engine::Log::Contains("nothing shared"));
}

// A child process writes the same picture over and over and is killed at different moments. The
// file under its final name must then be either absent or complete.
TEST(ScreenshotWrite, AKillWhileWritingLeavesNoTornPicture) {
    auto dir = std::filesystem::temp_directory_path() / ("makeover-kill-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "TempImages1.png").string();
    std::vector<uint8_t> rgba(size_t(1200) * 900 * 4);
    // Noisy pixels make the encoded file large and slow to write, which raises the chance that the
    // kill lands in the middle of a write.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t((i * 2654435761u) >> 13);  // poorly compressible
    for (int round = 0; round < 4; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test runner. SIGKILL
            // cannot be caught, so no cleanup code runs in the child either.
            for (;;) game::WritePngAtomically(path, rgba, 1200, 900);
        }
        // The delays are 40, 65, 90 and 115 ms, so the rounds interrupt the writer at different
        // points.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 25 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        if (!std::filesystem::exists(path)) continue;  // killed before the first rename
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << "the picture under its final name is whole: " << IMG_GetError();
        EXPECT_EQ(s->w, 1200);
        EXPECT_EQ(s->h, 900);
        SDL_FreeSurface(s);
    }
    // Removes the whole folder, including unfinished files that a killed child may have left
    // beside the picture.
    std::filesystem::remove_all(dir);
}

}  // namespace
