#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"

// Dresses a display subtree: every object gets a path of display names (the
// root ".name", a child its parent's path + "." + its name), and each hook
// whose pattern ends that path runs with the object. The tree is scanned
// when the root is on the stage at attach, when the root joins the stage,
// and for every object added below the root while it is on the stage.
class Skin {
public:
    using Hook = std::function<void(const platform::DisplayObjectPtr& object)>;

    // The display tree's notice of a child joining a container; it bubbles
    // from the child, so the root hears additions anywhere below it.
    static constexpr const char* ADDED = "added";

    Skin() = default;
    virtual ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Enters or replaces the hook of a pattern.
    void registerHook(const std::string& pattern, Hook skinning);
    // Detaches, then watches object; scans it at once when it is on the stage.
    void attach(const platform::DisplayObjectPtr& object);
    // Stops watching and forgets the root and the remembered hooks.
    void detach();
    // Runs the last hook applied to every remembered object again, on the
    // stage or not.
    void refresh();

    // The path ends with the pattern, and that is the pattern's first occurrence.
    static bool pathMatches(const std::string& path, const std::string& pattern);

    platform::DisplayObjectPtr root() const { return root_.lock(); }

private:
    void scan(const platform::DisplayObjectPtr& object, const std::string& parentPath);
    // The path of object's parent part, walking up to the root ("" for the root).
    std::string pathAbove(const platform::DisplayObject& object) const;
    void onAddedToStage(platform::Event& event);
    void onAdded(platform::Event& event);

    std::weak_ptr<platform::DisplayObject> root_;
    std::map<std::string, Hook> hooks_;
    struct Remembered {
        std::weak_ptr<platform::DisplayObject> object;
        Hook hook;
    };
    std::map<const platform::DisplayObject*, Remembered> remembered_;
    platform::EventListener addedToStageListener_;
    platform::EventListener addedListener_;
};
