// The listener: one volume that scales everything that is heard. It belongs to the
// sound device, not to a world, so it holds for the rest of the run.
#pragma once

namespace present {

class AudioListener {
public:
    // 0..1, applied to every source.
    static float volume();
    static void SetVolume(float v);
};

}  // namespace present
