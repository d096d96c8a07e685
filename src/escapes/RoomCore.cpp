/*
 * Runs the fixed machinery of a room: it owns the scene stack, inventory, back button and optional
 * actor, wires taps to handlers and writes the player's input into a byte replay. A tap goes from
 * the sprite's listener through runTap to runWiring, which sends a gameplay message, records the
 * tap, dispatches ROOM_CHANGED and then calls the handler. Gameplay messages come back to
 * onGameplayChange, which picks a sound and refreshes the back button. Documents have to be
 * registered before startRoom and before their sprites are wired, because the replay stores a
 * sprite as a document position plus an object index. After finishRoom or dispose, taps and back
 * presses are ignored.
 */
#include "escapes/RoomCore.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>

#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "escapes/Skin.h"
#include "escapes/events/ActorEvent.h"
#include "escapes/events/GameplayEvent.h"
#include "escapes/events/InventoryEvent.h"
#include "escapes/objects/LevelNumber.h"
#include "escapes/objects/SoundLogs.h"
#include "escapes/objects/ZoomRecord.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/SoundLibrary.h"
#include "platform/Timers.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/events/TouchEvent.h"
#include "services/AdManager.h"
#include "util/Utility.h"

namespace {

// Stands in for the item name at the end of a ".used." message when nothing is selected, so sound
// tables that match on it depend on this exact spelling.
const char* const NO_ITEM = "emptyHanded";

// The runtime's unseeded random source, as opposed to the rooms' seeded puzzles.
double randomFraction() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// Cancels the tweens of the object itself and then of its whole subtree.
void cancelTweensBelow(platform::DisplayObject& object) {
    platform::Tween::cancel(&object);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) cancelTweensBelow(*child);
    }
}

}  // namespace

RoomCore::RoomCore(std::shared_ptr<IPackage> packageBacking, int seed, bool needsActor, int version)
    : _packageBacking(std::move(packageBacking)), _roomSeed(seed), _version(version) {
    setName("#room");
    // Kept as members because the same listener objects have to be passed again when they are
    // removed.
    _gameplayListener = platform::EventListener([this](platform::Event& event) { onGameplayChange(event); });
    _itemClickedListener = platform::EventListener([this](platform::Event& event) { onItemClicked(event); });
    _actorClickedListener = platform::EventListener([this](platform::Event&) { onActorClicked(); });

    _sceneStack = std::make_shared<SceneStack>();
    // The order of the addChild calls sets the layering: the back button and the inventory lie
    // above the scenes, and the sound list comes last.
    addChild(_sceneStack);

    _backButton = std::make_shared<platform::Sprite>();
    _backButton->setName("#back");
    _backButton->addEventListener(platform::TouchEvent::TOUCH_DOWN, [this](platform::Event&) { onBack(); });
    addChild(_backButton);
    syncBackButtonVisibility();

    _inventory = std::make_shared<Inventory>();
    addChild(_inventory);

    _levelNumber = std::make_shared<LevelNumber>();
    addChild(_levelNumber->view());

    if (needsActor) {
        _actor = std::make_shared<Actor>();
        _actor->setVisible(false);
        addChild(_actor);
    }
    listenToParts();

    _soundLogs = std::make_shared<SoundLogs>();
    _soundLogs->setVisible(Configuration::debugShowSoundList);
    addChild(_soundLogs);

    // The replay starts with a header of two bytes, the room version and the version of the replay
    // format. The room version has to fit into one byte to be read back unchanged.
    _replay.bytes() = {static_cast<uint8_t>(_version), REPLAY_SYSTEM_VERSION};

    // Without an application there is no stage to listen to, and the documents advance just when
    // update is called directly.
    if (platform::Application::exists()) {
        const auto& stage = platform::Application::shared().stage();
        _frameStage = stage;
        _enterFrameListener = platform::EventListener([this](platform::Event&) { onEnterFrame(); });
        stage->addEventListener(platform::Event::ENTER_FRAME, _enterFrameListener);
    }
}

