#include "app/zip_tool/archive.h"

#include <cstring>

namespace korlith::zip_tool {
namespace {

/// A file read a large run at a time, whatever the sizes that the library asks for, so that each file costs
/// one read, or a few when it is large. Readers that never read at the same time share one run.
class RunReader {
public:
    explicit RunReader(std::string& run) : run_(run) {}

    /// `size` is the file's as listed: it is read no further, for a file of a project held to itself does
    /// not change, and one more read would only learn that the file ends there.
    void open(os::File file, uint64_t size) {
        file_ = std::move(file);
        run_.clear();
        runStart_ = 0;
        end_ = size;
    }

    void close() { file_ = {}; }

    size_t read(uint64_t offset, std::span<char> bytes) {
        if (offset >= end_)
            return 0;
        if (offset < runStart_ || offset >= runStart_ + run_.size()) {
            const size_t wanted = std::min<uint64_t>(os::largeTransfer, end_ - offset);
            run_.resize(wanted);
            run_.resize(file_.read(offset, run_));
            runStart_ = offset;
            // A file that turns out shorter ends where its last run does.
            if (run_.size() < wanted)
                end_ = offset + run_.size();
            if (run_.empty())
                return 0;
        }
        const size_t size = std::min<uint64_t>(bytes.size(), runStart_ + run_.size() - offset);
        std::memcpy(bytes.data(), run_.data() + (offset - runStart_), size);
        return size;
    }

private:
    os::File file_;
    std::string& run_;
    uint64_t runStart_ = 0;
    uint64_t end_ = 0;
};

/// The part of a source that the library calls: each command answered, a failure of ours turned into the
/// library's error.
class Source {
public:
    virtual ~Source() = default;

    static zip_int64_t call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        Source& source = *static_cast<Source*>(state);
        if (command == ZIP_SOURCE_ERROR)
            return zip_error_to_data(&source.error_, data, length);
        if (command == ZIP_SOURCE_FREE) {
            source.free();
            return 0;
        }
        try {
            return source.answer(data, length, command);
        } catch (const Error& failure) {
            const bool writes = command >= ZIP_SOURCE_BEGIN_WRITE && command <= ZIP_SOURCE_TELL_WRITE;
            zip_error_set(&source.error_, writes ? ZIP_ER_WRITE : ZIP_ER_READ, failure.number());
            return -1;
        }
    }

protected:
    explicit Source(std::string& run) : reader_(run) { zip_error_init(&error_); }

    virtual zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command) = 0;
    virtual void free() {}

    zip_int64_t refuse(int code, int number = 0) {
        zip_error_set(&error_, code, number);
        return -1;
    }

    zip_int64_t stat(void* data, zip_uint64_t length, const std::optional<os::FileInfo>& info) {
        zip_stat_t* status = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!status)
            return -1;
        // The library takes a missing file for a new archive only when told so in these words.
        if (!info)
            return refuse(ZIP_ER_READ, ENOENT);
        zip_stat_init(status);
        status->size = info->size;
        status->mtime = info->lastWritten;
        status->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }

    /// Answers the reading commands on the file at `path`.
    zip_int64_t read(void* data, zip_uint64_t length, zip_source_cmd_t command, const os::FileSystem& files,
                     const std::string& path, uint64_t size) {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            reader_.open(files.open(path, os::Access::Read), size);
            position_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const size_t done = reader_.read(position_, {static_cast<char*>(data), length});
            position_ += done;
            return static_cast<zip_int64_t>(done);
        }
        case ZIP_SOURCE_CLOSE: reader_.close(); return 0;
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t offset = zip_source_seek_compute_offset(position_, size, data, length, &error_);
            if (offset < 0)
                return -1;
            position_ = offset;
            return 0;
        }
        case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(position_);
        default: return refuse(ZIP_ER_OPNOTSUPP);
        }
    }

    zip_error_t error_;

private:
    RunReader reader_;
    uint64_t position_ = 0;
};

/// A file to be added, as listed.
class FileSource : public Source {
public:
    FileSource(std::string& run, const os::FileSystem& files, std::string path, const os::FileInfo& info)
        : Source(run), files_(files), path_(std::move(path)), info_(info) {}

private:
    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command) override {
        if (command == ZIP_SOURCE_SUPPORTS)
            return ZIP_SOURCE_SUPPORTS_READABLE;
        if (command == ZIP_SOURCE_STAT)
            return stat(data, length, info_);
        return read(data, length, command, files_, path_, info_.size);
    }

    void free() override { delete this; }

    const os::FileSystem& files_;
    std::string path_;
    os::FileInfo info_;
};

} // namespace

