#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "util/Publisher.h"
#include "util/packageFormats/IPackage.h"

// A content bundle: a folder holding <assetId>.png and <assetId>.jpg files.
// load() reads and decodes the images off the main thread, on all cores,
// and, on the main loop, registers them process-wide as asset id + "::png" / "::jpg", caches
// the bundle by path and sends "complete". A folder that is missing, holds
// a file that does not decode, or pictures whose declared sizes pass
// MAX_DECODED_BYTES is traced and reports LOAD_FAILED (with its loadError),
// never "complete".
class BundlePackage : public IPackage {
public:
    // Whether a loaded bundle is traced; the settings record names it
    // (Configuration::debugShowLoadMessages).
    static bool traceLoads;

    // What the pictures of one bundle may take decoded (their declared sizes
    // added up): far above the largest bundle of the game, so that only a
    // damaged one is refused.
    static constexpr uint64_t MAX_DECODED_BYTES = 512ull << 20;

    BundlePackage();
    ~BundlePackage() override;

    // Starts reading and decoding the bundle at path ahead of its load, which
    // then waits for that read instead of starting its own, as long as the
    // answered reader is kept (none when the bundle is cached). The latest
    // read ahead is the one loads find; an earlier one still caches its
    // bundle.
    static std::shared_ptr<const IPackage> prefetch(const std::string& path);

    // Every bitmap gets an image of its own, which shares the decoded pixels
    // until it is written to.
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override;
    bool holds(const AssetId& assetId) const override;
    // Forgets the loaded bundle (not on the App Store platform). When no
    // other package holds it, its cache entry and its registered images go
    // too, so that a level's pictures do not outlive it: bitmaps made from
    // them keep their own, and a later load reads the folder again.
    void dispose() override;
    // Takes the bundle's images out of the registry, but the kept document's
    // (and those another cached bundle defines). The first createBitmap of
    // one of them reads and decodes again, on all cores, before it answers,
    // the pictures of its document (the asset id up to its first "_"): a
    // screen built later gets its own pictures back at once, and no others.
    void releasePictures(const std::string& keptDocument) override;
    void load(const std::string& path) override;
    // Holds the bundle at path at once, as a load() of it does once complete,
    // when it is loaded already; answers whether it was (if not, nothing
    // changes). Sends no event.
    bool holdLoaded(const std::string& path);

    // The loaded bundle; none before load and after dispose.
    const std::shared_ptr<const Publisher::LoadedBundle>& loader() const { return loader_; }

private:
    struct ReadResult;
    // Reads the images of the folder, or only those of one document.
    static ReadResult readBundle(const std::string& path, const std::string& document = "");
    // Empties the result and sets its error; answers it.
    static ReadResult& failed(ReadResult& result, std::string error);
    // Registers the images, caches the bundle and answers it.
    static std::shared_ptr<const Publisher::LoadedBundle> registerBundle(const std::string& path, ReadResult& result);
    // Puts the images in the registry; answers the class names.
    static std::vector<std::string> registerImages(ReadResult& result);

    // Whether the loaded bundle has the asset's picture, registered or released.
    bool defines(const AssetId& assetId) const;
    // Reads and decodes the released pictures of a document again, waiting for them.
    void restorePictures(const std::string& document);

    // Drops the cached bundle of the path and its images when no package holds it.
    static void forgetUnheld(const std::string& path);

    // Completes or fails with the package reading ahead.
    void follow(const std::shared_ptr<BundlePackage>& reader);

    static std::weak_ptr<BundlePackage>& readingAhead();

    std::shared_ptr<const Publisher::LoadedBundle> loader_;
    std::string path_;
    bool settled_ = false;
    std::thread worker_;
    // Lets calls queued on the main loop find out whether this package still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
