// SPDX-License-Identifier: GPL-3.0-or-later
// A CalDAV server's answers: any multistatus text gives resources within the
// limits or nothing, and any calendar object gives its event's fields.
#include "FuzzSupport.h"
#include "sync/DavResponse.h"

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QList<sync::DavResource>> found = sync::parseMultistatus(bytes)) {
        fuzz::require(found->size() <= sync::MaxDavResources, "at most the resources allowed");
        for (const sync::DavResource& r : *found) {
            fuzz::require(r.calendarData.size() <= 4 * sync::MaxDavTextBytes, "text capped");
            sync::eventFields(r.calendarData);
        }
    }
    const sync::EventFields f = sync::eventFields(bytes);
    fuzz::require(!f.uid.contains(u'\n') && !f.start.contains(u'\n'), "one line each");
    return 0;
}
