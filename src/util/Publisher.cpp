/*
 * Defines the shared content state and picks a value by the current store platform.
 */
#include "util/Publisher.h"

#include "util/Platform.h"

std::map<std::string, std::shared_ptr<const Publisher::LoadedBundle>> Publisher::domainRepository;
Publisher::ClassRegistry* Publisher::domainAssets = nullptr;

// Built at the first call and kept until the process ends, so the pointer stored in domainAssets
// stays valid.
Publisher::ClassRegistry& Publisher::applicationDomain() {
    static ClassRegistry registry;
    return registry;
}

std::string Publisher::valueByPlatform(const std::string& googlePlayValue, const std::string& amazonValue,
                                       const std::string& iOSValue) {
    if (Platform::isGooglePlay()) return googlePlayValue;
    if (Platform::isAmazon()) return amazonValue;
    if (Platform::isAppStore()) return iOSValue;
    return "-";
}
