#pragma once

#include <memory>
#include <vector>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 10, the room seen at a mouse's size: the thread and the twig spring
// the mousetrap up to the table, where the book's pages and the memory game
// give the needle order, the matchbox puzzle gives a burning match, and the
// bottle, unsealed and set with the needle, falls to open the way out. Holds
// diamond 8 in the book.
class Room10 : public Room {
public:
    Room10(std::shared_ptr<IPackage> packageBacking, int seed);

private:
    // Each button shows its own needle; the last presses, as many as the
    // solution is long, are compared with it after every press.
    void customActionNeedleSequence(const Sprites& buttons, const Sprites& needles,
                                    const InteractiveSpritePtr& needleInsertedFirst, std::vector<int> solution,
                                    Action onComplete);
};
