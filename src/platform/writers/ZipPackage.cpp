// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipPackage.h"

#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>
#include <zip.h>

namespace velorim::output {

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("ZIP archive: ") + what);
}

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
// The deflate level of parts too large to hold.
constexpr zip_uint32_t FastLevel = 1;

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

namespace {

// Unpacked parts larger than this are not held but unpacked as written.
constexpr zip_uint64_t HeldAtMost = 8 << 20;

// The archive in memory, opened for reading.
std::unique_ptr<zip_t, ArchiveCloser> openArchive(const QByteArray& archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!source) fail("no memory");
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        fail("not an archive");
    }
    return zip;
}

// An entry of an archive unpacked a piece at a time; after the last piece
// the next call starts again from the beginning.
class UnpackedPieces {
public:
    UnpackedPieces(const QByteArray& archive, zip_uint64_t index, zip_uint64_t size)
        : archive_(archive), index_(index), size_(size) {}

    QByteArray next() {
        if (!file_) {
            zip_ = openArchive(archive_);
            file_.reset(zip_fopen_index(zip_.get(), index_, 0));
            if (!file_) fail("unreadable entry");
            done_ = 0;
        }
        const zip_uint64_t length = std::min<zip_uint64_t>(1 << 20, size_ - done_);
        QByteArray piece(qsizetype(length), Qt::Uninitialized);
        if (length > 0 && zip_fread(file_.get(), piece.data(), length) != zip_int64_t(length)) {
            close();
            fail("damaged entry");
        }
        done_ += length;
        if (length == 0) close();
        return piece;
    }

private:
    void close() {
        file_.reset();
        zip_.reset();
    }

    QByteArray archive_;
    zip_uint64_t index_, size_, done_ = 0;
    std::unique_ptr<zip_t, ArchiveCloser> zip_;
    std::unique_ptr<zip_file_t, FileCloser> file_;
};

} // namespace

std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 maxTotalSize) {
    const std::unique_ptr<zip_t, ArchiveCloser> zip = openArchive(archive);
    std::vector<ZipEntry> entries;
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0) fail("unreadable entry");
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(QLatin1Char('/'))) continue;
        total += qint64(st.size);
        if (total > maxTotalSize) fail("too large");
        if (st.size > HeldAtMost) {
            auto pieces = std::make_shared<UnpackedPieces>(archive, zip_uint64_t(i), st.size);
            entries.push_back(ZipEntry{name, {}, [pieces] { return pieces->next(); }});
            continue;
        }
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!file) fail("unreadable entry");
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        if (zip_fread(file.get(), data.data(), st.size) != zip_int64_t(st.size))
            fail("damaged entry");
        entries.push_back(ZipEntry{name, std::move(data), {}});
    }
    return entries;
}

namespace {

// A part that comes a piece at a time: held whole when it is small, so that
// the archive stays as it was for small files, else read as it is written.
struct PieceSource {
    std::function<QByteArray()> next;
    QByteArray held; // the first pieces
    bool done = false;
    qsizetype at = 0;
    std::exception_ptr raised;
    zip_error_t error;

    void pull() {
        const QByteArray piece = next();
        if (piece.isEmpty())
            done = true;
        else
            held.append(piece);
    }
    void holdFirstPieces() {
        while (!done && held.size() < qsizetype(HeldAtMost))
            pull();
    }

    zip_int64_t read(void* data, zip_uint64_t length) {
        try {
            while (at == held.size() && !done) {
                held.clear();
                at = 0;
                pull();
            }
        } catch (...) {
            raised = std::current_exception();
            zip_error_set(&error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        const qsizetype n = std::min(qsizetype(length), held.size() - at);
        std::memcpy(data, held.constData() + at, std::size_t(n));
        at += n;
        return n;
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto* s = static_cast<PieceSource*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_READ:
            return s->read(data, length);
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->mtime = std::time(nullptr);
            st->valid |= ZIP_STAT_MTIME;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

} // namespace

QByteArray writeZip(const std::vector<ZipEntry>& entries) {
    QByteArray bytes;
    writeZip(entries, [&bytes](const char* data, qint64 size) { bytes.append(data, size); });
    return bytes;
}

void writeZip(const std::vector<ZipEntry>& entries,
              const std::function<void(const char* data, qint64 size)>& write) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> target(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target) fail("no memory");
    zip_t* zip = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) fail("cannot create");
    // The archive hands the source back on close; keep it to read the bytes.
    zip_source_keep(target.get());

    std::vector<std::unique_ptr<PieceSource>> streamed;
    const auto discard = [&](const char* what) {
        zip_discard(zip);
        for (const auto& s : streamed)
            if (s->raised) std::rethrow_exception(s->raised);
        fail(what);
    };
    for (const ZipEntry& e : entries) {
        zip_source_t* data = nullptr;
        if (e.pieces) {
            auto s = std::make_unique<PieceSource>();
            s->next = e.pieces;
            zip_error_init(&s->error);
            s->holdFirstPieces();
            if (s->done)
                data = zip_source_buffer(zip, s->held.constData(), zip_uint64_t(s->held.size()), 0);
            else
                data = zip_source_function(zip, &PieceSource::callback, s.get());
            streamed.push_back(std::move(s));
        } else {
            data = zip_source_buffer(zip, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        }
        if (!data) discard("no memory");
        const QByteArray name = e.name.toUtf8();
        const zip_int64_t index =
            zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(data);
            discard("cannot add an entry");
        }
        // A large part is packed quicker, a little less tightly.
        if (e.pieces && !streamed.back()->done)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, FastLevel);
    }
    if (zip_close(zip) != 0) discard("cannot write");

    if (zip_source_open(target.get()) < 0) fail("cannot read back");
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read =
            zip_source_read(target.get(), block.data(), zip_uint64_t(block.size()));
        if (read < 0) {
            zip_source_close(target.get());
            fail("cannot read back");
        }
        if (read == 0) break;
        try {
            write(block.constData(), read);
        } catch (...) {
            zip_source_close(target.get());
            throw;
        }
    }
    zip_source_close(target.get());
}

} // namespace velorim::output
