// The advert manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/Singleton.h"

namespace lexora {

class ADManager : public Singleton<ADManager> {
public:
    // The advert session: its start time and configuration refresh.
    struct Session {
        bool isInitialized = false;
        bool isPlayingInterstitialAd = false;
        bool started = false;
        // Records the server time and refreshes the advert configuration once.
        void Start();
        int64_t startSeconds = 0;
    };
    static inline std::unique_ptr<Session> ADSession;

    void Init() { initialized = true; }
    // Shows the banner when asked and allowed (it never is while adverts are not built), else hides it.
    void SetBannerActive(bool pActive, const std::string& pInfo);
    void Dispose() override {
        Singleton::Dispose();
        ADSession.reset();
    }
    bool initialized = false;
    bool bannerShown = false;
    std::string lastBannerInfo;
};

}  // namespace lexora
