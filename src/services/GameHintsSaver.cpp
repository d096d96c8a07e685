#include "services/GameHintsSaver.h"

GameHintsSaver& GameHintsSaver::instance() {
    static GameHintsSaver saver;
    return saver;
}
