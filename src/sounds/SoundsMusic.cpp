/*
 * Loads the music file and binds it to one name.
 */
#include "sounds/SoundsMusic.h"

#include "sounds/SoundAssets.h"

SoundsMusic::SoundsMusic() {
    SoundAssets::registerSound(MUSIC_BACKGROUND);
    defineSounds("Music.Background", {MUSIC_BACKGROUND});
}
