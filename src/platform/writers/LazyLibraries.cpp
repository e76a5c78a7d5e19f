// SPDX-License-Identifier: GPL-3.0-or-later
// libzip (with the crypto library it brings) and libical serve only the
// workbook and the calendar exports, yet linked to the program they would be
// loaded, and would cost time and memory, at every start. The program is not
// linked to them: the functions it calls are defined here and load their
// library when the first of them is called.
#include "UserError.h"

#include <dlfcn.h>
#include <libical/ical.h>
#include <zip.h>

namespace {

// Loads one library by the soname fixed at build time and returns its handle; on failure it raises
// a UserError whose text names the soname and carries the loader's own reason.
void* openLibrary(const char* soname) {
    // RTLD_NOW binds every symbol at load, so an undefined symbol in the library or its
    // dependencies fails here rather than at the first call that needs it. RTLD_LOCAL keeps the
    // library's symbols from resolving references of libraries loaded later; the program reaches
    // them only through dlsym on this handle.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    // dlerror is read at once, before any other loader call could replace its message.
    if (!handle)
        throw velorim::UserError(
            QStringLiteral("Knihovnu %1 nelze načíst: %2")
                .arg(QString::fromLatin1(soname), QString::fromLocal8Bit(dlerror())));
    // The handle is kept for the rest of the run; nothing here closes it.
    return handle;
}

// A failed load throws and is tried again at the next call.
void* libzip() {
    // A function-local static is initialised once even when two threads make the first call
    // together, so the library is loaded once. Each library has its own static, so exporting a
    // workbook alone never loads libical.
    static void* const handle = openLibrary(VELORIM_LIBZIP_SONAME);
    return handle;
}

void* libical() {
    // Same as libzip(): a separate handle, so exporting a calendar never loads libzip or its
    // crypto library.
    static void* const handle = openLibrary(VELORIM_LIBICAL_SONAME);
    return handle;
}

// Looks up one function in a loaded library; a null result counts as missing and raises a
// UserError naming the function. Each forwarder calls this once: the pointer is kept in the
// forwarder's own static `real`, cast through decltype to the type of the declaration in the
// library's header, so the arguments pass unchanged. A throw leaves `real` unset, and the lookup
// is made again at the next call.
void* symbol(void* library, const char* name) {
    // dlsym with a handle searches that library and the libraries it depends on, not the program.
    void* f = dlsym(library, name);
    // A forwarder whose function is missing raises before calling anything, so a library lacking
    // one function still serves the forwarders whose functions it has.
    if (!f)
        throw velorim::UserError(
            QStringLiteral("V knihovně chybí funkce %1.").arg(QString::fromLatin1(name)));
    return f;
}

} // namespace

