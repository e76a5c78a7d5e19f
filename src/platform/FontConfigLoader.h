// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pthread.h>

namespace velorim {

// Fontconfig reads its configuration and its font caches the first time it is
// asked anything: milliseconds spent before the first text can be measured.
// This does it on a thread of its own, begun before the application object,
// so that it runs while Qt starts up. wait(), or the destructor, ends the
// thread; call it before the first font is needed. Should the thread not
// start, fontconfig loads itself when first asked, as it otherwise would.
class FontConfigLoader {
public:
    FontConfigLoader();
    ~FontConfigLoader();
    FontConfigLoader(const FontConfigLoader&) = delete;
    FontConfigLoader& operator=(const FontConfigLoader&) = delete;

    void wait();

private:
    pthread_t thread_{};
    bool started_ = false;
    void* stack_ = nullptr;
};

} // namespace velorim
