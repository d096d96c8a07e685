#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ExporterSupportSound.h"
#include "export/IDocument.h"
#include "export/objects/IFlippable.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "util/ByteArray.h"
#include "util/packageFormats/IPackage.h"

class Actor;
class Inventory;
class LevelNumber;
class SceneStack;
class Skin;
class SoundLogs;

// The core of a running level ("#room"): its scenes and parts, the tap
// wiring, the replay stream, the lifecycle and the sounds. The building
// blocks live on Room, which derives from it; a level's own blocks use the
// same protected surface.
//
// Every input that changes the room is appended to the replay stream and
// announced with "roomChanged"; every state change is a gameplay message,
// for which the room plays at most one sound.
//
// Children, bottom to top: scene stack, back button, inventory, badge view,
// guide (only when asked for), sound log.
class RoomCore : public platform::Sprite {
public:
    static constexpr const char* ROOM_FINISHED = "roomFinished";
    static constexpr const char* ROOM_CHANGED = "roomChanged";

    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;

    RoomCore(std::shared_ptr<IPackage> packageBacking, int seed, bool needsActor = false, int version = 1);
    ~RoomCore() override;

    // The sound tables, highest priority first.
    void setSoundHandlers(std::vector<std::shared_ptr<ExporterSupportSound>> soundHandlers);

    // Constructs a document with the room's package and registers it: its
    // position in the scene list is its index in the replay stream. Document
    // names must be unique in a room.
    template <class Document>
    std::shared_ptr<Document> createScene() {
        auto document = std::make_shared<Document>(_packageBacking);
        registerScene(document);
        return document;
    }

    // Checks the documents and pushes the main scene with the intro zoom.
    void startRoom(const std::shared_ptr<IDocument>& scene, std::function<void()> onComplete = {});

    // Every document's per-frame update, in scene-list order.
    void update(double time, double dt);
    // Ends the room: no more frames, tweens or stage listeners; the parts
    // and scenes are dropped and the package disposed. The skin stays.
    void dispose();
    bool wasDisposed() const { return _sceneStack == nullptr; }

    // Requests an interstitial and raises exitEvent, once per room: afterwards
    // the room takes no input and records nothing, as the shell has erased its replay.
    void finishRoom(const std::string& exitEvent = ROOM_FINISHED);
    bool finished() const { return _finished; }

    const ByteArray& replay() const { return _replay; }
    const std::vector<std::shared_ptr<IDocument>>& scenes() const { return _scenes; }
    const std::shared_ptr<SceneStack>& sceneStack() const { return _sceneStack; }
    const std::shared_ptr<Inventory>& inventory() const { return _inventory; }
    // Null for a room built without the guide.
    const std::shared_ptr<Actor>& actor() const { return _actor; }
    const std::shared_ptr<SoundLogs>& soundLogs() const { return _soundLogs; }
    const std::shared_ptr<LevelNumber>& levelNumber() const { return _levelNumber; }
    const platform::SpritePtr& backButton() const { return _backButton; }

    const std::shared_ptr<Skin>& skin() const { return _skin; }
    // Detaches the old skin and attaches the new one to the room.
    void setSkin(std::shared_ptr<Skin> skin);

    int roomNumber() const { return _roomNumber; }
    void setRoomNumber(int roomNumber) { _roomNumber = roomNumber; }
    int roomSeed() const { return _roomSeed; }

    // While true, gameplay messages play nothing and are not logged.
    bool soundsDisabled() const { return _soundsDisabled; }
    void setSoundsDisabled(bool disabled) { _soundsDisabled = disabled; }

    bool backButtonEnabled() const { return _backButtonEnabled; }
    void setBackButtonEnabled(bool enabled);

    // Engine-internal: the one path by which the engine shows and hides.
    // Raises the sprite's ".show" or ".hide" message only when the state
    // really changes; a state flag changes silently.
    void changeEnabledState(const std::shared_ptr<IFlippable>& flippable, bool value, bool animated = true);

    // Feeds a stored stream into a freshly built room with animations and
    // sounds off; the room records the inputs again. A record that cannot be
    // performed (cut off, outside the scene list or a document) traces
    // "Replay click has failed" and drops the rest. speed > 0 spaces the inputs
    // that many milliseconds apart instead.
    void loadFromReplay(const ByteArray& replay, int speed = 0);

protected:
    // ===== The surface of the building blocks, Room's and a level's own =====
    // A block wires its taps with assignClickEvent (through Room::actionUse
    // as a rule), keeps its state with keepBlockState, shows and hides with
    // changeEnabledState and raises its own messages with
    // dispatchGameplayMessage. A solved block switches its targets off for
    // touch; taps the program dispatches still reach its handlers, so its own
    // solved flag (or the caller's predicate) refuses them.

    // The tap wiring of every click building block: one more touch-down
    // listener on the sprite, run in wiring order. On a tap of the enabled
    // sprite: its used message, its record (not for a redirect),
    // "roomChanged", then handler.
    void assignClickEvent(const InteractiveSpritePtr& clickTarget, std::function<void()> handler,
                          bool redirectsToAnotherTarget = false);
    void dispatchGameplayMessage(const std::string& message);
    // True for a missing predicate, else its answer.
    static bool evaluatePredicate(const Predicate& predicate);
    // Only in a debugger runtime: a secondary click on sprite runs callback.
    void debugTrigger(const InteractiveSpritePtr& sprite, Action callback);

