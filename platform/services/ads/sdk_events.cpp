#include "platform/services/ads/sdk_events.h"

#include "platform/engine/time.h"

namespace services::ads {
namespace {

struct Posted {
    int frame;    // frame in which it was posted
    double at;    // real time from which it may run
    std::function<void()> fn;
};

struct Queue {
    std::vector<Posted> items;
    std::vector<Posted> running;  // the batch being delivered (kept to reuse its buffer)
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void SdkQueue::Post(std::function<void()> fn, float delaySeconds) {
    queue().items.push_back({engine::Time::frameCount, engine::Time::unscaledTime + double(delaySeconds), std::move(fn)});
}

void SdkQueue::Pump() {
    auto& q = queue();
    if (q.items.empty()) return;
    const int frame = engine::Time::frameCount;
    const double now = engine::Time::unscaledTime + 1e-9;
    q.running.clear();
    // Stable split: due ones run now in post order, the rest stay in order.
    size_t keep = 0;
    for (size_t i = 0; i < q.items.size(); ++i) {
        Posted& p = q.items[i];
        if (p.frame < frame && p.at <= now) q.running.push_back(std::move(p));
        else q.items[keep++] = std::move(p);
    }
    q.items.resize(keep);
    auto batch = std::move(q.running);
    for (auto& p : batch) p.fn();
    batch.clear();
    q.running = std::move(batch);
}

size_t SdkQueue::pending() { return queue().items.size(); }

void SdkQueue::Clear() {
    queue().items.clear();
    queue().running.clear();
}

}  // namespace services::ads
