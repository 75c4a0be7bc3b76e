// The drawn part of a simulated banner: a strip with the network's name at one of the
// SDK's seven positions (0 top, 1 bottom, 2 top-left, 3 top-right, 4 bottom-left,
// 5 bottom-right, 6 centre), in a canvas of its own in the survivors scene, above the
// scenes and below a full-screen test ad. It starts hidden.
//
// Standard size keeps the SDK's 320 x 50 shape at 256 x 40 reference units of a
// 1920 x 1080 screen, scaled by the smaller of the screen's two ratios to it, so the
// strip stays below the scenes' bottom controls at every shape; the smart size spans
// the screen's width.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace services::ads {

class BannerStrip : public engine::Component {
public:
    static constexpr int kCanvasOrder = 31000;
    static constexpr float kHeight = 40;  // reference units
    static constexpr float kStandardWidth = 256;

    // A new strip object "AdBanner" (hidden); `smart`: full width.
    static BannerStrip* Create(const std::string& network, int position, bool smart);

    void SetVisible(bool on);
    void Update() override;
    bool visible() const;
};

}  // namespace services::ads
