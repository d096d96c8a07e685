/*
 * Converts a touch's stage point to an object's own coordinates, using the full DisplayObject
 * type.
 */
#include "platform/events/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Point TouchEvent::localPoint(const DisplayObject& object) const { return object.globalToLocal(stagePoint_); }

}  // namespace platform
