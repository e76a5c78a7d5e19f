// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontConfigLoader.h"

#include <cstddef>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/mman.h>

namespace velorim {

namespace {

// Ample for fontconfig's parser; the stack is given back once the thread ends.
constexpr std::size_t StackSize = std::size_t(1) << 20;

void* loadFontConfig(void*) {
    // Loading twice is harmless: fontconfig keeps the first configuration
    // made and drops the other.
    FcInit();
    return nullptr;
}

} // namespace

FontConfigLoader::FontConfigLoader() {
    // The thread would otherwise keep memory after it ends: a heap of its own
    // for what fontconfig allocates, and the pages its stack used. It gets a
    // stack that is unmapped after it, and the program keeps one heap for all
    // its threads (glibc settles the number at the first extra heap anyway),
    // which suits a program whose few other threads are brief.
    stack_ = mmap(nullptr, StackSize, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack_ == MAP_FAILED) {
        stack_ = nullptr;
        return;
    }
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack_, StackSize);
    started_ = pthread_create(&thread_, &attributes, loadFontConfig, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (!started_) wait();
}

FontConfigLoader::~FontConfigLoader() {
    wait();
}

void FontConfigLoader::wait() {
    if (started_) pthread_join(thread_, nullptr);
    started_ = false;
    if (stack_) {
        munmap(stack_, StackSize);
        stack_ = nullptr;
    }
}

} // namespace velorim
