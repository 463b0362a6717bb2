/*
 * Feeds one consumer thread from a queue guarded by mutex_. Enqueue adds a job and wakes Run,
 * which removes it under the lock but loads it unlocked, so callers can queue more meanwhile. A
 * load ends in one deliver_ call, with a null picture on failure, so whoever waits for that id
 * gets an answer.
 */
#include "platform/gallery/PictureWorker.h"

#include <memory>
#include <new>
#include <system_error>

#include "platform/engine/Log.h"

namespace zarvo::gallery {

PictureWorker::PictureWorker(Deliver deliver, PictureFileLimits limits)
    : deliver_(std::move(deliver)), limits_(limits) {}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that Run cannot miss it between testing its condition and going to
        // sleep.
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Not joinable when no thread was ever started.
    if (thread_.joinable()) thread_.join();
}

void PictureWorker::Enqueue(std::uint64_t id, std::string path) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(path)});
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error& e) {
                // The lock is still held, so the last job is the one just added; the next Enqueue
                // tries to start the thread again.
                jobs_.pop_back();
                engine::Log::Error(std::string("Cannot start the picture loader: ") + e.what());
                deliver_(id, nullptr);
                return;
            }
        }
    }
    wake_.notify_one();
}

void PictureWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Tested before the queue is touched, as stopping also ends the wait with no jobs
            // left.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Load(job);
    }
}

void PictureWorker::Load(const Job& job) {
    image::PictureRef picture;
    auto loaded = LoadPictureFile(job.path, limits_);
    if (loaded) {
        try {
            picture = std::make_shared<image::Picture>(std::move(*loaded));
        } catch (const std::bad_alloc&) {
            engine::Log::Error("Cannot load picture " + job.path + ": out of memory");
        }
    } else {
        engine::Log::Error("Cannot load picture " + job.path + ": " + loaded.error());
    }
    deliver_(job.id, std::move(picture));
}

}  // namespace zarvo::gallery
