// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipPackage.h"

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
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 maxTotalSize) {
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
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!file) fail("unreadable entry");
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        if (zip_fread(file.get(), data.data(), st.size) != zip_int64_t(st.size))
            fail("damaged entry");
        entries.push_back(ZipEntry{name, std::move(data)});
    }
    return entries;
}

QByteArray writeZip(const std::vector<ZipEntry>& entries) {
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

    for (const ZipEntry& e : entries) {
        zip_source_t* data =
            zip_source_buffer(zip, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        if (!data) {
            zip_discard(zip);
            fail("no memory");
        }
        const QByteArray name = e.name.toUtf8();
        if (zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(data);
            zip_discard(zip);
            fail("cannot add an entry");
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        fail("cannot write");
    }

    if (zip_source_open(target.get()) < 0) fail("cannot read back");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(target.get(), &st) < 0 || !(st.valid & ZIP_STAT_SIZE)) {
        zip_source_close(target.get());
        fail("cannot read back");
    }
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(target.get(), bytes.data(), st.size);
    zip_source_close(target.get());
    if (read != zip_int64_t(st.size)) fail("cannot read back");
    return bytes;
}

} // namespace velorim::output
