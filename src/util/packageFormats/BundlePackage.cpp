/*
 * Loads a folder of images on a worker thread and publishes them in the process-wide registry and
 * bundle cache. A read yields either decoded classes or an error; the worker fills only that
 * result and posts it to the main loop, where it is registered and the package announces the
 * outcome. Packages holding a bundle share its cache entry, and the share count decides on
 * disposal whether the pictures go. Released pictures stay listed in the bundle, which lets
 * createBitmap read them again.
 */
#include "util/packageFormats/BundlePackage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Timers.h"
#include "platform/Trace.h"
#include "util/Platform.h"
#include "util/packageFormats/DecodeOnAllCores.h"

// Carries a read from the worker to the main loop: class names with their images in listing order,
// or a non-empty error and no classes.
struct BundlePackage::ReadResult {
    std::vector<std::pair<std::string, std::shared_ptr<const platform::BitmapData>>> classes;
    std::string error;
};

namespace {

// The image files a bundle holds, by extension; an image's class name is its
// file's name without the extension, "::" and the extension.
constexpr std::array<const char*, 2> IMAGE_EXTENSIONS{"png", "jpg"};

std::string classNameOf(const std::string& name, const char* extension) { return name + "::" + extension; }

// The class name of an image file of a bundle, or "" for any other file.
std::string classNameOf(const std::string& fileName) {
    // The file level3_door.png becomes "level3_door::png". The match is case-sensitive, and a file
    // named just ".png" is passed over.
    for (const char* extension : IMAGE_EXTENSIONS) {
        const std::string suffix = std::string(".") + extension;
        if (fileName.size() > suffix.size() && fileName.ends_with(suffix)) {
            return classNameOf(fileName.substr(0, fileName.size() - suffix.size()), extension);
        }
    }
    return "";
}

std::string textOf(const AssetId& assetId) {
    if (const int* number = std::get_if<int>(&assetId)) return std::to_string(*number);
    return std::get<std::string>(assetId);
}

// The document an asset id or class name belongs to: its text up to the first "_" (or "::").
std::string documentOf(const std::string& name) { return name.substr(0, std::min(name.find('_'), name.find("::"))); }

// The decoded image registered under the asset id, if any.
std::shared_ptr<const platform::BitmapData> registeredImage(const AssetId& assetId) {
    if (!Publisher::domainAssets) return nullptr;
    const std::string id = textOf(assetId);
    // The png is looked up first, so it wins when an id has both kinds.
    for (const char* extension : IMAGE_EXTENSIONS) {
        auto found = Publisher::domainAssets->find(classNameOf(id, extension));
        if (found != Publisher::domainAssets->end()) return found->second;
    }
    return nullptr;
}

// Whether a cached bundle other than `except` defines the class, which then stays registered.
bool definedByAnotherCachedBundle(const std::string& className, const Publisher::LoadedBundle* except) {
    // Pass nullptr as except once the bundle in question has left the cache.
    return std::ranges::any_of(Publisher::domainRepository, [&className, except](const auto& entry) {
        return entry.second.get() != except &&
               std::ranges::find(entry.second->classNames, className) != entry.second->classNames.end();
    });
}

// Runs fn on the main loop; dropped when the application is already gone.
void postToMainLoop(std::function<void()> fn) {
    if (platform::Application::exists()) platform::Application::shared().post(std::move(fn));
}

}  // namespace

bool BundlePackage::traceLoads = true;

BundlePackage::BundlePackage() = default;

BundlePackage::~BundlePackage() {
    // A std::thread destroyed while joinable terminates the process, so this waits for the read.
    // The call it posted then finds alive_ expired and leaves the members alone.
    if (worker_.joinable()) worker_.join();
}