// The listeners hold a raw pointer to the room, so they have to be gone before it is. After
// dispose() this does nothing more, since the stage pointer is reset and the parts are null.
RoomCore::~RoomCore() {
    if (auto stage = _frameStage.lock()) stage->removeEventListener(platform::Event::ENTER_FRAME, _enterFrameListener);
    stopListeningToParts();
}

void RoomCore::listenToParts() {
    _sceneStack->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
    _inventory->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
    _inventory->addEventListener(InventoryEvent::ITEM_CLICKED, _itemClickedListener);
    if (_actor) {
        _actor->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
        _actor->addEventListener(ActorEvent::ACTOR_CLICKED, _actorClickedListener);
    }
    // The room listens to itself too, because dispatchGameplayMessage sends its messages from the
    // room.
    addEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
}

void RoomCore::stopListeningToParts() {
    if (_sceneStack) _sceneStack->removeEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
    if (_inventory) {
        _inventory->removeEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
        _inventory->removeEventListener(InventoryEvent::ITEM_CLICKED, _itemClickedListener);
    }
    if (_actor) {
        _actor->removeEventListener(GameplayEvent::GAMEPLAY_CHANGE, _gameplayListener);
        _actor->removeEventListener(ActorEvent::ACTOR_CLICKED, _actorClickedListener);
    }
}

void RoomCore::setSoundHandlers(std::vector<std::shared_ptr<ExporterSupportSound>> soundHandlers) {
    _soundHandlers = std::move(soundHandlers);
}

// Adds a document under a name that must be unique, since sprites find their document by name. The
// followers are linked before the document joins _scenes, otherwise its sprites would be matched
// with themselves. The picture leads come after, so that they can also find objects in the new
// document.
void RoomCore::registerScene(const std::shared_ptr<IDocument>& document) {
    if (sceneIndexFromName(document->name()) != -1) {
        throw std::logic_error("Room already has a document named " + document->name() +
                               "; the replay needs unique document names.");
    }
    makeFollowers(*document);
    _scenes.push_back(document);
    tiePictureLeads();
}

// Ties pictures to the objects they follow, across documents. A lead that names a document not yet
// registered stays in the list and is tried again at the next registration. Once the document is
// there, the object has to exist in it, or this throws.
void RoomCore::tiePictureLeads() {
    for (const auto& document : _scenes) {
        std::erase_if(document->pictureLeads, [this](const IDocument::PictureLead& lead) {
            const int scene = sceneIndexFromName(lead.document);
            if (scene == -1) return false;
            const auto& objects = _scenes[static_cast<size_t>(scene)]->allObjects;
            const auto leader = std::find_if(objects.begin(), objects.end(),
                                             [&lead](const auto& object) { return object->name() == lead.object; });
            if (leader == objects.end()) {
                throw std::logic_error("A picture follows " + lead.document + "." + lead.object +
                                       ", which is no object of the room.");
            }
            lead.picture->setLeader(*leader, lead.whileShown ? platform::DisplayObject::Lead::WhileShown
                                                             : platform::DisplayObject::Lead::WhileHidden,
                                    (*leader)->startAlpha());
            lead.picture->setVisible(true);
            // Returning true drops the lead from the list, so a picture is tied once.
            return true;
        });
    }
}

// Links sprites of the same name in different documents, in both directions. If A, B and C share a
// sprite, registering B links it with A, and registering C links it with A and B, so each copy
// ends up with the two others as followers.
void RoomCore::makeFollowers(const IDocument& document) {
    const auto added = document.sharedSprites();
    for (const auto& earlier : _scenes) {
        for (const auto& theirs : earlier->sharedSprites()) {
            for (const auto& ours : added) {
                if (theirs->name() != ours->name()) continue;
                if (!theirs->followersInternal()) theirs->setFollowersInternal({});
                if (!ours->followersInternal()) ours->setFollowersInternal({});
                theirs->followersInternal()->push_back(ours);
                ours->followersInternal()->push_back(theirs);
            }
        }
    }
}

