/*
 * Loads the two menu sounds and binds each to an event name.
 */
#include "sounds/SoundsMenu.h"

#include "sounds/SoundAssets.h"

SoundsMenu::SoundsMenu() {
    SoundAssets::registerSound(VAULT_OPEN);
    SoundAssets::registerSound(BUTTON_CLICK);
    defineSounds("VaultOpen", {VAULT_OPEN});
    defineSounds("Button.Click", {BUTTON_CLICK});
}
