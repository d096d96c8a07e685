#include "services/GameHintsScreen.h"

std::vector<int> GameHintsScreen::numbers_;
std::vector<std::vector<std::string>> GameHintsScreen::texts_;
