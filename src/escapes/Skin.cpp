/*
 * Runs registered hooks on display objects by matching the end of their name paths. attach
 * installs two listeners on the root; they and attach itself lead to scan, which walks a subtree,
 * applies the hooks and remembers them for refresh. Objects are held weakly throughout, so a skin
 * never keeps its tree alive, and the hooks outlast detach for the next attach.
 */
#include "escapes/Skin.h"

#include <vector>

#include "core/Configuration.h"
#include "platform/Trace.h"
#include "platform/display/DisplayObjectContainer.h"

// The listeners capture this, so they must be off the root before the skin is gone.
Skin::~Skin() { detach(); }

void Skin::registerHook(const std::string& pattern, Hook skinning) { hooks_[pattern] = std::move(skinning); }

void Skin::attach(const platform::DisplayObjectPtr& object) {
    // Must run before the listener members are reassigned below, since removal needs the listeners
    // that were added.
    detach();
    root_ = object;
    addedToStageListener_ = platform::EventListener([this](platform::Event& event) { onAddedToStage(event); });
    addedListener_ = platform::EventListener([this](platform::Event& event) { onAdded(event); });
    object->addEventListener(platform::Event::ADDED_TO_STAGE, addedToStageListener_);
    object->addEventListener(ADDED, addedListener_);
    if (object->stage()) scan(object, "");
}

void Skin::detach() {
    if (auto root = root_.lock()) {
        root->removeEventListener(platform::Event::ADDED_TO_STAGE, addedToStageListener_);
        root->removeEventListener(ADDED, addedListener_);
    }
    root_.reset();
    remembered_.clear();
}

void Skin::refresh() {
    // A hook may add objects, which remembers them: run over a copy.
    std::vector<Remembered> entries;
    for (const auto& [key, entry] : remembered_) entries.push_back(entry);
    for (const Remembered& entry : entries) {
        if (auto object = entry.object.lock()) entry.hook(object);
    }
}

bool Skin::pathMatches(const std::string& path, const std::string& pattern) {
    // Without this, a pattern one character longer than the path would match: find gives npos, and
    // the unsigned difference wraps to the same value.
    if (pattern.size() > path.size()) return false;
    // Pattern ".door" matches ".room.door" (found at 5, 10 - 5 = 5) but not ".door.door" (found at
    // 0).
    return path.find(pattern) == path.size() - pattern.size();
}

void Skin::scan(const platform::DisplayObjectPtr& object, const std::string& parentPath) {
    const std::string path = parentPath + "." + object->name();
    if (Configuration::debugSkinWatcher) platform::trace(path);
    for (const auto& [pattern, hook] : hooks_) {
        if (!pathMatches(path, pattern)) continue;
        hook(object);
        // Hooks run in the sorted order of their patterns, and a later match overwrites the entry,
        // so refresh repeats only the last one.
        remembered_[object.get()] = Remembered{object, hook};
    }
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(object.get());
    if (!container) return;
    for (int i = 0; i < container->numChildren(); ++i) scan(container->getChildAt(i), path);
}

std::string Skin::pathAbove(const platform::DisplayObject& object) const {
    const auto root = root_.lock();
    std::vector<const platform::DisplayObject*> chain;
    // The object must be the root or lie below it, as nothing else ends the walk. For c in b in
    // root r the chain is b, r and the result ".r.b".
    for (const platform::DisplayObject* at = &object; at != root.get(); at = at->parent()) {
        chain.push_back(at->parent());
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "." + (*it)->name();
    return path;
}

void Skin::onAddedToStage(platform::Event& event) {
    // Only the root's own arrival: its subtree raises the event too, but
    // does not bubble it here.
    auto root = root_.lock();
    if (root && event.target() == root.get()) scan(root, "");
}

void Skin::onAdded(platform::Event& event) {
    auto root = root_.lock();
    auto* added = dynamic_cast<platform::DisplayObject*>(event.target());
    // Additions off the stage can be ignored, because the whole tree is scanned when the root
    // joins it.
    if (!root || !added || !root->stage()) return;
    if (added == root.get()) return;  // the root's own joining is caught on the stage
    scan(added->sharedFromThis(), pathAbove(*added));
}
