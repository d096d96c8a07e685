/*
 * Makes each HTTP request on a detached thread of its own and hands the result to the main loop
 * through Application::post. A request works on its own locals in fetch; what threads share is the
 * table of libcurl functions and the delivery record, whose mutex guards the application pointer.
 * Results are delivered only while an application is set, so setApplication(nullptr) must come
 * before that application is destroyed.
 */
#include "platform/CurlHttp.h"

#include <dlfcn.h>

#include <thread>

// The functions are looked up by name: the type-checking macros that
// stand in for them would hide their declarations.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "platform/Application.h"

namespace platform {

namespace {

// The libcurl functions a request calls. The library is opened on the
// first request: linked in, it and the two dozen libraries it needs would be
// loaded at every launch, most of which never make a request.
struct Curl {
    // The types come from curl's own header, so calls through these pointers are compiled like
    // direct ones, the variadic easySetopt included.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
};

template <class Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// libcurl, opened and set up once for the process; nullptr when it cannot be.
const Curl* libcurl() {
    // A static local is initialised once, with other threads waiting for it. A failure is kept as
    // well: later requests get nullptr without another try.
    static const Curl* const loaded = []() -> const Curl* {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        // Static, because the returned pointer outlives the lambda; the library stays open for the
        // same reason.
        static Curl functions;
        const bool found = lookUp(library, "curl_global_init", functions.globalInit) &&
                           lookUp(library, "curl_easy_init", functions.easyInit) &&
                           lookUp(library, "curl_easy_setopt", functions.easySetopt) &&
                           lookUp(library, "curl_easy_perform", functions.easyPerform) &&
                           lookUp(library, "curl_easy_getinfo", functions.easyGetinfo) &&
                           lookUp(library, "curl_easy_strerror", functions.easyStrerror) &&
                           lookUp(library, "curl_easy_cleanup", functions.easyCleanup);
        // globalInit is called only when all the names were found, as the test of found comes
        // first.
        if (!found || functions.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &functions;
    }();
    return loaded;
}

struct Body {
    std::string text;
    size_t limit;
    bool cutOff = false;
};

// Answering fewer bytes than offered makes libcurl stop with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const size_t bytes = size * count;
    // Compares with the room left, which cannot wrap because text never exceeds limit. With a
    // limit of 100 and 90 bytes held, a chunk of 10 fits; one of 11 is refused whole.
    if (bytes > body.limit - body.text.size()) {
        body.cutOff = true;
        return 0;
    }
    body.text.append(data, bytes);
    return bytes;
}

// Blocks its thread until the request ends. ok means that a reply arrived, whatever its status: a
// 404 is ok too. In the other cases error says why.
HttpResult fetch(const std::string& url, size_t maxBodyBytes, long timeoutMs) {
    HttpResult result;
    const Curl* const library = libcurl();
    if (!library) {
        result.error = "libcurl cannot be loaded";
        return result;
    }
    CURL* curl = library->easyInit();
    if (!curl) {
        result.error = "cannot start a request";
        return result;
    }
    Body body{{}, maxBodyBytes};
    char message[CURL_ERROR_SIZE] = "";
    library->easySetopt(curl, CURLOPT_URL, url.c_str());
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed; the target is reported in location and the caller decides.
    library->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    library->easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its timeouts, which does not suit requests on several
    // threads.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_ERRORBUFFER, message);
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    library->easySetopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = library->easyPerform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.ok = true;
        result.status = static_cast<int>(status);
        result.body = std::move(body.text);
        // The text belongs to the curl handle, so it is taken over before easyCleanup.
        const char* location = nullptr;
        if (library->easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            result.location = location;
    } else if (body.cutOff) {
        result.error = "reply longer than " + std::to_string(maxBodyBytes) + " bytes";
    } else {
        result.error = message[0] ? message : library->easyStrerror(code);
    }
    library->easyCleanup(curl);
    return result;
}

}  // namespace

// Fractions of a millisecond are cut off: 2.5 seconds become 2500.
CurlHttp::CurlHttp(double timeoutSeconds) : timeoutMs_(static_cast<long>(timeoutSeconds * 1000)) {}

// Threads still running find no application afterwards and drop their results.
CurlHttp::~CurlHttp() { setApplication(nullptr); }

// Waits for a thread that is just posting. Results posted earlier still run on the main loop.
void CurlHttp::setApplication(Application* application) {
    std::lock_guard lock(delivery_->mutex);
    delivery_->application = application;
}

void CurlHttp::get(const std::string& url, size_t maxBodyBytes, std::function<void(const HttpResult&)> onDone) {
    // Captures copies and not this, so the request may outlive the CurlHttp object.
    std::thread([delivery = delivery_, url, maxBodyBytes, timeoutMs = timeoutMs_, onDone = std::move(onDone)] {
        HttpResult result = fetch(url, maxBodyBytes, timeoutMs);
        // Taken after the slow fetch and held across the post, so the application cannot be
        // replaced between the check and the call.
        std::lock_guard lock(delivery->mutex);
        if (delivery->application)
            delivery->application->post([onDone, result] {
                // Runs on the main loop without the mutex, so onDone may call get or
                // setApplication.
                if (onDone) onDone(result);
            });
    }).detach();
}

}  // namespace platform