BundlePackage::ReadResult BundlePackage::readBundle(const std::string& path, const std::string& document) {
    ReadResult result;
    if (!platform::files::isDirectory(path)) {
        result.error = "Content bundle not found: " + path;
        return result;
    }
    std::vector<std::string> imageFiles;
    for (const std::string& fileName : platform::files::listDirectory(path)) {
        const std::string className = classNameOf(fileName);
        if (className.empty() || (!document.empty() && documentOf(className) != document)) continue;
        imageFiles.push_back(fileName);
        // Grows in step with imageFiles, so one index serves both. Neither grows after this loop,
        // so each decoding call can write its own element.
        result.classes.emplace_back(className, nullptr);
    }
    std::vector<std::optional<std::vector<uint8_t>>> encoded(imageFiles.size());
    decodeOnAllCores(imageFiles.size(), [&](size_t index) {
        encoded[index] = platform::files::readBytes(platform::files::join(path, imageFiles[index]));
    });
    // A few bytes may declare gigabytes of pixels: the sizes are added up
    // before anything is decoded, and the file that passes the budget named.
    uint64_t declared = 0;
    for (size_t index = 0; index < imageFiles.size(); ++index) {
        // Images declaring 300 MiB and then 250 MiB pass the 512 MiB budget at the second, which
        // is the one named.
        if (encoded[index]) declared += platform::declaredDecodedBytes(*encoded[index]);
        if (declared > MAX_DECODED_BYTES) {
            return failed(result, "Content bundle would decode to more than " + std::to_string(MAX_DECODED_BYTES) +
                                      " bytes at: " + platform::files::join(path, imageFiles[index]));
        }
    }
    const std::vector<size_t> outOfMemory = decodeOnAllCores(imageFiles.size(), [&](size_t index) {
        // A file without bytes is skipped and keeps its null image, which the last check reports.
        if (encoded[index]) result.classes[index].second = platform::decodeImage(*encoded[index]);
        encoded[index].reset();
    });
    // Checked before the null images, since an image that ran out of memory is null too and would
    // be reported as damaged.
    if (!outOfMemory.empty()) {
        return failed(result, "Not enough memory to decode the content bundle's image: " +
                                  platform::files::join(path, imageFiles[outOfMemory.front()]));
    }
    // The first file in the folder's order that does not decode is named.
    for (size_t index = 0; index < imageFiles.size(); ++index) {
        if (!result.classes[index].second) {
            return failed(result, "Content bundle has an image that does not decode (damaged or too large): " +
                                      platform::files::join(path, imageFiles[index]));
        }
    }
    return result;
}

std::weak_ptr<BundlePackage>& BundlePackage::readingAhead() {
    // Weak: a read ahead that nobody keeps (its application gone, say) is
    // never waited for.
    static std::weak_ptr<BundlePackage> reader;
    return reader;
}

std::shared_ptr<const IPackage> BundlePackage::prefetch(const std::string& path) {
    if (Publisher::domainRepository.contains(path)) return nullptr;
    std::shared_ptr<BundlePackage> reader = readingAhead().lock();
    // A read of the same path still under way is shared rather than started twice.
    if (reader && reader->path_ == path && !reader->settled_) return reader;
    reader = std::make_shared<BundlePackage>();
    // Set before load, which recognises itself as the reader and so starts the read instead of
    // following.
    readingAhead() = reader;
    reader->load(path);
    return reader;
}

void BundlePackage::follow(const std::shared_ptr<BundlePackage>& reader) {
    std::weak_ptr<bool> alive = alive_;
    // The reader runs these listeners itself, so it is there while they run.
    BundlePackage* source = reader.get();
    // Each listener takes over the reader's bundle share and error before it sends the same event,
    // so that this package's listeners see a finished state. The listeners stay with the reader,
    // hence the check that this package still exists.
    const auto settle = [this, alive, source](const char* type) {
        return platform::EventListener([this, alive, source, type](platform::Event&) {
            if (alive.expired()) return;
            loader_ = source->loader_;
            setLoadError(source->loadError());
            dispatchEvent(type);
        });
    };
    reader->addEventListener(platform::Event::COMPLETE, settle(platform::Event::COMPLETE));
    reader->addEventListener(LOAD_FAILED, settle(LOAD_FAILED));
}

BundlePackage::ReadResult& BundlePackage::failed(ReadResult& result, std::string error) {
    result.classes.clear();
    result.error = std::move(error);
    return result;
}

