#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/display/Bitmap.h"
#include "platform/events/EventDispatcher.h"

// An asset id as documents pass it: text for content bundles, a number for
// the packed image package.
using AssetId = std::variant<int, std::string>;

// A source of document images by asset id. Loading is asynchronous and ends
// with the event "complete", or LOAD_FAILED when it cannot load, neither
// dispatched inside load().
class IPackage : public platform::EventDispatcher {
public:
    static constexpr const char* LOAD_FAILED = "ioError";

    // A new bitmap showing the asset; without image data when the package
    // does not hold it. Only after "complete".
    virtual std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) = 0;
    // Whether the package holds image data for the asset, for pictures that
    // are shown only where the package has them. A package that cannot tell
    // answers true. Only after "complete".
    virtual bool holds(const AssetId&) const { return true; }
    // Releases what the package loaded.
    virtual void dispose() = 0;
    // Lets go of the decoded pictures, but those of the document named (the
    // asset ids "<document>_..."), while nothing asks for them; bitmaps made
    // before keep theirs. A package that cannot decode again keeps them.
    virtual void releasePictures(const std::string& /*keptDocument*/) {}
    // Starts loading from a native path (from Platform::resolvePath). Register
    // the "complete" listener first. Called once per package.
    virtual void load(const std::string& path) = 0;

    // Why loading failed, naming the file; empty until LOAD_FAILED.
    const std::string& loadError() const { return loadError_; }

protected:
    void setLoadError(std::string error) { loadError_ = std::move(error); }

private:
    std::string loadError_;
};
