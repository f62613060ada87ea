#include "platform/net/transfer.h"

namespace korlith::net {
namespace {

constexpr std::chrono::milliseconds reportInterval{50};

} // namespace

Transfer::Transfer(const std::string& address, const char* protocols, const Watch& watch) : watch_(watch) {
    set(CURLOPT_URL, address);
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOPROXY, "");
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(watch.longestTransfer.count()));
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    // The goodbye to the server is then part of the transfer, and so bounded like the rest.
    set(CURLOPT_FORBID_REUSE, 1L);
}

void Transfer::addTo(CURLoption option, const std::string& text) {
    List& list = lists_.try_emplace(option, nullptr, curl_slist_free_all).first->second;
    list.reset(curl_slist_append(list.release(), text.c_str()));
    set(option, list.get());
}

curl_mimepart* Transfer::addPart() {
    if (!parts_) {
        parts_.reset(curl_mime_init(handle_.get()));
        set(CURLOPT_MIMEPOST, parts_.get());
    }
    return curl_mime_addpart(parts_.get());
}

CURLcode Transfer::run(Receiver body, Receiver headerLine) {
    body_ = std::move(body);
    headerLine_ = std::move(headerLine);
    lastMovement_ = Clock::now();
    const CURLcode code = perform();
    if (failure_)
        std::rethrow_exception(failure_);
    if (code == CURLE_OK && watch_.onProgress)
        watch_.onProgress(progress_);
    // With nothing thrown, only the silence stops a transfer from this side.
    return code == CURLE_ABORTED_BY_CALLBACK ? CURLE_OPERATION_TIMEDOUT : code;
}

long Transfer::status() const {
    long status = 0;
    curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// The library's own loop would report only once a second while the server is silent.
CURLcode Transfer::perform() {
    const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> loop(curl_multi_init(), curl_multi_cleanup);
    curl_multi_add_handle(loop.get(), handle_.get());
    int running = 0;
    while (curl_multi_perform(loop.get(), &running) == CURLM_OK && running > 0)
        curl_multi_poll(loop.get(), nullptr, 0, reportInterval.count(), nullptr);
    int queued = 0;
    const CURLMsg* outcome = curl_multi_info_read(loop.get(), &queued);
    const CURLcode code = outcome ? outcome->data.result : CURLE_FAILED_INIT;
    curl_multi_remove_handle(loop.get(), handle_.get());
    return code;
}

size_t Transfer::onBody(char* bytes, size_t, size_t size, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    return !self.body_ || self.guarded([&] { self.body_({bytes, size}); }) ? size : 0;
}

size_t Transfer::onHeader(char* bytes, size_t, size_t size, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.lastMovement_ = Clock::now();
    return !self.headerLine_ || self.guarded([&] { self.headerLine_({bytes, size}); }) ? size : 0;
}

int Transfer::onProgress(void* transfer, curl_off_t expected, curl_off_t received, curl_off_t,
                         curl_off_t sent) {
    const TransferProgress progress{.sent = static_cast<uint64_t>(sent),
                                    .received = static_cast<uint64_t>(received),
                                    .expected = static_cast<uint64_t>(expected)};
    return static_cast<Transfer*>(transfer)->follow(progress) ? 0 : 1;
}

bool Transfer::guarded(const std::function<void()>& step) {
    try {
        if (!failure_)
            step();
    } catch (...) {
        failure_ = std::current_exception();
    }
    return !failure_;
}

bool Transfer::follow(const TransferProgress& progress) {
    const Clock::time_point now = Clock::now();
    if (progress.sent != progress_.sent || progress.received != progress_.received)
        lastMovement_ = now;
    progress_ = progress;
    if (watch_.onProgress && now - lastReport_ >= reportInterval) {
        lastReport_ = now;
        guarded([&] { watch_.onProgress(progress); });
    }
    return !failure_ && now - lastMovement_ < watch_.longestSilence;
}

} // namespace korlith::net
