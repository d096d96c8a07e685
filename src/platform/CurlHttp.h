#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Http.h"

namespace platform {

class Application;

// HTTP GET through libcurl for the backends: each request runs on a worker
// thread of its own and its result is posted to the application's main
// loop. Only http and https are spoken; redirects are handed back, not
// followed (Http.h).
class CurlHttp {
public:
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10;

    // timeoutSeconds bounds both the connection and the whole request.
    explicit CurlHttp(double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);
    // Stops delivery: requests still running finish without a result.
    ~CurlHttp();
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Where results are posted; nullptr stops delivery (before the
    // application goes while requests may still run).
    void setApplication(Application* application);

    void get(const std::string& url, size_t maxBodyBytes, std::function<void(const HttpResult&)> onDone);

private:
    struct Delivery {
        std::mutex mutex;
        Application* application = nullptr;
    };

    long timeoutMs_;
    std::shared_ptr<Delivery> delivery_ = std::make_shared<Delivery>();
};

}  // namespace platform
