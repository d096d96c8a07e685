#pragma once

#include <functional>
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

// The base of every level class and the root of a running level ("#room").
// A level's constructor sets the sound tables, creates its scene documents
// with createScene, wires its logic with the building blocks and calls
// startRoom. Every input that changes the room is appended to the replay
// stream and announced with "roomChanged"; every state change is a gameplay
// message, for which the room plays at most one sound.
//
// Children, bottom to top: scene stack, back button, inventory, badge view,
// guide (only when asked for), sound log.
class Room : public platform::Sprite {
public:
    static constexpr const char* ROOM_FINISHED = "roomFinished";
    static constexpr const char* ROOM_CHANGED = "roomChanged";

    Room(std::shared_ptr<IPackage> packageBacking, int seed, bool needsActor = false, int version = 1);
    ~Room() override;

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

protected:
    // The tap wiring of every click building block: one more touch-down
    // listener on the sprite, run in wiring order. On a tap of the enabled
    // sprite: its used message, its record (not for a redirect),
    // "roomChanged", then handler.
    void assignClickEvent(const InteractiveSpritePtr& clickTarget, std::function<void()> handler,
                          bool redirectsToAnotherTarget = false);
    // The first scene-list position of a document of that name, -1 for none.
    int sceneIndexFromName(const std::string& name) const;
    void dispatchGameplayMessage(const std::string& message);

private:
    static constexpr uint8_t REPLAY_CODE_BACK_BUTTON = 0;
    static constexpr uint8_t REPLAY_CODE_ACTOR = 1;
    static constexpr uint8_t REPLAY_SPECIAL_CODE_OFFSET = 2;
    static constexpr uint8_t REPLAY_SYSTEM_VERSION = 2;

    void registerScene(const std::shared_ptr<IDocument>& document);
    void makeFollowers(const IDocument& document);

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

    std::weak_ptr<platform::Stage> _frameStage;
    platform::EventListener _enterFrameListener;
    platform::EventListener _gameplayListener;
    platform::EventListener _itemClickedListener;
    platform::EventListener _actorClickedListener;
};
