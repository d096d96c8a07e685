/*
 * Takes the smaller of the two ratios: 1920x1200 gives 1920 / 960 = 2, not 1200 / 540 = 2.22, so
 * nothing overflows.
 */
#include "view/MenuScale.h"

#include "core/Configuration.h"

double MenuScale::of(double width, double height) {
    const double safeWidth = Configuration::gameWidth, safeHeight = Configuration::gameHeight;
    return width / height < safeWidth / safeHeight ? width / safeWidth : height / safeHeight;
}
