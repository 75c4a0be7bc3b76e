// Registers the girl's and the boy's spa.
#pragma once

namespace scenes {
void RegisterSpaScenes();
}
