/*
 * Implements the fullscreen hook as a call that does nothing.
 */
#include "util/Specifics.h"

void Specifics::goToFullscreen() {}
