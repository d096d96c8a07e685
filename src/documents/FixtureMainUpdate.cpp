#include <cmath>

#include "FixtureMain.h"

// The lamp flickers through its three frames, 20 frames a second.
void FixtureMain::update(double time, double) {
    const int frame = static_cast<int>(std::fmod(time * 20, static_cast<double>(lampCollection.size())));
    for (int i = 0; i < static_cast<int>(lampCollection.size()); ++i) lampCollection[i]->setEnabled(i == frame);
}
