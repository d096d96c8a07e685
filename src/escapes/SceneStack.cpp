/*
 * Keeps a vector of scene records, the last one on top, and moves their sprites through
 * transitions inside one container. push adds a record, or turns into pop when the scene asked for
 * is already the next one down. A popped scene leaves the vector at once but the container only
 * when its fade ends. Both paths stop running transitions before starting new ones, because the
 * end of a fade hides or removes sprites. Messages go out last, when the records show the new
 * state.
 */
#include "escapes/SceneStack.h"

#include "core/Configuration.h"
#include "escapes/events/GameplayEvent.h"
#include "platform/Trace.h"
#include "util/Duration.h"
#include "util/Quad.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

// The underlay is black, so the scene beneath keeps 46% of its brightness: a channel of 200 shows
// as about 92.
constexpr double UNDERLAY_ALPHA = 0.54;

void setTaps(platform::Sprite& sprite, bool on) {
    sprite.setMouseEnabled(on);
    sprite.setMouseChildren(on);
}

}  // namespace

const ZoomRecord SceneStack::NO_ZOOM;

SceneStack::SceneStack() : container_(std::make_shared<platform::Sprite>()) {
    setName("#sceneStack");
    container_->setName("container");
    addChild(container_);
}

void SceneStack::push(const platform::SpritePtr& scene, bool transparent, std::optional<ZoomRecord> below,
                      std::function<void()> popCallback, bool disablesBackButton) {
    // Done literally, a push of the top scene would switch its own taps off for good.
    if (topScene() == scene) return;
    // Must come before the test below: it brings a deeper record of scene to the place just under
    // the top, where the test finds it.
    cutBackTo(scene);
    if (sceneRecords_.size() >= 2 && sceneRecords_[sceneRecords_.size() - 2].actualContent == scene) {
        pop();
        return;
    }
    const platform::SpritePtr oldTop = sceneRecords_.empty() ? nullptr : sceneRecords_.back().content;
    const std::shared_ptr<Quad> underlay = transparent ? makeUnderlay() : nullptr;
    // The wrapper lets underlay and scene fade and leave the container as one content, while
    // actualContent keeps the bare scene for comparisons.
    const platform::SpritePtr content = underlay ? wrap(underlay, scene) : scene;
    SceneRecord record{scene->name(), below.value_or(NO_ZOOM), content, std::move(popCallback),
                       scene,         disablesBackButton,         underlay};
    // Must precede the zoom of oldTop: fadeIn stops oldTop's transitions and would cut that zoom
    // short.
    fadeIn(record.content, transparent, oldTop);
    if (oldTop) {
        setTaps(*oldTop, false);
        Transition::to(oldTop, Duration::sceneZoom(), record.zoom.displayProperties());
    }
    container_->addChild(record.content);
    // Built before the move, after which record.name can no longer be relied on.
    const std::string message = "SceneStack.push." + record.name;
    sceneRecords_.push_back(std::move(record));
    dispatchMessage(message);
}

void SceneStack::pushIntro(const platform::SpritePtr& scene, const ZoomRecord& initial) {
    Transition::apply(scene, initial.displayProperties());
    push(scene);
}

void SceneStack::pop() {
    if (sceneRecords_.empty()) {
        platform::trace("Can't pop scene if there are no scenes!");
        return;
    }
    // Taken off before the callback runs, so the callback sees the stack without this scene.
    // newTop is read after the callback, so scenes it pushes or pops are taken into account.
    SceneRecord removed = std::move(sceneRecords_.back());
    sceneRecords_.pop_back();
    setTaps(*removed.content, false);
    Utility::execute(removed.popCallback);
    const platform::SpritePtr newTop = sceneRecords_.empty() ? nullptr : sceneRecords_.back().content;
    if (newTop) Transition::stop(newTop);
    Transition::stop(removed.content);
    // After the stops: a fade-in still running hid the scene beneath when it ended.
    if (newTop) {
        newTop->setVisible(true);
        setTaps(*newTop, true);
        Transition::to(newTop, Duration::sceneZoom(), NO_ZOOM.displayProperties());
    }
    fadeOutAndRemove(removed.content);
    dispatchMessage("SceneStack.pop." + removed.name);
}

