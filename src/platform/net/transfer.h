#pragma once

#include "platform/base/error.h"
#include "platform/net/watch.h"

#include <curl/curl.h>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace korlith::net {

/// One libcurl request, for the mail sender and the HTTP client. It takes no proxy from the environment.
class Transfer {
public:
    using Receiver = std::function<void(std::string_view)>;

    /// `protocols` is a list such as "http,https".
    Transfer(const std::string& address, const char* protocols, const Watch& watch);
    Transfer(const Transfer&) = delete;

    template <typename Value>
    void set(CURLoption option, Value value) {
        if (const CURLcode code = curl_easy_setopt(handle_.get(), option, value))
            throw Error(curl_easy_strerror(code));
    }
    void set(CURLoption option, const std::string& text) { set(option, text.c_str()); }
    /// Adds a text to an option that is a list. A transfer has one such list for each option.
    void addTo(CURLoption option, const std::string& text);
    /// Adds a part to the multipart body.
    curl_mimepart* addPart();

    /// Runs to the end. What a receiver throws ends the transfer and reaches the caller.
    CURLcode run(Receiver body, Receiver headerLine = {});
    /// The status of the server's last reply.
    long status() const;

private:
    using Clock = std::chrono::steady_clock;
    using List = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

    static size_t onBody(char* bytes, size_t, size_t size, void* transfer);
    static size_t onHeader(char* bytes, size_t, size_t size, void* transfer);
    static int onProgress(void* transfer, curl_off_t expected, curl_off_t received, curl_off_t,
                          curl_off_t sent);
    /// Keeps an exception from crossing the library; false when the step threw.
    bool guarded(const std::function<void()>& step);
    /// False once the silence has lasted too long.
    bool follow(const TransferProgress& progress);
    CURLcode perform();

    const Watch& watch_;
    Receiver body_;
    Receiver headerLine_;
    std::exception_ptr failure_;
    TransferProgress progress_;
    Clock::time_point lastMovement_;
    Clock::time_point lastReport_;
    std::map<CURLoption, List> lists_;
    std::unique_ptr<curl_mime, void (*)(curl_mime*)> parts_{nullptr, curl_mime_free};
    std::unique_ptr<CURL, void (*)(CURL*)> handle_{curl_easy_init(), curl_easy_cleanup};
};

} // namespace korlith::net
