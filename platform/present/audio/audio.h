// The sound device (the listener's volume is in audio_listener.h).
//
//   Audio::Init()      opens the default output (44.1 kHz, stereo, 16-bit) through
//                      SDL_mixer. With no device it writes one line,
//                      "Audio: no device (<reason>), running silent", and the game runs on:
//                      sources keep their state (what plays, for how long) by the clip
//                      lengths against the engine's clock, so logic behaves the same.
//   Audio::Expect()    a device is to be opened soon (a start opens it after its
//                      first frame): loops started meanwhile wait and begin once it is.
//   Audio::Update()    each frame: starts the loops whose samples are ready (a deferred
//                      clip is made on a thread of the audio's own, not in a frame).
//   Audio::Shutdown()  stops every sound and closes the device.
//
// Sounds run in real time (Time::unscaledTime): a paused or fast-forwarded game does
// not stretch them. AudioListener::SetVolume scales everything that is heard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace present {

class Audio {
public:
    // True when a device is open; safe to call again (a second call does nothing).
    static bool Init();
    static void Expect();
    static void Update();
    static void Shutdown();
    static bool deviceOpen();
    // Channels holding a sound that was started and not stopped (a one-shot keeps its
    // channel until it is reused): for tests of what reaches the device.
    static int channelsInUse();

    // Names of the clips started lately (newest last, at most 64): for tests and the
    // debug overlay, so "a tap plays a click" can be checked without a device.
    static const std::vector<std::string>& RecentPlays();
    static void ClearRecentPlays();
};

}  // namespace present
