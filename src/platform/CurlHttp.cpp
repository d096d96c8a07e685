#include "platform/CurlHttp.h"

#include <thread>

#include <curl/curl.h>

#include "platform/Application.h"

namespace platform {

namespace {

struct Body {
    std::string text;
    size_t limit;
    bool cutOff = false;
};

// Answering fewer bytes than offered makes libcurl stop with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const size_t bytes = size * count;
    if (bytes > body.limit - body.text.size()) {
        body.cutOff = true;
        return 0;
    }
    body.text.append(data, bytes);
    return bytes;
}

HttpResult fetch(const std::string& url, size_t maxBodyBytes, long timeoutMs) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a request";
        return result;
    }
    Body body{{}, maxBodyBytes};
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.ok = true;
        result.status = static_cast<int>(status);
        result.body = std::move(body.text);
        const char* location = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            result.location = location;
    } else if (body.cutOff) {
        result.error = "reply longer than " + std::to_string(maxBodyBytes) + " bytes";
    } else {
        result.error = message[0] ? message : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

CurlHttp::CurlHttp(double timeoutSeconds) : timeoutMs_(static_cast<long>(timeoutSeconds * 1000)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttp::~CurlHttp() { setApplication(nullptr); }

void CurlHttp::setApplication(Application* application) {
    std::lock_guard lock(delivery_->mutex);
    delivery_->application = application;
}

void CurlHttp::get(const std::string& url, size_t maxBodyBytes, std::function<void(const HttpResult&)> onDone) {
    std::thread([delivery = delivery_, url, maxBodyBytes, timeoutMs = timeoutMs_, onDone = std::move(onDone)] {
        HttpResult result = fetch(url, maxBodyBytes, timeoutMs);
        std::lock_guard lock(delivery->mutex);
        if (delivery->application)
            delivery->application->post([onDone, result] {
                if (onDone) onDone(result);
            });
    }).detach();
}

}  // namespace platform