/// The archive's own file: read where it exists, and written through a replacement beside it.
class ArchiveFile : public Source {
public:
    ArchiveFile(const os::FileSystem& files, std::string path)
        : Source(ownRun_), files_(files), path_(std::move(path)), info_(files.info(path_)) {}

    const std::optional<os::FileInfo>& info() const { return info_; }
    /// The run that the files being added share, for the library reads them one after the other.
    std::string& entriesRun() { return entriesRun_; }

private:
    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command) override {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
        case ZIP_SOURCE_ACCEPT_EMPTY:
            // An empty file is no archive; it is replaced only by a new one.
            return 0;
        case ZIP_SOURCE_STAT: return stat(data, length, info_);
        case ZIP_SOURCE_BEGIN_WRITE:
            draft_.emplace(files_, path_);
            writeAt_ = written_ = 0;
            return 0;
        case ZIP_SOURCE_WRITE:
            write({static_cast<const char*>(data), length});
            return static_cast<zip_int64_t>(length);
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t offset =
                zip_source_seek_compute_offset(writeAt_, written_, data, length, &error_);
            if (offset < 0)
                return -1;
            writeAt_ = offset;
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE: return static_cast<zip_int64_t>(writeAt_);
        case ZIP_SOURCE_COMMIT_WRITE:
            patch();
            draft_->commit();
            draft_.reset();
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            patch_.clear();
            draft_.reset();
            return 0;
        case ZIP_SOURCE_REMOVE: files_.erase(path_); return 0;
        default: return read(data, length, command, files_, path_, info_ ? info_->size : 0);
        }
    }

    /// The library writes each entry's header again, a piece at a time, once its data is written: the pieces
    /// that follow each other go over the earlier bytes together.
    void write(std::string_view bytes) {
        if (writeAt_ < written_) {
            const size_t over = std::min<uint64_t>(bytes.size(), written_ - writeAt_);
            if (writeAt_ != patchAt_ + patch_.size())
                patch();
            if (patch_.empty())
                patchAt_ = writeAt_;
            patch_ += bytes.substr(0, over);
            bytes.remove_prefix(over);
            writeAt_ += over;
        }
        draft_->append(bytes);
        writeAt_ += bytes.size();
        written_ = std::max(written_, writeAt_);
    }

    void patch() {
        if (!patch_.empty())
            draft_->overwrite(patchAt_, patch_);
        patch_.clear();
    }

    const os::FileSystem& files_;
    std::string path_;
    std::optional<os::FileInfo> info_;
    std::optional<os::Replacement> draft_;
    uint64_t writeAt_ = 0, written_ = 0;
    /// Bytes to go over those written at `patchAt_`.
    std::string patch_;
    uint64_t patchAt_ = 0;
    std::string ownRun_, entriesRun_;
};

Archive::Archive(const os::FileSystem& files, std::string path, int flags)
    : path_(std::move(path)), file_(std::make_unique<ArchiveFile>(files, path_)),
      handle_(nullptr, zip_discard) {
    zip_error_t error;
    zip_error_init(&error);
    if (zip_source_t* source = zip_source_function_create(&Source::call, file_.get(), &error)) {
        handle_.reset(zip_open_from_source(source, flags, &error));
        if (!handle_)
            zip_source_free(source);
    }
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!handle_)
        throw Error("Cannot open " + path_ + ": " + reason + ".");
}

Archive::~Archive() = default;

const std::optional<os::FileInfo>& Archive::info() const {
    return file_->info();
}

void Archive::save() {
    if (zip_close(handle()) != 0)
        throw failure("write " + path_);
    // Closing has freed it.
    static_cast<void>(handle_.release());
}

Error Archive::failure(const std::string& action) const {
    return Error("Cannot " + action + ": " + zip_strerror(handle()) + ".");
}

zip_source_t* fileSource(const Archive& archive, const os::FileSystem& files, const std::string& path,
                         const os::FileInfo& info) {
    auto* source = new FileSource(archive.file_->entriesRun(), files, files.fullPath(path), info);
    zip_source_t* made = zip_source_function(archive.handle(), &Source::call, source);
    if (!made)
        delete source;
    return made;
}

} // namespace korlith::zip_tool
