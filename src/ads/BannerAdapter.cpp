/*
 * Shifts an element by relative moves, so each move has to be undone by its opposite.
 * mCanShowBanner remembers which side the element is on: Awake sets it and makes the first move,
 * and the listeners then lead to RefreshAdapter.
 */
#include "ads/BannerAdapter.h"

#include "ads/ADManager.h"
#include "app/core/WireListener.h"
#include "app/helpers/CommonMethod.h"
#include "engine/GameObject.h"

namespace lexora {

namespace {

// Adding and removing share this one list, so an event added here is also removed on destruction.
void Wire(bool on, BannerAdapter* adapter, void (BannerAdapter::*refresh)(), void (BannerAdapter::*level)(bool, bool)) {
    WireListener(on, EventKey::E_RemoveAD, adapter, refresh);
    WireListener(on, EventKey::MaxMainLevelChange, adapter, level);
    WireListener(on, EventKey::E_PlayerTagChange, adapter, refresh);
    WireListener(on, EventKey::E_ADConfigChange, adapter, refresh);
}

}  // namespace

void BannerAdapter::Awake() {
    offset = scale ? 100.0f : OFFSET;
    mCanShowBanner = ADManager::Instance()->CanShowBanner();
    if (!mCanShowBanner) Move(-offset);
    // With remove-ads owned the banner never comes back: nothing to listen to.
    if (CommonMethod::HaveRemoveAdsProp()) return;
    Wire(true, this, &BannerAdapter::RefreshAdapter, &BannerAdapter::OnMaxMainLevelChange);
    listening_ = true;
}

void BannerAdapter::OnDestroy() {
    if (listening_) Wire(false, this, &BannerAdapter::RefreshAdapter, &BannerAdapter::OnMaxMainLevelChange);
    listening_ = false;
}

void BannerAdapter::RefreshAdapter() {
    bool now = ADManager::Instance()->CanShowBanner();
    // Several events can arrive with the same answer; without this test the element would drift by
    // another offset each time.
    if (now == mCanShowBanner) return;
    mCanShowBanner = now;
    // With an offset of 150, an element at y 300 goes to 150 when the banner is lost and back to
    // 300 when it returns.
    Move(now ? offset : -offset);
}

void BannerAdapter::Move(float dy) {
    engine::Vec3 p = gameObject()->LocalPosition();
    p.y += dy;
    gameObject()->SetLocalPosition(p);
}

}  // namespace lexora
