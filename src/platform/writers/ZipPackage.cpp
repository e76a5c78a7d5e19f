// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipPackage.h"

#include "MadeAhead.h"

#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>
#include <zip.h>

namespace velorim::output {

namespace {

// Reads and writes ZIP archives with libzip, either in memory or through a seekable writer.
// readZip opens the bytes as a read-only archive and unpacks small entries at once. Larger entries
// are handed out as a callback over UnpackedPieces, which reopens the archive whenever a pass
// starts. writeZip opens a new archive on a function source, TargetFile, which forwards writes and
// seeks to the writer; entries given as pieces go through PieceSource, which libzip reads during
// zip_close. An exception raised inside a libzip callback is stored, the archive is discarded, and
// the exception is raised again; other failures raise std::runtime_error.
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("ZIP archive: ") + what);
}

// zip_discard closes without writing, which is all a read-only archive needs.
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
    // The buffer source is created with freep 0, so libzip reads the caller's bytes in place;
    // `archive` must outlive the returned archive.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!source) fail("no memory");
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!zip) {
        // A failed zip_open_from_source leaves the source with the caller; once the open succeeds,
        // the archive owns it.
        zip_source_free(source);
        fail("not an archive");
    }
    return zip;
}

// An entry of an archive unpacked a piece at a time; after the last piece
// the next call starts again from the beginning.
class UnpackedPieces {
public:
    // Keeps its own QByteArray, so the bytes libzip reads stay alive for as long as the pieces are
    // asked for, after readZip has returned.
    UnpackedPieces(const QByteArray& archive, zip_uint64_t index, zip_uint64_t size)
        : archive_(archive), index_(index), size_(size) {}

