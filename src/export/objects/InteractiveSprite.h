#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/objects/IFlippable.h"
#include "platform/display/Sprite.h"

// An object of a generated document: a sprite with its document's name, its
// index in the document's object list, the editor's correct flag, a free
// data slot and an enabled state (shown and tappable, or hidden) that
// changes with a fade. Followers, the same-named shared objects of the
// room's other documents, take on every change of the enabled state.
// Always held by std::shared_ptr (fades hold it weakly).
class InteractiveSprite : public platform::Sprite, public IFlippable {
public:
    using Followers = std::vector<std::weak_ptr<InteractiveSprite>>;

    InteractiveSprite();

    // Sets enabled and visible at once: no fade, no followers, tap flag unchanged.
    void setEnabledStartState(bool value);

    double startAlpha() const { return startAlpha_; }
    // The alpha that "shown" means; also sets the current alpha.
    void setStartAlpha(double alpha);

    bool enabled() const override { return enabled_; }
    // changeEnabledState(value, true).
    void setEnabled(bool value) override;
    virtual void changeEnabledState(bool value, bool animated);

    // Reads the value last written, not folded into -180 ... 180, so that
    // rotation tweens turn as far as the numbers say.
    double rotation() const override { return rememberedRotation_; }
    void setRotation(double degrees) override;

    // The followers list itself, nullptr until one was set; the room appends to it.
    Followers* followersInternal() { return followers_ ? &*followers_ : nullptr; }
    void setFollowersInternal(const Followers& followers) { followers_ = followers; }

    // Releases the image data of every direct bitmap child, removes all
    // children and forgets the followers.
    virtual void dispose();

    std::any data;  // free slot for puzzles
    bool isCorrect = false;
    std::string documentName;
    int index = 0;
    bool isDummy = false;

private:
    void fade(bool showing);

    double rememberedRotation_ = 0;
    std::optional<Followers> followers_;
    bool enabled_ = false;
    double startAlpha_ = 1;
};

using InteractiveSpritePtr = std::shared_ptr<InteractiveSprite>;