void SceneStack::zoomIn(const ZoomRecord& zoom) {
    if (sceneRecords_.empty()) return;
    const platform::SpritePtr& top = sceneRecords_.back().content;
    Transition::stop(top);
    // Nothing here switches the taps on again, so the scene stays deaf to taps after the zoom has
    // ended.
    setTaps(*top, false);
    Transition::to(top, Duration::outro(), zoom.displayProperties());
}

bool SceneStack::topSceneDisablesBackButton() const {
    return !sceneRecords_.empty() && sceneRecords_.back().disablesBackButton;
}

// Gives actualContent, since for a transparent scene content is the wrapper, which would never
// equal the scene passed to push.
platform::SpritePtr SceneStack::topScene() const {
    return sceneRecords_.empty() ? nullptr : sceneRecords_.back().actualContent;
}

void SceneStack::cutBackTo(const platform::SpritePtr& scene) {
    const size_t count = sceneRecords_.size();
    // The bound requires at least one record between i and the top, and adding 3 avoids unsigned
    // wrap on a short stack. With records A, B, C, D and scene A, i is 0, B and C go, and A, D
    // remain; push then pops D, which shows A again.
    for (size_t i = 0; i + 3 <= count; ++i) {
        if (sceneRecords_[i].actualContent != scene) continue;
        for (size_t j = i + 1; j + 1 < count; ++j) {
            Transition::stop(sceneRecords_[j].content);
            container_->removeChild(sceneRecords_[j].content);
        }
        sceneRecords_.erase(sceneRecords_.begin() + static_cast<long>(i) + 1, sceneRecords_.end() - 1);
        return;
    }
}

void SceneStack::showArea(const platform::Rectangle& area) {
    setScrollRect(area);
    for (const SceneRecord& record : sceneRecords_) {
        if (record.underlay) record.underlay->resize(area.x, area.y, area.width, area.height);
    }
}

platform::Rectangle SceneStack::shownArea() const {
    return scrollRect().value_or(platform::Rectangle{0, 0, static_cast<double>(Configuration::contentWidth),
                                                     static_cast<double>(Configuration::contentHeight)});
}

std::shared_ptr<Quad> SceneStack::makeUnderlay() const {
    const platform::Rectangle area = shownArea();
    auto underlay = std::make_shared<Quad>(area.width, area.height, 0x000000);
    // The constructor gets only a size; this also moves the underlay to the corner of the area,
    // which need not be at 0, 0.
    underlay->resize(area.x, area.y, area.width, area.height);
    underlay->setAlpha(UNDERLAY_ALPHA);
    return underlay;
}

platform::SpritePtr SceneStack::wrap(const std::shared_ptr<Quad>& underlay, const platform::SpritePtr& scene) {
    auto wrapper = std::make_shared<platform::Sprite>();
    wrapper->addChild(underlay);
    wrapper->addChild(scene);
    return wrapper;
}

void SceneStack::fadeIn(const platform::SpritePtr& content, bool transparent, const platform::SpritePtr& oldTop) {
    // Ends a fade-out of the same scene from an earlier pop, which takes it out of the container.
    Transition::stop(content);
    if (oldTop) Transition::stop(oldTop);
    content->setAlpha(0);
    content->setVisible(true);
    setTaps(*content, true);
    double duration = transparent ? Duration::sceneZoomFade() : oldTop ? Duration::sceneFade() : Duration::intro();
    // Under a transparent scene nothing is hidden, as the scene beneath must stay visible. The
    // pointer is weak so that a running fade does not keep the covered scene alive.
    std::weak_ptr<platform::Sprite> hideWhenDone = transparent ? nullptr : oldTop;
    Transition::to(content, duration, NO_ZOOM.displayProperties(), [hideWhenDone] {
        if (auto covered = hideWhenDone.lock()) covered->setVisible(false);
    });
}

void SceneStack::fadeOutAndRemove(const platform::SpritePtr& content) {
    std::weak_ptr<platform::Sprite> weakContent = content;
    std::weak_ptr<platform::Sprite> weakContainer = container_;
    Transition::to(content, Duration::sceneFadeBack(), {{"alpha", 0.0}}, [weakContent, weakContainer] {
        auto faded = weakContent.lock();
        auto container = weakContainer.lock();
        // The parent is checked because the content may have been moved to another parent or
        // removed while it faded.
        if (faded && container && faded->parent() == container.get()) container->removeChild(faded);
    });
}

void SceneStack::dispatchMessage(const std::string& message) {
    GameplayEvent event(message);
    dispatchEvent(event);
}