// Call it after the documents are registered, because the size check covers those known at this
// point. onComplete runs as soon as pushIntro returns.
void RoomCore::startRoom(const std::shared_ptr<IDocument>& scene, std::function<void()> onComplete) {
    for (const auto& document : _scenes) {
        // recordTap stores the object index in a single byte. A document with 255 objects passes
        // and one with 256 is refused.
        if (document->allObjects.size() >= 256) {
            throw std::runtime_error("Too many objects in document (" + document->name() +
                                     ") to save in a byte. Implement VLQ uint saving.");
        }
    }
    const ZoomRecord intro = ZoomRecord::makeCenteredRecord(Configuration::sceneWidth / 2.0,
                                                            Configuration::sceneHeight / 2.0, 1.5,
                                                            Configuration::sceneWidth, Configuration::sceneHeight);
    _sceneStack->pushIntro(scene->sprite(), intro);
    Utility::execute(onComplete);
}

void RoomCore::update(double time, double dt) {
    for (const auto& document : _scenes) document->update(time, dt);
}

void RoomCore::onEnterFrame() {
    const double time = platform::getTimer() * 0.001;
    if (_lastTimer == -1) _lastTimer = static_cast<int>(time);
    update(time, time - _lastTimer);
}

// The order matters: the frame listener goes first so that no update runs on a half cleared room,
// tweens are cancelled while _scenes can still be walked, and listeners are removed while the
// parts still exist. Other methods test for disposal or for null because the pointers are cleared
// here.
void RoomCore::dispose() {
    if (auto stage = _frameStage.lock()) stage->removeEventListener(platform::Event::ENTER_FRAME, _enterFrameListener);
    _frameStage.reset();
    cancelTweens();
    stopListeningToParts();
    _scenes.clear();
    _inventory = nullptr;
    _actor = nullptr;
    _levelNumber = nullptr;
    _sceneStack = nullptr;
    if (_packageBacking) _packageBacking->dispose();
    removeChildren();
}

void RoomCore::cancelTweens() {
    cancelTweensBelow(*this);
    // A document that is not on the scene stack is not below the room in the display tree, so the
    // documents are walked separately.
    for (const auto& document : _scenes) cancelTweensBelow(*document->sprite());
}

void RoomCore::finishRoom(const std::string& exitEvent) {
    // The shell erases the replay store on the exit event: a second exit, or
    // any input recorded afterwards, would bring back a finished level.
    if (_finished) return;
    // Closes the input as well: runWiring, onBack, onItemClicked and onActorClicked return early
    // from here on, even while the exit event is still being handled.
    _finished = true;
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
    dispatchEvent(exitEvent);
}

// The old skin is detached before the new one is attached, and null just removes the current one.
// Attaching needs a room that is already owned by a shared pointer, so this cannot be called from
// the constructor.
void RoomCore::setSkin(std::shared_ptr<Skin> skin) {
    if (_skin) _skin->detach();
    _skin = std::move(skin);
    if (_skin) _skin->attach(sharedFromThis());
}

void RoomCore::setBackButtonEnabled(bool enabled) {
    _backButtonEnabled = enabled;
    syncBackButtonVisibility();
}

int RoomCore::sceneIndexFromName(const std::string& name) const {
    for (size_t i = 0; i < _scenes.size(); ++i) {
        if (_scenes[i]->name() == name) return static_cast<int>(i);
    }
    return -1;
}

// Throws instead of returning -1, because a tap on a sprite without a registered document could
// not be written to the replay.
int RoomCore::documentIndexOf(const InteractiveSprite& sprite) const {
    const int index = sceneIndexFromName(sprite.documentName);
    if (index == -1) {
        throw std::logic_error("Sprite " + sprite.documentName + "." + sprite.name() +
                               " belongs to no document of the room; create its document with createScene.");
    }
    return index;
}

void RoomCore::recordCode(uint8_t code) { _replay.bytes().push_back(code); }

// Writes two bytes. Object 17 of the third document gives REPLAY_SPECIAL_CODE_OFFSET + 2, then 17.
// The offset sets document bytes apart from the single codes for the actor and the back button.
void RoomCore::recordTap(const InteractiveSprite& sprite) {
    recordCode(static_cast<uint8_t>(documentIndexOf(sprite) + REPLAY_SPECIAL_CODE_OFFSET));
    recordCode(static_cast<uint8_t>(sprite.index));
}

