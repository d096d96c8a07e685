#pragma once

// Animation lengths in seconds. Each is gated by one switch and reads 0 while
// the switch is off, so the player's option and replay playback can shorten
// every animation of a room to nothing.
class Duration {
public:
    // The player's animation options. They live here, below the settings
    // record, which names them (Configuration::expensiveAnimation, ...).
    static bool expensiveAnimationOption;
    static bool lowCostAnimationOption;

    static bool expensiveAnimationEnabled();
    static bool lowCostAnimationEnabled();
    static bool essentialAnimationEnabled();

    // Expensive: scene changes, intro and exit.
    static double sceneZoom();
    static double sceneFade();
    static double sceneZoomFade();
    static double sceneFadeBack();
    static double outro();
    static double intro();

    // Low cost: item pickups.
    static double itemPickup();
    static double itemPickupBlink();

    // Essential: always on outside replay playback.
    static double spriteFade();
    static double sequenceBlink();
    static double memoryFlip();
    static double levelButtonMove();
    static double consoleBlink();
    static double puzzleRotation();
    static double puzzleSwap();
};