    // Pieces are at most 1 MiB. For a 3.5 MiB entry, the calls give 1, 1, 1 and 0.5 MiB, then an
    // empty piece that closes the handles, so the sixth call opens the archive again and starts
    // over.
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
            // Closing before the throw makes a later call start again from the beginning instead
            // of reading on from a broken position.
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

// `total` sums the unpacked sizes from the directory, so the limit is checked before each entry is
// unpacked. With the default 256 MiB, entries of 200 and 100 MiB fail at the second one.
std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 maxTotalSize) {
    const std::unique_ptr<zip_t, ArchiveCloser> zip = openArchive(archive);
    std::vector<ZipEntry> entries;
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0) fail("unreadable entry");
        const QString name = QString::fromUtf8(st.name);
        // Folder entries carry no data and are neither returned nor counted.
        if (name.endsWith(QLatin1Char('/'))) continue;
        total += qint64(st.size);
        if (total > maxTotalSize) fail("too large");
        if (st.size > HeldAtMost) {
            // A shared_ptr, because std::function needs a copyable callable; every copy of the
            // entry shares one reading position.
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
// the archive stays as it was for small files, else read as it is written,
// its later pieces made on a thread of their own while the archive packs the
// earlier ones.
struct PieceSource {
    // The caller's source of pieces; an empty piece ends the part.
    std::function<QByteArray()> next;
    QByteArray held; // the first pieces
    bool done = false;
    // Read position in `held`; `held` is dropped and refilled once `at` reaches its end.
    qsizetype at = 0;
    std::exception_ptr raised;
    zip_error_t error;

    PieceSource() = default;
    PieceSource(const PieceSource&) = delete;
    PieceSource& operator=(const PieceSource&) = delete;

    // Once making ahead has started, pieces come only from made_, so `next` is never called from
    // two threads; an empty optional counts as the end.
    void pull() {
        const QByteArray piece = made_ ? made_->next().value_or(QByteArray()) : next();
        if (piece.isEmpty())
            done = true;
        else if (held.isEmpty())
            held = piece; // shared, not copied
        else
            held.append(piece);
    }
    // May go past HeldAtMost by up to one piece. With 3 MiB pieces it stops at 9 MiB, still not
    // done, so the part is read through the callback.
    void holdFirstPieces() {
        while (!done && held.size() < qsizetype(HeldAtMost))
            pull();
    }

    // The pieces after those held are made ahead, a few at most.
    void startMaking() {
        // The worker calls `next` on its own thread, captures `this`, and stops at the first empty
        // piece.
        made_.emplace(2, [this](MadeAhead<QByteArray>& made) {
            for (QByteArray piece = next(); !piece.isEmpty(); piece = next())
                made.put(std::move(piece));
        });
    }

    // Pieces held by holdFirstPieces are served first; after that, each empty buffer is replaced
    // by the next piece. A return of 0 happens only when `done`, which tells libzip the data has
    // ended.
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
        // Only a modification time is given; with no size, libzip reads until a read returns 0.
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

private:
    // Last: stopped and waited for before the rest goes.
    std::optional<MadeAhead<QByteArray>> made_;
};

// The archive's own file as libzip writes it: through the writer, going back
// to fill in what it could not know before.
struct TargetFile {
    // Holds the writer by reference, so the writer must outlive libzip's use of this object, which
    // ends in writeZip.
    explicit TargetFile(const settings::SeekableWriter& w) : writer(w) { zip_error_init(&error); }
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;
    ~TargetFile() { zip_error_fini(&error); }

    const settings::SeekableWriter& writer;
    zip_uint64_t position = 0, end = 0;
    std::exception_ptr raised;
    zip_error_t error;

    zip_int64_t failed(std::exception_ptr what) {
        raised = std::move(what);
        zip_error_set(&error, ZIP_ER_WRITE, 0);
        return -1;
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto* t = static_cast<TargetFile*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
        case ZIP_SOURCE_REMOVE:
        case ZIP_SOURCE_COMMIT_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_READ: // a new archive: nothing to read
        case ZIP_SOURCE_TELL:
            return 0;
        // Every write starts a new file at offset 0.
        case ZIP_SOURCE_BEGIN_WRITE:
            t->position = t->end = 0;
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            // Size 0 makes the target look like an empty file, so nothing of an existing archive
            // is read.
            st->size = 0;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_SEEK:
            // Computes the offset over an empty file, only so that invalid arguments report an
            // error.
            return zip_source_seek_compute_offset(0, 0, data, length, &t->error) < 0 ? -1 : 0;
        case ZIP_SOURCE_WRITE:
            try {
                t->writer.write(static_cast<const char*>(data), qint64(length));
            } catch (...) {
                return t->failed(std::current_exception());
            }
            t->position += length;
            // `end` is the furthest byte written, the base for seeks from the end. At position 100
            // with end 500, seeking 0 from the end gives 500.
            t->end = std::max(t->end, t->position);
            return zip_int64_t(length);
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t to =
                zip_source_seek_compute_offset(t->position, t->end, data, length, &t->error);
            if (to < 0) return -1;
            try {
                t->writer.seek(to);
            } catch (...) {
                return t->failed(std::current_exception());
            }
            t->position = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return zip_int64_t(t->position);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&t->error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        default:
            zip_error_set(&t->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

} // namespace

// Writing past the end grows `bytes`, while seeking only moves `at`. Seeking back to 0 in a
// 500-byte result and writing 30 bytes overwrites the start and keeps the size at 500.
QByteArray writeZip(const std::vector<ZipEntry>& entries) {
    QByteArray bytes;
    qsizetype at = 0;
    writeZip(entries, settings::SeekableWriter{[&](const char* data, qint64 size) {
                                                   if (at + size > bytes.size())
                                                       bytes.resize(at + size);
                                                   std::memcpy(bytes.data() + at, data,
                                                               std::size_t(size));
                                                   at += size;
                                               },
                                               [&](qint64 position) { at = position; }});
    return bytes;
}

void writeZip(const std::vector<ZipEntry>& entries, const settings::SeekableWriter& target) {
    TargetFile file(target);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&TargetFile::callback, &file, &error);
    if (!source) fail("no memory");
    zip_t* zip = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        fail("cannot create");
    }

    // The parts that come in pieces are held, as far as they are small, in
    // the order of the archive; the late ones after them.
    std::vector<std::unique_ptr<PieceSource>> streamed(entries.size());
    // Set when some part held first did not end within HeldAtMost.
    bool large = false;
    const auto hold = [&](std::size_t i) {
        auto s = std::make_unique<PieceSource>();
        s->next = entries[i].pieces;
        zip_error_init(&s->error);
        s->holdFirstPieces();
        // Late parts are never made ahead, because their pieces must not be asked for before the
        // other files are written.
        if (!s->done && !entries[i].late) s->startMaking();
        large = large || !s->done;
        streamed[i] = std::move(s);
    };
    // Errors raised by the target come before errors from the pieces, and both come before the
    // generic failure.
    const auto discard = [&](const char* what) {
        zip_discard(zip);
        if (file.raised) std::rethrow_exception(file.raised);
        for (const auto& s : streamed)
            if (s && s->raised) std::rethrow_exception(s->raised);
        fail(what);
    };
    std::vector<std::size_t> order;
    try {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].pieces && !entries[i].late) hold(i);
        // With entries a, late b and c, and a large a, the order is a, c, b; otherwise it is a, b,
        // c.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].late || !large) order.push_back(i);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].late) continue;
            if (large) {
                // Asked for as the archive reaches it, after the large ones.
                order.push_back(i);
                // Not held: libzip first asks for its pieces inside zip_close, after the parts
                // before it.
                streamed[i] = std::make_unique<PieceSource>();
                streamed[i]->next = entries[i].pieces;
                zip_error_init(&streamed[i]->error);
            } else {
                // Runs after every other part is held whole, so its pieces still come last.
                hold(i);
            }
        }
    } catch (...) {
        zip_discard(zip);
        throw;
    }

    for (const std::size_t i : order) {
        const ZipEntry& e = entries[i];
        PieceSource* s = streamed[i].get();
        // Buffer sources read `data` or `held` in place; both live until zip_close returns.
        zip_source_t* data = nullptr;
        if (!s)
            data = zip_source_buffer(zip, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        else if (s->done)
            data = zip_source_buffer(zip, s->held.constData(), zip_uint64_t(s->held.size()), 0);
        else
            data = zip_source_function(zip, &PieceSource::callback, s);
        if (!data) discard("no memory");
        const QByteArray name = e.name.toUtf8();
        const zip_int64_t index =
            zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // A source that was not added still belongs to the caller.
            zip_source_free(data);
            discard("cannot add an entry");
        }
        // A large part is packed quicker, a little less tightly.
        if (s && !s->done && !e.late)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, FastLevel);
    }
    // The sources are read and the archive is written only here, so errors from pieces and from
    // the target come up at this call; a failed zip_close leaves the archive open for discard.
    if (zip_close(zip) != 0) discard("cannot write");
}

} // namespace velorim::output
