#pragma once

#include "PlaytestDriver.h"
#include "platform/headless/HeadlessPlatform.h"

class Menu;

// Starts the whole application on the headless platform, as the game
// executable does, and runs frames paced by real time until the cover shows;
// the driver then follows every room the level road shows. None when the
// cover did not come within the driver's load timeout.
Menu* startApplicationFollowedBy(platform::headless::HeadlessPlatform& platform, PlaytestDriver& driver);