void BundlePackage::load(const std::string& path) {
    path_ = path;
    // A settled reader is not followed, because its event has already gone out and this package
    // would wait for good.
    if (const std::shared_ptr<BundlePackage> reader = readingAhead().lock();
        reader && reader.get() != this && reader->path_ == path && !reader->settled_) {
        follow(reader);
        return;
    }
    if (holdLoaded(path)) {
        // The event goes out through callLater, so that a listener added after load() returns can
        // still hear it.
        std::weak_ptr<bool> alive = alive_;
        platform::callLater([this, alive] {
            if (!alive.expired()) dispatchEvent(platform::Event::COMPLETE);
        });
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    worker_ = std::thread([this, alive, path] {
        auto result = std::make_shared<ReadResult>();
        // An exception leaving a thread function ends the process, so running out of memory
        // becomes an ordinary failed result.
        try {
            *result = readBundle(path);
        } catch (const std::bad_alloc&) {
            failed(*result, "Not enough memory to read the content bundle: " + path);
        }
        // The call owns copies of the path and the result pointer, and uses this only once alive
        // has been checked.
        postToMainLoop([this, alive, path, result] {
            if (!result->error.empty()) {
                platform::trace(result->error);
                if (alive.expired()) return;
                // Set before the event, so that a listener loading the same path again starts a
                // new read instead of following this finished one.
                settled_ = true;
                setLoadError(result->error);
                dispatchEvent(LOAD_FAILED);
                return;
            }
            // The bundle counts as loaded even when its package is gone meanwhile.
            auto bundle = registerBundle(path, *result);
            if (alive.expired()) return;
            loader_ = std::move(bundle);
            settled_ = true;
            dispatchEvent(platform::Event::COMPLETE);
        });
    });
}

bool BundlePackage::holdLoaded(const std::string& path) {
    const auto cached = Publisher::domainRepository.find(path);
    if (cached == Publisher::domainRepository.end()) return false;
    // Set together with the share below, because dispose and restorePictures find the bundle by
    // this path.
    path_ = path;
    loader_ = cached->second;
    return true;
}

std::shared_ptr<const Publisher::LoadedBundle> BundlePackage::registerBundle(const std::string& path,
                                                                           ReadResult& result) {
    auto bundle = std::make_shared<Publisher::LoadedBundle>();
    bundle->path = path;
    bundle->classNames = registerImages(result);
    Publisher::domainRepository[path] = bundle;
    Publisher::domainAssets = &Publisher::applicationDomain();
    if (traceLoads) platform::trace("Loaded", path);
    return bundle;
}

std::vector<std::string> BundlePackage::registerImages(ReadResult& result) {
    Publisher::ClassRegistry& registry = Publisher::applicationDomain();
    std::vector<std::string> classNames;
    for (auto& [className, image] : result.classes) {
        // A name that another bundle registered is overwritten; bitmaps made earlier keep their
        // own clone.
        registry[className] = std::move(image);
        classNames.push_back(className);
    }
    return classNames;
}

std::shared_ptr<platform::Bitmap> BundlePackage::createBitmap(const AssetId& assetId) {
    std::shared_ptr<const platform::BitmapData> registered = registeredImage(assetId);
    // The registry is process-wide, so the picture found may come from another bundle. Only a name
    // listed in this package's bundle is worth a read, which blocks the caller; if that fails, the
    // bitmap is made without an image.
    if (!registered && defines(assetId)) {
        restorePictures(documentOf(textOf(assetId)));
        registered = registeredImage(assetId);
    }
    // The sprite's own image shares the decoded pixels until it writes to them.
    return std::make_shared<platform::Bitmap>(registered ? registered->clone() : nullptr);
}

bool BundlePackage::holds(const AssetId& assetId) const {
    return registeredImage(assetId) != nullptr || defines(assetId);
}

// Looks at the bundle's name list, not the registry, so released pictures still count.
bool BundlePackage::defines(const AssetId& assetId) const {
    if (!loader_) return false;
    const std::string id = textOf(assetId);
    return std::ranges::any_of(IMAGE_EXTENSIONS, [this, &id](const char* extension) {
        return std::ranges::find(loader_->classNames, classNameOf(id, extension)) != loader_->classNames.end();
    });
}

void BundlePackage::releasePictures(const std::string& keptDocument) {
    if (!loader_) return;
    for (const std::string& className : loader_->classNames) {
        // With "level3" kept, "level3_door::png" stays and "level4_door::png" goes, unless another
        // cached bundle defines it.
        if (documentOf(className) == keptDocument || definedByAnotherCachedBundle(className, loader_.get())) continue;
        Publisher::applicationDomain().erase(className);
    }
}

void BundlePackage::restorePictures(const std::string& document) {
    ReadResult result = readBundle(path_, document);
    if (!result.error.empty()) {
        platform::trace(result.error);
        return;
    }
    registerImages(result);
}

void BundlePackage::dispose() {
    if (Platform::isAppStore()) return;
    // Has to come before forgetUnheld: this package's own share would make the count 2 and keep
    // the entry.
    loader_.reset();
    forgetUnheld(path_);
}

void BundlePackage::forgetUnheld(const std::string& path) {
    auto cached = Publisher::domainRepository.find(path);
    // Every package holding the bundle keeps a share of the cache entry.
    if (cached == Publisher::domainRepository.end() || cached->second.use_count() > 1) return;
    // The local share keeps the names readable after the erase. The erase comes before the loop so
    // that the bundle no longer counts as a definer of its own classes.
    const std::shared_ptr<const Publisher::LoadedBundle> bundle = std::move(cached->second);
    Publisher::domainRepository.erase(cached);
    for (const std::string& className : bundle->classNames) {
        if (!definedByAnotherCachedBundle(className, nullptr)) Publisher::applicationDomain().erase(className);
    }
}
