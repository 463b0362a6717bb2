// One background thread that loads picture files in the order they were asked for. It knows
// nothing of the frame loop: each result goes to `deliver`, called on the worker thread, which
// is expected to hand it over.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gallery/PictureFile.h"
#include "platform/image/Picture.h"

namespace zarvo::gallery {

class PictureWorker {
  public:
    // The picture, or nullptr when the file could not be loaded (the reason is logged).
    using Deliver = std::function<void(std::uint64_t id, image::PictureRef picture)>;

    explicit PictureWorker(Deliver deliver, PictureFileLimits limits = {});
    // Finishes the load in progress, drops the queued ones and joins the thread; `deliver` is
    // never called after this returns.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // The thread starts with the first load, so a picker that never loads costs no thread.
    void Enqueue(std::uint64_t id, std::string path);

  private:
    struct Job {
        std::uint64_t id = 0;
        std::string path;
    };
    void Run();
    void Load(const Job& job);

    Deliver deliver_;
    PictureFileLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace zarvo::gallery