    // Replay safety of timed blocks: a block that ignores a tap because it is
    // paused (waiting for a delay that takes no time in playback) calls this
    // from its handler. The tap is refused: every record it wrote (one per
    // wiring of the sprite that ran so far) leaves the stream, "roomChanged"
    // is raised when one did, and the sprite's later wirings neither run nor
    // record on it; so the stored stream holds only taps that act in playback
    // as they did live. Outside a handler it does nothing; a redirect's
    // target refuses its own tap, not the redirecting one.
    void retractLastTap();

    // A level's own input that is no tap of the engine's wiring (a drop, say)
    // enters the stream as a tap on sprite: playback dispatches a touch-down
    // at it, so the sprite must answer that by repeating the input. Records
    // and raises "roomChanged", with no used message.
    void recordInputAsTapOn(const InteractiveSprite& sprite);

    // Keeps a block's state as long as the room; tap handlers use it by
    // pointer, delayed callbacks through a weak pointer.
    template <class State> std::shared_ptr<State> keepBlockState() {
        auto state = std::make_shared<State>();
        _blockStates.push_back(state);
        return state;
    }
    // Neither the sprite nor its children take a player's touch any more;
    // state, visibility and alpha stay.
    static void switchOffForTouch(const InteractiveSpritePtr& sprite);
    // A touch-down dispatched straight at the sprite, as auto-solvers tap.
    static void dispatchTap(const InteractiveSpritePtr& sprite);

    // The first scene-list position of a document of that name, -1 for none.
    int sceneIndexFromName(const std::string& name) const;

private:
    static constexpr uint8_t REPLAY_CODE_BACK_BUTTON = 0;
    static constexpr uint8_t REPLAY_CODE_ACTOR = 1;
    static constexpr uint8_t REPLAY_SPECIAL_CODE_OFFSET = 2;
    static constexpr uint8_t REPLAY_SYSTEM_VERSION = 2;

    // One wiring of a sprite: its handler, and whether it redirects (and so records nothing).
    struct Wiring {
        std::function<void()> handler;
        bool redirects;
    };
    using Wirings = std::vector<Wiring>;
    // What the tap being handled has written into the stream, until a wiring
    // refuses it (retractLastTap).
    struct TapInProgress {
        std::vector<size_t> records;
        bool refused = false;
    };
    // A sprite's wirings, run in wiring order by its one touch-down listener.
    struct SpriteWirings {
        std::weak_ptr<InteractiveSprite> sprite;
        std::shared_ptr<Wirings> wirings;
    };

    void registerScene(const std::shared_ptr<IDocument>& document);
    void makeFollowers(const IDocument& document);
    // Ties every registered document's led picture whose object's document
    // is registered now to that object.
    void tiePictureLeads();

    // The scene index of the sprite's document; a sprite of an unregistered
    // document is a fault of the level's code.
    int documentIndexOf(const InteractiveSprite& sprite) const;
    // Appends the two bytes of a tap on a document sprite.
    void recordTap(const InteractiveSprite& sprite);
    void recordCode(uint8_t code);
    // The selected item's name, or "emptyHanded".
    std::string itemPart() const;

    void onBack();
    void onItemClicked(platform::Event& event);
    void onActorClicked();
    void onGameplayChange(platform::Event& event);
    std::optional<std::string> matchSound(const std::string& message) const;
    void syncBackButtonVisibility();
    void onEnterFrame();

    void listenToParts();
    void stopListeningToParts();
    // Cancels the running tweens of every object of the room and its scenes.
    void cancelTweens();

    // One tap on a wired sprite: its wirings in order, each as the tap wiring
    // describes, until one refuses the tap.
    void runTap(const InteractiveSpritePtr& target, const std::shared_ptr<Wirings>& wirings);
    void runWiring(const InteractiveSpritePtr& target, const Wiring& wiring, size_t tap);

    // One input of a stream from position, with the sounds off and then the
    // sound switch as it was; false when it cannot be performed.
    bool replayInputSilently(const std::vector<uint8_t>& bytes, size_t& position);
    bool replayInput(const std::vector<uint8_t>& bytes, size_t& position);
    bool replayTap(uint8_t code, uint8_t index);
    // Spaced playback: each input on its own timer, with animations on.
    void scheduleReplay(const std::vector<uint8_t>& bytes, int speed);

    std::shared_ptr<SceneStack> _sceneStack;
    std::shared_ptr<Inventory> _inventory;
    std::shared_ptr<Actor> _actor;
    std::shared_ptr<LevelNumber> _levelNumber;
    std::shared_ptr<SoundLogs> _soundLogs;
    std::vector<std::shared_ptr<ExporterSupportSound>> _soundHandlers;
    bool _soundsDisabled = false;
    std::shared_ptr<IPackage> _packageBacking;
    std::shared_ptr<Skin> _skin;
    std::vector<std::shared_ptr<IDocument>> _scenes;
    int _roomSeed;
    int _roomNumber = 0;
    platform::SpritePtr _backButton;
    bool _backButtonEnabled = true;
    int _version;
    ByteArray _replay;
    int _lastTimer = -1;
    bool _finished = false;
    std::map<const InteractiveSprite*, SpriteWirings> _wirings;
    // Innermost last: a redirect taps its target inside a tap.
    std::vector<TapInProgress> _tapsInProgress;
    std::vector<std::shared_ptr<void>> _blockStates;

    std::weak_ptr<platform::Stage> _frameStage;
    platform::EventListener _enterFrameListener;
    platform::EventListener _gameplayListener;
    platform::EventListener _itemClickedListener;
    platform::EventListener _actorClickedListener;
};
