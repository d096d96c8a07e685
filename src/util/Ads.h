#pragma once

#include <functional>

// Inert advertising stub: each call only traces its name.
class Ads {
public:
    void showBanner();
    void hideBanner();
    void showInterstitial();
    void syncLayout();
    // Traces, then calls back at once.
    void showMoPubInterstitial(const std::function<void()>& onComplete);
};
