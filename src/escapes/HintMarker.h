#pragma once

#include <memory>

#include "export/objects/InteractiveSprite.h"
#include "platform/display/DisplayObject.h"

// A pulsing focus point over what the tutorial wants tapped next. Display
// name "#marker" (the skin gives it its picture and pulse); hidden and off
// at first, takes no taps, belongs to no document. It sits at the centre of
// its target's hit area (or of the target), frontmost in that object's parent.
class HintMarker : public InteractiveSprite {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Makes the marker and places it; placing adds it to a parent, which
    // needs the shared pointer, hence the factory.
    static std::shared_ptr<HintMarker> create(const platform::DisplayObjectPtr& target);
    HintMarker(Passkey, const platform::DisplayObjectPtr& target);

    // The animated change of the enabled state, then placed again. The room's
    // own state change does not go through here and leaves the place alone.
    void setEnabled(bool value) override;

private:
    void syncHintMarkerPosition();

    std::weak_ptr<platform::DisplayObject> target_;
};

using HintMarkerPtr = std::shared_ptr<HintMarker>;