void RoomCore::dispatchGameplayMessage(const std::string& message) {
    GameplayEvent event(message);
    dispatchEvent(event);
}

std::string RoomCore::itemPart() const {
    if (_inventory && _inventory->selectedItem()) return _inventory->selectedItem()->name();
    return NO_ITEM;
}

// Adds a handler to a sprite. The first call installs one touch listener and later calls extend
// the list it shares, so the handlers run in the order they were wired.
void RoomCore::assignClickEvent(const InteractiveSpritePtr& clickTarget, std::function<void()> handler,
                                bool redirectsToAnotherTarget) {
    // Called for its exception: a sprite without a document fails here, at wiring time, and not at
    // the first tap. A redirecting sprite is not recorded and needs no document.
    if (!redirectsToAnotherTarget) documentIndexOf(*clickTarget);
    SpriteWirings& entry = _wirings[clickTarget.get()];
    // The map is keyed by address, and a new sprite can get the address of a destroyed one. The
    // weak pointer tells them apart, so the new sprite gets a fresh list and its own listener.
    if (entry.sprite.lock() != clickTarget) {
        entry = {clickTarget, std::make_shared<Wirings>()};
        std::weak_ptr<InteractiveSprite> weakTarget = clickTarget;
        clickTarget->addEventListener(platform::TouchEvent::TOUCH_DOWN,
                                      [this, weakTarget, wirings = entry.wirings](platform::Event&) {
                                          if (auto target = weakTarget.lock()) runTap(target, wirings);
                                      });
    }
    entry.wirings->push_back({std::move(handler), redirectsToAnotherTarget});
}

// Taps can nest, since a redirecting handler dispatches another tap before it returns.
// _tapsInProgress is therefore used as a stack, and the entry is reached by index because a nested
// tap may move the vector's storage.
void RoomCore::runTap(const InteractiveSpritePtr& target, const std::shared_ptr<Wirings>& wirings) {
    _tapsInProgress.emplace_back();
    const size_t tap = _tapsInProgress.size() - 1;
    // A wiring added during the tap runs from the next one, as a listener would.
    const size_t count = wirings->size();
    for (size_t i = 0; i < count && !_tapsInProgress[tap].refused; ++i) {
        // A copy: a handler may wire more and move the list.
        const Wiring wiring = (*wirings)[i];
        runWiring(target, wiring, tap);
    }
    _tapsInProgress.pop_back();
}

void RoomCore::runWiring(const InteractiveSpritePtr& target, const Wiring& wiring, size_t tap) {
    // Tested before every wiring, not once per tap: an earlier handler may have disposed the room,
    // finished it or hidden the target, and the remaining wirings must then not run.
    if (wasDisposed() || _finished || !target->enabled()) return;
    dispatchGameplayMessage(target->documentName + "." + target->name() + ".used." + itemPart());
    if (!wiring.redirects) {
        // Remembers where in the replay this record begins, so it has to be read before recordTap
        // appends its bytes.
        _tapsInProgress[tap].records.push_back(_replay.length());
        recordTap(*target);
    }
    // Recording and ROOM_CHANGED come before the handler, since the handler may finish the room.
    // Taps made by the handler also land behind this one in the replay.
    dispatchEvent(ROOM_CHANGED);
    Utility::execute(wiring.handler);
}

// Records a tap without running the handlers of the sprite, for input that has taken effect in
// some other way.
void RoomCore::recordInputAsTapOn(const InteractiveSprite& sprite) {
    if (wasDisposed() || _finished) return;
    recordTap(sprite);
    dispatchEvent(ROOM_CHANGED);
}

bool RoomCore::evaluatePredicate(const Predicate& predicate) { return !predicate || predicate(); }

void RoomCore::debugTrigger(const InteractiveSpritePtr& sprite, Action callback) {
    // Tested once at wiring time. The callback bypasses runTap, so the trigger itself is not
    // recorded.
    if (!platform::deviceFacts().debuggerRunning) return;
    sprite->addEventListener(platform::TouchEvent::SECONDARY_CLICK,
                             [callback = std::move(callback)](platform::Event&) { Utility::execute(callback); });
}

