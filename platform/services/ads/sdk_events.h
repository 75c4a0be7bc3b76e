// What the simulated ad SDKs deliver and how: handler lists whose subscriptions
// disconnect themselves, and the queue that hands SDK notifications to the main loop.
//
//   services::ads::Connection c = sdk.onLoaded.AddListener([this] { ... });
//   // the handler is gone once `c` is destroyed or reset: a component keeps its
//   // connections as members, so its subscriptions go with it.
//
// Notifications are never delivered inside the call that caused them: SdkQueue::Post
// holds them until a later frame (at least the next one) and until their delay has
// passed in real time; SdkQueue::Pump, run once per frame by the SdkRunner component,
// delivers the due ones in the order they were posted.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/present/ui/ui_event.h"

namespace services::ads {

// Handler lists of the SDKs are the interface's listener lists; a subscription is a
// connection that disconnects itself when its owner goes.
template <typename... Args>
using Signal = present::Listeners<Args...>;
using Connection = present::ScopedConnection;

class SdkQueue {
public:
    // Delivered in a later frame, once `delaySeconds` of real time have passed.
    static void Post(std::function<void()> fn, float delaySeconds = 0);
    // Runs every due notification; ones posted meanwhile wait for a later frame.
    static void Pump();
    static size_t pending();
    static void Clear();
};

}  // namespace services::ads
