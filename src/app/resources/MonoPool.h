// A simple pool of component clones: a queue of free objects and a list of handed-out ones.
#pragma once

#include <deque>
#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/Template.h"

namespace lexora {

template <class T>
class MonoPool {
public:
    MonoPool(T* prefabObj, engine::GameObject* transNewParent, engine::GameObject* transFreeParent, bool isAutoActive)
        : mIsAutoActive(isAutoActive), mTransNewParent(transNewParent), mTransFreeParent(transFreeParent), mPrefabObj(prefabObj) {}

    T* GetOne() { return GetOne(nullptr); }
    // The oldest free object (moved under the parent at local position zero when both parents are set),
    // or a new clone under the parent keeping the template's local placement.
    T* GetOne(engine::GameObject* parent) {
        if (!parent) parent = mTransNewParent.Get();
        T* obj = nullptr;
        while (!obj && !mQueueObjs.empty()) {
            obj = mQueueObjs.front().Get();  // skips objects destroyed behind the pool's back
            mQueueObjs.pop_front();
        }
        if (!obj) {
            obj = engine::Instantiate(mPrefabObj.Get(), parent);
        } else if (parent && mTransFreeParent) {
            obj->gameObject()->SetParent(parent, true);
            obj->gameObject()->SetLocalPosition(engine::Vec3());
        }
        if (!obj) return nullptr;
        if (mIsAutoActive) obj->gameObject()->SetActive(true);
        mListUsing.emplace_back(obj);
        return obj;
    }

    // Takes back an object that was handed out; others are ignored.
    void FreeOne(T* obj) {
        for (auto it = mListUsing.begin(); it != mListUsing.end(); ++it) {
            if (it->Raw() == obj) {
                if (*it) FreeLogicStep(obj);
                mListUsing.erase(it);
                return;
            }
        }
    }

    void FreeLogicStep(T* obj) {
        if (!obj) return;
        if (mIsAutoActive) obj->gameObject()->SetActive(false);
        if (engine::GameObject* free = mTransFreeParent.Get()) obj->gameObject()->SetParent(free, true);
        mQueueObjs.emplace_back(obj);
    }

    void FreeAll(bool isDestory) {
        if (isDestory) {
            for (auto& h : mListUsing) {
                if (T* t = h.Get()) engine::Destroy(t->gameObject());
            }
            for (auto& h : mQueueObjs) {
                if (T* t = h.Get()) engine::Destroy(t->gameObject());
            }
            mQueueObjs.clear();
        } else {
            for (auto& h : mListUsing) FreeLogicStep(h.Get());
        }
        mListUsing.clear();
    }

    const std::vector<engine::Handle<T>>& ListData() const { return mListUsing; }
    size_t FreeCount() const { return mQueueObjs.size(); }

private:
    bool mIsAutoActive;
    engine::Handle<engine::GameObject> mTransNewParent;
    engine::Handle<engine::GameObject> mTransFreeParent;
    engine::Handle<T> mPrefabObj;
    std::deque<engine::Handle<T>> mQueueObjs;
    std::vector<engine::Handle<T>> mListUsing;
};

}  // namespace lexora
