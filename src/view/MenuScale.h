#pragma once

// The menu layer's scale: the 960x540 safe area of the menu art fitted into
// a screen of width x height (the advertising area excluded). The root lays
// its menu layer out with it, the dialogs' guide bubble follows it.
class MenuScale {
public:
    static double of(double width, double height);
};