void RoomCore::switchOffForTouch(const InteractiveSpritePtr& sprite) {
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
}

// Takes the same path as a real touch, so a wired sprite also records this tap in the replay.
void RoomCore::dispatchTap(const InteractiveSpritePtr& sprite) {
    platform::TouchEvent tap(platform::TouchEvent::TOUCH_DOWN, sprite->localToGlobal({0, 0}));
    sprite->dispatchEvent(tap);
}

void RoomCore::onItemClicked(platform::Event& event) {
    if (_finished) return;
    const auto& item = static_cast<InventoryEvent&>(event).item;
    // The item has to belong to a registered document, or documentIndexOf throws.
    recordTap(*item);
    dispatchEvent(ROOM_CHANGED);
}

void RoomCore::onActorClicked() {
    if (_finished) return;
    recordCode(REPLAY_CODE_ACTOR);
    dispatchEvent(ROOM_CHANGED);
}

void RoomCore::onBack() {
    if (wasDisposed() || _finished) return;
    // Recorded before the pop, so that input recorded by a pop callback follows it in the replay.
    recordCode(REPLAY_CODE_BACK_BUTTON);
    _sceneStack->pop();
    dispatchEvent(ROOM_CHANGED);
}

void RoomCore::syncBackButtonVisibility() {
    if (!_sceneStack) return;
    // The bottom scene cannot be left this way, so at least two records are needed. The room's own
    // switch and the top scene can each hide the button as well.
    _backButton->setVisible(_sceneStack->sceneRecordCount() > 1 && _backButtonEnabled &&
                            !_sceneStack->topSceneDisablesBackButton());
}

void RoomCore::changeEnabledState(const std::shared_ptr<IFlippable>& flippable, bool value, bool animated) {
    // An object that already has the wanted state sends no message, so it triggers no sound and no
    // animation.
    if (flippable->enabled() == value) return;
    auto* sprite = dynamic_cast<InteractiveSprite*>(flippable.get());
    if (!sprite) {
        flippable->setEnabled(value);
        return;
    }
    // A hint marker belongs to no document.
    const std::string document = sprite->documentName.empty() ? "null" : sprite->documentName;
    // Hiding the lamp of the document hall sends "hall.lamp.hide". Objects that are not sprites
    // change above without a message.
    dispatchGameplayMessage(document + "." + sprite->name() + (value ? ".show" : ".hide"));
    sprite->changeEnabledState(value, animated);
}

// The first table that knows the message decides. An empty list there means silence and also keeps
// later tables from being asked.
std::optional<std::string> RoomCore::matchSound(const std::string& message) const {
    for (const auto& table : _soundHandlers) {
        const std::vector<std::string>* sounds = table->match(message);
        if (!sounds) continue;
        if (sounds->empty()) return std::nullopt;
        // With three sounds, a fraction of 0.7 gives 2.1 and so index 2. The min below guards
        // against a fraction rounded up to 1.0, which would give index 3.
        const auto index = static_cast<size_t>(randomFraction() * static_cast<double>(sounds->size()));
        return (*sounds)[std::min(index, sounds->size() - 1)];
    }
    return std::nullopt;
}

void RoomCore::onGameplayChange(platform::Event& event) {
    // A room outside the display tree plays nothing and also skips the back button refresh at the
    // end.
    if (!parent() || _soundsDisabled) return;
    const std::string& message = static_cast<GameplayEvent&>(event).message;
    const std::optional<std::string> sound = matchSound(message);
    platform::SoundLibrary& library = platform::SoundLibrary::shared();
    if (sound && library.groupVolume(Configuration::soundGroup) != 0) library.play(*sound, Configuration::soundGroup);
    if (Configuration::debugSoundListEnabled) {
        _soundLogs->add(message, sound.has_value());
        if (Configuration::debugShowSoundList && Configuration::debugSoundMessages) platform::trace(message);
    }
    // The scene stack reports through this same event, so the button follows its changes from
    // here.
    syncBackButtonVisibility();
}
