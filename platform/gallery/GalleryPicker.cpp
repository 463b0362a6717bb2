#include "platform/gallery/GalleryPicker.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <new>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/gallery/MediaCheck.h"
#include "platform/gallery/PictureWorker.h"
#include "platform/gallery/VideoLibrary.h"

namespace zarvo::gallery {

// The frame loop's side of the background loads: the callbacks waiting for their pictures, and
// the worker that makes them. Results come back through the engine's hand-over; `alive` tells a
// result drained after the picker is gone to drop itself.
struct GalleryPicker::Loader {
    using Done = std::function<void(image::PictureRef)>;

    explicit Loader(engine::HandOver& handOver)
        : worker([this, alive = alive, &handOver](std::uint64_t id, image::PictureRef picture) {
              handOver.Post([this, alive, id, picture = std::move(picture)]() mutable {
                  if (alive->load()) Deliver(id, std::move(picture));
              });
          }) {}
    ~Loader() { alive->store(false); }

    void Deliver(std::uint64_t id, image::PictureRef picture) {
        auto it = std::find_if(waiting.begin(), waiting.end(),
                               [id](const auto& w) { return w.first == id; });
        if (it == waiting.end()) return;
        Done done = std::move(it->second);
        waiting.erase(it);
        // Last: the callback may start loads or destroy the picker.
        if (done) done(std::move(picture));
    }

    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::deque<std::pair<std::uint64_t, Done>> waiting;  // frame loop only
    std::uint64_t lastId = 0;
    PictureWorker worker;  // declared last, so it is joined before the rest goes away
};

GalleryPicker::GalleryPicker(engine::Engine& engine, std::string videoModulePath)
    : engine_(engine),
      loader_(std::make_unique<Loader>(engine.handOver())),
      videos_(std::make_unique<VideoLibrary>(std::move(videoModulePath))) {
    busyProbe_ = engine_.AddBusyProbe([this] { return pendingLoads() > 0; });
}

GalleryPicker::~GalleryPicker() {
    engine_.RemoveBusyProbe(busyProbe_);
    loader_.reset();
}

void GalleryPicker::Pick(PickRequest request) {
    if (auto previous = std::exchange(open_, std::nullopt); previous && previous->done)
        previous->done(std::nullopt);
    // The host may answer from inside onPickOpened, so it gets its own copies.
    const PickRequest shown = request;
    open_ = std::move(request);
    if (auto opened = onPickOpened) opened(shown);
}

bool GalleryPicker::Answer(const std::string& path) {
    if (!open_) return false;
    PickRequest request = std::move(*open_);
    open_.reset();

    std::optional<std::string> result = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("Picked file does not exist: " + path);
        result.reset();
    } else if (const auto type = AcceptedType(request); type && !FitsType(path, *type, *videos_)) {
        engine::Log::Error(std::string("Picked file is not ") + Describe(*type) + ": " + path);
        result.reset();
    }
    if (request.done) request.done(std::move(result));
    return true;
}

bool GalleryPicker::Cancel() {
    if (!open_) return false;
    PickRequest request = std::move(*open_);
    open_.reset();
    if (request.done) request.done(std::nullopt);
    return true;
}

void GalleryPicker::LoadImageAsync(std::string path, std::function<void(image::PictureRef)> done) {
    const std::uint64_t id = ++loader_->lastId;
    loader_->waiting.emplace_back(id, std::move(done));
    loader_->worker.Enqueue(id, std::move(path));
}

image::PictureRef GalleryPicker::GetVideoThumbnail(const std::string& path, int maxSize,
                                                   double captureSeconds) {
    auto frame = videos_->ReadFrame(path, maxSize, captureSeconds);
    if (!frame) {
        engine::Log::Error("Cannot make a thumbnail of " + path + ": " + frame.error());
        return nullptr;
    }
    try {
        return std::make_shared<image::Picture>(std::move(*frame));
    } catch (const std::bad_alloc&) {
        engine::Log::Error("Cannot make a thumbnail of " + path + ": out of memory");
        return nullptr;
    }
}

int GalleryPicker::pendingLoads() const {
    return static_cast<int>(loader_->waiting.size());
}

}  // namespace zarvo::gallery