// `ret name params` calling the function of that name in `library`.
#define VELORIM_FORWARD(library, ret, name, params, args)                                          \
    ret name params {                                                                              \
        static const auto real = reinterpret_cast<decltype(&::name)>(symbol(library(), #name));    \
        return real args;                                                                          \
    }

// clang-format off
VELORIM_FORWARD(libzip, int, zip_close, (zip_t* a), (a))
VELORIM_FORWARD(libzip, void, zip_discard, (zip_t* a), (a))
VELORIM_FORWARD(libzip, void, zip_error_fini, (zip_error_t* a), (a))
VELORIM_FORWARD(libzip, void, zip_error_init, (zip_error_t* a), (a))
VELORIM_FORWARD(libzip, void, zip_error_set, (zip_error_t* a, int b, int c), (a, b, c))
VELORIM_FORWARD(libzip, zip_int64_t, zip_error_to_data,
                (const zip_error_t* a, void* b, zip_uint64_t c), (a, b, c))
VELORIM_FORWARD(libzip, int, zip_fclose, (zip_file_t* a), (a))
VELORIM_FORWARD(libzip, zip_int64_t, zip_file_add,
                (zip_t* a, const char* b, zip_source_t* c, zip_flags_t d), (a, b, c, d))
VELORIM_FORWARD(libzip, zip_file_t*, zip_fopen_index, (zip_t* a, zip_uint64_t b, zip_flags_t c),
                (a, b, c))
VELORIM_FORWARD(libzip, zip_int64_t, zip_fread, (zip_file_t* a, void* b, zip_uint64_t c), (a, b, c))
VELORIM_FORWARD(libzip, zip_int64_t, zip_get_num_entries, (zip_t* a, zip_flags_t b), (a, b))
VELORIM_FORWARD(libzip, zip_t*, zip_open_from_source, (zip_source_t* a, int b, zip_error_t* c),
                (a, b, c))
VELORIM_FORWARD(libzip, int, zip_set_file_compression,
                (zip_t* a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d), (a, b, c, d))
VELORIM_FORWARD(libzip, zip_source_t*, zip_source_buffer,
                (zip_t* a, const void* b, zip_uint64_t c, int d), (a, b, c, d))
VELORIM_FORWARD(libzip, zip_source_t*, zip_source_buffer_create,
                (const void* a, zip_uint64_t b, int c, zip_error_t* d), (a, b, c, d))
VELORIM_FORWARD(libzip, void, zip_source_free, (zip_source_t* a), (a))
VELORIM_FORWARD(libzip, zip_source_t*, zip_source_function,
                (zip_t* a, zip_source_callback b, void* c), (a, b, c))
VELORIM_FORWARD(libzip, zip_source_t*, zip_source_function_create,
                (zip_source_callback a, void* b, zip_error_t* c), (a, b, c))
VELORIM_FORWARD(libzip, zip_int64_t, zip_source_seek_compute_offset,
                (zip_uint64_t a, zip_uint64_t b, void* c, zip_uint64_t d, zip_error_t* e),
                (a, b, c, d, e))
VELORIM_FORWARD(libzip, int, zip_source_stat, (zip_source_t* a, zip_stat_t* b), (a, b))
VELORIM_FORWARD(libzip, int, zip_stat_index,
                (zip_t* a, zip_uint64_t b, zip_flags_t c, zip_stat_t* d), (a, b, c, d))
VELORIM_FORWARD(libzip, void, zip_stat_init, (zip_stat_t* a), (a))

VELORIM_FORWARD(libical, void, icalcomponent_add_component, (icalcomponent* a, icalcomponent* b),
                (a, b))
VELORIM_FORWARD(libical, void, icalcomponent_add_property, (icalcomponent* a, icalproperty* b),
                (a, b))
VELORIM_FORWARD(libical, char*, icalcomponent_as_ical_string_r, (icalcomponent* a), (a))
VELORIM_FORWARD(libical, void, icalcomponent_free, (icalcomponent* a), (a))
VELORIM_FORWARD(libical, icalcomponent*, icalcomponent_new_vcalendar, (void), ())
VELORIM_FORWARD(libical, icalcomponent*, icalcomponent_new_vevent, (void), ())
VELORIM_FORWARD(libical, void, icalmemory_free_buffer, (void* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_calscale, (const char* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_dtend, (struct icaltimetype a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_dtstamp, (struct icaltimetype a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_dtstart, (struct icaltimetype a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_description, (const char* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_prodid, (const char* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_summary, (const char* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_uid, (const char* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_version, (const char* a), (a))
VELORIM_FORWARD(libical, icalproperty*, icalproperty_new_x, (const char* a), (a))
VELORIM_FORWARD(libical, void, icalproperty_set_x_name, (icalproperty* a, const char* b), (a, b))
VELORIM_FORWARD(libical, struct icaltimetype, icaltime_from_timet_with_zone,
                (const time_t a, const int b, const icaltimezone* c), (a, b, c))
VELORIM_FORWARD(libical, struct icaltimetype, icaltime_null_date, (void), ())
VELORIM_FORWARD(libical, icaltimezone*, icaltimezone_get_utc_timezone, (void), ())
// clang-format on
