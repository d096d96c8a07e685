#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "escapes/objects/ZoomRecord.h"
#include "platform/display/Sprite.h"
#include "util/Quad.h"

// Where the player is inside a room: the main scene at the bottom and every
// close-up or puzzle scene moved into above it. The top scene is shown and
// takes taps. Display name "#sceneStack"; the scenes sit in the child
// "container", top frontmost. Raises "SceneStack.push.<name>" and
// "SceneStack.pop.<name>" gameplay messages on itself.
//
// Every movement is a Transition with a length from Duration, so with the
// scene durations at zero a push or pop is complete when the call returns.
class SceneStack : public platform::Sprite {
public:
    // The normal presentation of a scene.
    static const ZoomRecord NO_ZOOM;

    SceneStack();

    // Shows scene on top. below is how the scene beneath is presented while
    // scene is on top (NO_ZOOM when none). A transparent push keeps the scene
    // beneath visible behind a dark underlay. Pushing the scene just below
    // the top (after cutting back to it, when it lies deeper) pops instead;
    // pushing the top scene again does nothing.
    void push(const platform::SpritePtr& scene, bool transparent = false, std::optional<ZoomRecord> below = {},
              std::function<void()> popCallback = {}, bool disablesBackButton = false);
    // Applies initial to scene at once, then pushes it with the defaults, so
    // that it zooms out to its normal presentation.
    void pushIntro(const platform::SpritePtr& scene, const ZoomRecord& initial);
    // Takes the top record off, runs its pop callback and fades it out.
    void pop();
    // Zooms the top scene to zoom without changing the records (the exit).
    void zoomIn(const ZoomRecord& zoom);
    // Shows only area of the content (the scroll rect); the underlays of
    // transparent scenes, now and later, cover all of it, however wide.
    void showArea(const platform::Rectangle& area);

    bool topSceneDisablesBackButton() const;
    int sceneRecordCount() const { return static_cast<int>(sceneRecords_.size()); }
    // The scene of the top record as pushed, nullptr for an empty stack.
    platform::SpritePtr topScene() const;

private:
    struct SceneRecord {
        std::string name;
        ZoomRecord zoom;
        platform::SpritePtr content;
        std::function<void()> popCallback;
        platform::SpritePtr actualContent;
        bool disablesBackButton = false;
        // The dark underlay of a transparent push, else nullptr.
        std::shared_ptr<Quad> underlay;
    };

    // Removes the records between a deeper record of scene and the top
    // without callbacks or messages.
    void cutBackTo(const platform::SpritePtr& scene);
    // The content shown from the container: the scroll rect, else all of the content.
    platform::Rectangle shownArea() const;
    // A dark underlay that covers the shown area.
    std::shared_ptr<Quad> makeUnderlay() const;
    // A new sprite holding underlay with scene above it.
    static platform::SpritePtr wrap(const std::shared_ptr<Quad>& underlay, const platform::SpritePtr& scene);
    void fadeIn(const platform::SpritePtr& content, bool transparent, const platform::SpritePtr& oldTop);
    void fadeOutAndRemove(const platform::SpritePtr& content);
    void dispatchMessage(const std::string& message);

    platform::SpritePtr container_;
    std::vector<SceneRecord> sceneRecords_;
};
