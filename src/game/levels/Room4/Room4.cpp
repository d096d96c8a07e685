/*
 * Connects the study's views with two close-ups opened from the inventory, the book and the
 * musket, and starts in the main view. The knife comes out of the book, while the musket splits
 * into a barrel and a trigger that are combined with things from the chair. Those two products win
 * the winding key, which opens the box with the fireplace key. Both close-ups pop themselves and
 * drop their item once they have nothing more to give.
 */
#include "game/levels/Room4/Room4.h"

#include <utility>

#include "content/levels/Room4/Room4Book.h"
#include "content/levels/Room4/Room4Bookcase.h"
#include "content/levels/Room4/Room4BookcaseBack.h"
#include "content/levels/Room4/Room4Chair.h"
#include "content/levels/Room4/Room4Fireplace.h"
#include "content/levels/Room4/Room4Items.h"
#include "content/levels/Room4/Room4Main.h"
#include "content/levels/Room4/Room4Mantle.h"
#include "content/levels/Room4/Room4Musket.h"
#include "content/levels/Room4/SoundsRoom4.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room4::Room4(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom4>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room4Items>();
    const auto main = createScene<Room4Main>();
    const auto book = createScene<Room4Book>();
    const auto bookcase = createScene<Room4Bookcase>();
    const auto bookcaseBack = createScene<Room4BookcaseBack>();
    const auto chair = createScene<Room4Chair>();
    const auto fireplace = createScene<Room4Fireplace>();
    const auto mantle = createScene<Room4Mantle>();
    const auto musket = createScene<Room4Musket>();

    // Maps a sprite to the condition that it is disabled. Given to predicateMultiple with a list,
    // it asks whether the whole list is gone, which is how the last buckle and the last musket
    // part are recognised.
    const auto allHidden = [this](const std::shared_ptr<IFlippable>& each) { return predicateDisabled(each); };
    // Runs on the removal that leaves no buckle: the book opens on the knife.
    const Action openBook = actionToggle({book->openBook, book->closedBook, book->knife},
                                         predicateMultiple(Flippables(book->buckleCollection.begin(), book->buckleCollection.end()),
                                                           allHidden));
    // Once both parts are taken the close-up closes and the musket is gone.
    const Action musketEmptied = actionMultiple({actionPopScene(), actionRemoveItem(items->musket)},
                                                predicateMultiple({musket->barrel, musket->trigger}, allHidden));

    actionCombination(items->barrel, items->rope, items->barrelRope);
    actionCombination(items->gun, items->trigger, items->gunFixed);
    actionShowZoom(items->musket, musket);
    actionShowZoom(items->book, book);
    actionMove(main->fireplace, fireplace);
    actionMove(main->bookcase, bookcase);
    actionMove(main->chair, chair);
    actionMove(main->mantle, mantle);
    // The buckles share one follow-up action, so they can be removed in whatever order. After the
    // first and second removal its condition fails and nothing opens; after the third it holds.
    actionRemove(book->buckle1, openBook);
    actionRemove(book->buckle2, openBook);
    actionRemove(book->buckle3, openBook);
    // The pop gives the book back to the inventory; it goes at once.
    actionTake(book->knife, items->knife, {}, actionMultiple({actionPopScene(), actionRemoveItem(items->book)}));
    actionFlip(bookcase->glowStoneSlot, bookcase->glowStone, predicateItem(items->glowStone));
    actionMove(bookcase->button, bookcaseBack);
    // The glow stone must already sit in its slot. Taking the book also toggles the button, which
    // is the way to the back of the bookcase.
    actionTake(bookcase->book, items->book, predicateEnabled(bookcase->glowStone), actionToggle({bookcase->button}));
    // The null target means nothing takes the cap's place. Its being disabled is what the winding
    // key below waits for.
    actionFlip(bookcaseBack->cap, nullptr, predicateItem(items->gunFixed));
    // The cap is asked first, so the barrel on its rope is used up only once the key is free.
    actionTake(bookcaseBack->windingKey, items->windingKey,
               predicateAnd({predicateDisabled(bookcaseBack->cap), predicateItem(items->barrelRope)}));
    actionTake(chair->glowStone, items->glowStone);
    actionTake(chair->gun, items->gun);
    actionTake(chair->rope, items->rope);
    // Each flip brings up the sprite the next one starts from: the knife turns the brick into the
    // lock, the key turns the lock into the stairs, and the stairs are the exit.
    actionFlip(fireplace->brick, fireplace->lock, predicateItem(items->knife));
    actionFlip(fireplace->lock, fireplace->stairs, predicateItem(items->key));
    actionExit(fireplace->stairs);
    actionDiamond(GameMain::DIAMOND_3, mantle->diamond);
    actionTake(mantle->musket, items->musket);
    actionTake(mantle->key, items->key);
    // The winding key is asked for once, on insertion. Three more presses then wind it through
    // inserted1, inserted2 and inserted3, and the last of them opens the box and toggles the key
    // and the diamond.
    actionFlip(mantle->placeKey, mantle->inserted1, predicateItem(items->windingKey));
    actionFlip(mantle->inserted1, mantle->inserted2);
    actionFlip(mantle->inserted2, mantle->inserted3);
    actionFlip(mantle->inserted3, mantle->boxOpen, {}, actionToggle({mantle->key, mantle->diamond}));
    actionTake(musket->barrel, items->barrel, {}, musketEmptied);
    actionTake(musket->trigger, items->trigger, {}, musketEmptied);

    startRoom(main);
}
