// ScrollRect: drag, rubber band at the ends, inertia and spring back.
#include "platform/present/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace present {

namespace {

// How far content follows when pulled `over` units past an end of a view `viewSize` long.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return over;
    // The result grows with the pull but stays below viewSize: 100 units over in a view of 200
    // gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target from either side; it then lands on the target with
    // zero velocity instead of swinging back.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::clipScreenRect() const {
    RectTransform* v = view();
    return v ? v->screenRect() : Rect{0, 0, 0, 0};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = view();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v) return {};
    RectSpace cs = c->space();
    // Goes through the screen into the viewport's local space, so content and view are compared in
    // the same units.
    engine::Affine toView = v->space().toScreen.Inverse() * cs.toScreen;
    const Rect& r = cs.rect;
    Vector2 pts[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x + r.width, r.y}), toView.Apply({r.x, r.y + r.height}),
                      toView.Apply({r.x + r.width, r.y + r.height})};
    Bounds b{pts[0], pts[0]};
    for (const Vector2& p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        float excess = Axis(view.size(), a) - Axis(b.size(), a);
        if (excess > 0) {
            // With a view of 0..300 and content at 200..300 with pivot 1, excess is 200 and the
            // centre 250 - 200 * 0.5 = 150. The bounds become 0..300, so the content rests at the
            // top; pivot 0.5 rests it in the middle.
            float centre = (Axis(b.min, a) + Axis(b.max, a)) / 2 - excess * (Axis(c->pivot, a) - 0.5f);
            float half = Axis(view.size(), a) / 2;
            Axis(b.min, a) = centre - half;
            Axis(b.max, a) = centre + half;
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), cb = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        // The offset is what must be added after moving by delta to close a gap at an end. For a
        // view of 0..300 and content of 0..500, delta 40 gives -40, and delta -230 leaves the
        // content ending at 270 and gives 30. The padded bounds are at least as long as the view,
        // so the two ends don't both need correcting.
        float mn = Axis(cb.min, a) + Axis(delta, a), mx = Axis(cb.max, a) + Axis(delta, a);
        float minOffset = Axis(view.min, a) - mn, maxOffset = Axis(view.max, a) - mx;
        if (minOffset < -0.001f) Axis(offset, a) = minOffset;
        else if (maxOffset > 0.001f) Axis(offset, a) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEvent& e) {
    RectTransform* v = view();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    pointerStart_ = v->ScreenToLocal(e.position);
    contentStart_ = c->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
    RectTransform* v = view();
    RectTransform* c = content.Get();
    if (!dragging_ || !v || !c) return;
    // Worked out from where the drag began, not from the previous event, so the rubber band's
    // shortening doesn't build up from event to event.
    Vector2 position = contentStart_ + (v->ScreenToLocal(e.position) - pointerStart_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        // The position now sits exactly at the end, and this gives part of the pull back. With
        // offset -100 in a view of 200, RubberDelta is about -43, so the content stays 43 units
        // past the end.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(position);
}

// The velocity stays as Update measured it during the drag and becomes the fling.
void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
    // Makes the next Update record a fresh position before any speed is measured from it.
    hasPrev_ = false;
}

void ScrollRect::Update() {
    RectTransform* c = content.Get();
    if (!c || !view()) return;
    float dt = engine::Time::unscaledDeltaTime;
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    bool moving = !(offset == Vector2{}) || !(velocity == Vector2{});
    if (!dragging_ && moving) {
        Vector2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(velocity, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float& p = Axis(position, a);
                // The target is the position where the gap closes. v refers into velocity, so a
                // fling that runs past the end hands its speed to the spring.
                p = SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000
                // is about 367 after half a second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
        Vector2 fresh = (c->anchoredPosition - prevPosition_) / dt;
        // At dt 0.016 the new speed counts for 16%, which evens out jerky pointer movement; the
        // cap keeps a frame longer than 0.1 s from overshooting it.
        velocity = Vector2::Lerp(velocity, fresh, std::min(1.f, dt * 10));
    }
    // Recorded while idle too, so the first frame of a drag has a position to measure from.
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
    Vector2 n = normalizedPosition();
    if (!(n == prevNormalized_)) {
        bool first = !hasNormalized_;
        prevNormalized_ = n;
        hasNormalized_ = true;
        if (!first) onValueChanged.Invoke(n);
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds view = ViewBounds(), cb = ContentBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = Axis(cb.size(), a) - Axis(view.size(), a);
        float lead = Axis(view.min, a) - Axis(cb.min, a);
        // Content 500 long in a view of 300 hides 200; with 50 of that before the view's start the
        // result is 0.25. With nothing hidden the division is skipped.
        Axis(out, a) = hidden <= 0.001f ? (lead > 0.001f ? 1.f : 0.f) : lead / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    Vector2 position = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float hidden = Axis(cb.size(), a) - Axis(view.size(), a);
        // The reverse of normalizedPosition: for 0.25 with 200 hidden, the content's start belongs
        // 50 before the view's start, and the position shifts by what is missing.
        float wantMin = Axis(view.min, a) - Axis(value, a) * hidden;
        Axis(position, a) += wantMin - Axis(cb.min, a);
    }
    SetContentPosition(position);
    // A fling still under way would otherwise carry the content off the requested place.
    velocity = {};
}

}  // namespace present
