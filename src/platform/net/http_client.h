#pragma once

#include "platform/net/url_encoding.h"
#include "platform/net/watch.h"
#include "platform/os/file_system.h"

#include <string>
#include <vector>

namespace korlith::net {

struct Proxy {
    /// "host:port"; blank for a direct connection.
    std::string name;
    std::string user;
    std::string password;
    /// Texts separated by semicolons, commas or blanks. An address that begins with one of them, with or
    /// without its scheme and in any letter case, is reached directly.
    std::string bypass;
};

/// The file of a multipart form. It is read as it is sent, under the name part of its path.
struct FilePart {
    std::string fieldName;
    std::string path;
};

/// Requests to http and https addresses; nothing is carried from one request to the next.
///
/// Each waits for its reply and answers the body. A request that fails, an error status, an empty reply and
/// an over-long one are Errors. Their texts never quote the address or a password, and hold the word "time"
/// just when the request timed out.
struct HttpClient {
    Proxy proxy;
    Watch watch;
    /// The most bytes of a reply that is kept in memory, and of one that is written to a file.
    uint64_t largestReply = 4 << 20;
    uint64_t largestDownload = 1 << 30;

    std::string get(const std::string& address) const;
    /// Replaces the file at `path` with the whole reply, or leaves it as it was.
    void download(const std::string& address, const os::FileSystem& files, const std::string& path) const;
    /// Sends a URL-encoded form.
    std::string post(const std::string& address, const std::vector<FormField>& fields) const;
    /// Sends a multipart form, the file after the fields.
    std::string post(const std::string& address, const std::vector<FormField>& fields,
                     const os::FileSystem& files, const FilePart& file) const;
};

} // namespace korlith::net
