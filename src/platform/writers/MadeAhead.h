// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace velorim::output {

// Things made on a thread of their own while the thread that takes them
// works on those before: a writer's next pieces or pages, made while it
// packs or draws the last ones. At most `ahead` wait to be taken, so the
// making never runs far ahead of the writing.
//
// The making side calls put() and reuse(), the taking side next() and
// giveBack(). Whatever the making raises reaches the taking side at its next
// next(). Once the taking side is gone (the object destroyed, say because the
// writing failed), put() unwinds the making, and the destructor waits for it.
template <typename T> class MadeAhead {
public:
    // Starts `make` on its own thread; it hands what it makes to put().
    MadeAhead(std::size_t ahead, std::function<void(MadeAhead&)> make)
        : ahead_(ahead), make_(std::move(make)) {
        thread_ = std::thread([this] { run(); });
    }
    ~MadeAhead() {
        {
            const std::lock_guard lock(mutex_);
            gone_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // Making side: hands a thing over, waiting while `ahead` are ready.
    void put(T thing) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return gone_ || ready_.size() < ahead_; });
        if (gone_) throw Gone{};
        ready_.push_back(std::move(thing));
        lock.unlock();
        changed_.notify_all();
    }
    // Making side: a thing the taking side is done with, to fill again.
    std::optional<T> reuse() {
        const std::lock_guard lock(mutex_);
        if (spare_.empty()) return std::nullopt;
        T thing = std::move(spare_.back());
        spare_.pop_back();
        return thing;
    }

    // Taking side: the next thing, or none once all are taken. What stopped
    // the making is raised here at once: what was made before it is not
    // wanted any more.
    std::optional<T> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty() || ended_; });
        if (error_) std::rethrow_exception(error_);
        if (ready_.empty()) return std::nullopt;
        T thing = std::move(ready_.front());
        ready_.pop_front();
        lock.unlock();
        changed_.notify_all();
        return thing;
    }
    // Taking side: gives a thing back for reuse().
    void giveBack(T thing) {
        const std::lock_guard lock(mutex_);
        spare_.push_back(std::move(thing));
    }

private:
    struct Gone {};

    void run() {
        std::exception_ptr error;
        try {
            make_(*this);
        } catch (const Gone&) {
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
            error_ = error;
        }
        changed_.notify_all();
    }

    const std::size_t ahead_;
    const std::function<void(MadeAhead&)> make_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> ready_;
    std::vector<T> spare_;
    bool ended_ = false;
    bool gone_ = false;
    std::exception_ptr error_;
    std::thread thread_; // started in the constructor's body, once the rest is there
};

} // namespace velorim::output
