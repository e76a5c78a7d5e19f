// SPDX-License-Identifier: GPL-3.0-or-later
// The synchronisation's state file: any text gives a state whose text reads
// back as the same state.
#include "sync/SyncState.h"
#include "FuzzSupport.h"

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const sync::SyncState state = sync::parseSyncState(bytes);
    const sync::SyncState again = sync::parseSyncState(sync::syncStateText(state));
    fuzz::require(again.resources.size() == state.resources.size(), "every resource written");
    for (auto it = state.resources.cbegin(); it != state.resources.cend(); ++it) {
        const sync::KnownResource r = again.resources.value(it.key());
        fuzz::require(r.etag == it->etag && r.uid == it->uid && r.contentKey == it->contentKey,
                      "the same resource read back");
    }
    return 0;
}
