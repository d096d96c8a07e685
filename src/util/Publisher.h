#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

// The process-wide content state: the cache of loaded content bundles and
// the class registry that bundles load their images into.
class Publisher {
public:
    // Image classes by name (asset id + "::png" or "::jpg"). An instance of a
    // class is a new copy of its picture.
    using ClassRegistry = std::map<std::string, std::shared_ptr<const platform::BitmapData>>;

    // A content bundle that has loaded: where from and the classes it defined.
    struct LoadedBundle {
        std::string path;
        std::vector<std::string> classNames;
    };

    // Bundle cache by the exact path given to load; an entry goes when the
    // last package holding its bundle is disposed.
    static std::map<std::string, std::shared_ptr<const LoadedBundle>> domainRepository;
    // The registry of the bundle loaded last; none until the first bundle has
    // loaded. Every bundle loads into applicationDomain(), so once set it is that one.
    static ClassRegistry* domainAssets;

    // The application's own class registry; a bundle's names go with its cache entry.
    static ClassRegistry& applicationDomain();

    // The first value on "GooglePlay", the second on "Amazon", the third on
    // "AppStore", "-" on any other store platform.
    static std::string valueByPlatform(const std::string& googlePlayValue, const std::string& amazonValue,
                                       const std::string& iOSValue);
};
