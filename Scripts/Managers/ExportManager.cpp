#include "Scripts/Managers/ExportManager.h"

#include <cerrno>

#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalTime.h"
#include "platform/engine/Log.h"
#include "platform/image/JpegEncode.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/render/SurfaceJpeg.h"
#include "platform/share/ShareSheet.h"
#include "platform/storage/DataFolder.h"

namespace zarvo {

using engine::Log;

engine::Ref<ExportManager> ExportManager::instance;

namespace {
constexpr float kPageWidth = 1280, kPageHeight = 720;
constexpr int kJpegQuality = 75;
}  // namespace

void ExportManager::Awake() {
    instance = engine::Ref<ExportManager>(this);
}

void ExportManager::Start() {
    if (const config::Settings* settings = engine().facilities().settings)
        RemoveLeftovers(storage::PersistentDataPath(settings->dataFolder, /*create=*/false));
}

void ExportManager::RemoveLeftovers(const std::string& folder) {
    for (const std::string& path : pdf::RemoveAbandonedPartFiles(folder))
        Log::Info("Removed " + path + ", left by an export that did not finish");
}

void ExportManager::ReportFailure(const std::string& what, int systemError,
                                  const std::string& folder) {
    Log::Error("Export failed: " + what);
    std::string cause;
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            cause = "the disk is full";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOENT:
        case ENOTDIR:
            cause = "the folder " + folder + " cannot be written";
            break;
        default:
            cause = what;
            break;
    }
    SlidingNotifyManager::Report("Error", "The presentation was not saved: " + cause + ".");
}

std::string ExportManager::FileName(const std::string* keywords, const std::tm& t) {
    const std::string text = keywords ? *keywords : "NoTitle";
    std::string stem = storage::SafeFileStem(text);
    // Keywords of dots alone keep them: behind the prefix "." and ".." are plain characters.
    if (stem.empty())
        if (std::string probe = storage::SafeFileStem(text + "x"); probe == ".x" || probe == "..x")
            stem = probe.substr(0, probe.size() - 1);
    // File names end at 255 bytes: long keywords are cut (on a character boundary) rather than
    // making the export fail.
    constexpr std::size_t kStemLimit = 200;
    if (stem.size() > kStemLimit) {
        std::size_t cut = kStemLimit;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return "Zarvo_Presentation_" + stem + "_" + std::to_string(t.tm_hour) + "_" +
           std::to_string(t.tm_min) + "_" + std::to_string(t.tm_sec) + ".pdf";
}

void ExportManager::SaveAsPDF() {
    // Two exports at once would both drive the page slider and capture each other's pages.
    if (exporting_) {
        Log::Error("An export is already under way; this one was not started");
        return;
    }
    StartCoroutine(Export());
}

std::expected<std::string, std::string> ExportManager::CapturePage() {
    render::Camera* cam = camera.get();
    if (!cam) return std::unexpected("no camera sees the page preview");
    cam->Render();  // paints only if the page changed since the camera last drew it
    // Encoded from the camera's own pixels: the page is opaque, so no copy is made.
    return render::EncodeJpeg(cam->surface(), kJpegQuality);
}

void ExportManager::EndAfterFailure(const std::string& what, int systemError,
                                    const std::string& folder) {
    ReportFailure(what, systemError, folder);
    exporting_ = false;
    if (VideoManager* vm = VideoManager::Instance.get()) {
        if (vm->loadingPanel)
            vm->loadingPanel->SetActive(false);  // it must not stay over the screen
        if (vm->durationBar) vm->durationBar->SetValue(0);
    }
}

engine::Routine ExportManager::Export() {
    auto& prefs = *engine().facilities().prefs;
    const std::string keywords = prefs.GetString("CurrentVideoTitle");
    const std::string name = FileName(prefs.HasKey("CurrentVideoTitle") ? &keywords : nullptr,
                                      engine::LocalCalendar(engine::CalendarNow(engine().clock())));
    const std::string folder =
        storage::PersistentDataPath(engine().facilities().settings->dataFolder);
    const std::string path = folder + "/" + name;

    VideoManager* vm = VideoManager::Instance.get();
    if (!vm || vm->SlideContents.empty()) {
        Log::Error("Nothing to export: the presentation has no slide");
        co_return;
    }
    RemoveLeftovers(folder);
    pdf::PdfDocument document(kPageWidth, kPageHeight, pdf::Margins{0, 0, 0, 0});
    if (auto opened = document.Open(path); !opened) {
        // Before the first page: the screen stays as it is but for the notification.
        ReportFailure(opened.error(), document.systemError(), folder);
        co_return;
    }
    exporting_ = true;

    for (std::size_t i = 0; (vm = VideoManager::Instance.get()) && i < vm->SlideContents.size();
         ++i) {
        if (vm->loadingPanel) vm->loadingPanel->SetActive(true);
        if (vm->LoadingStatus)
            vm->LoadingStatus->SetText("Saving Page " + std::to_string(i + 1) + "...");
        if (vm->durationBar) vm->durationBar->SetValue(static_cast<float>(i));
        co_await engine::WaitForSeconds{2};

        auto jpeg = CapturePage();
        if (!jpeg) {
            EndAfterFailure(jpeg.error(), 0, folder);
            co_return;
        }
        Log::Info("Saved to " + path);
        if (auto page = document.NewPage(); !page) {
            EndAfterFailure(page.error(), document.systemError(), folder);
            co_return;
        }
        if (auto added = document.AddImageUnderlying(*jpeg); !added) {
            EndAfterFailure(added.error(), document.systemError(), folder);
            co_return;
        }
        jpeg = std::string();  // the capture goes before the next page
        co_await engine::WaitForSeconds{1};
    }

    if ((vm = VideoManager::Instance.get())) {
        if (vm->loadingPanel) vm->loadingPanel->SetActive(false);
        if (vm->durationBar) vm->durationBar->SetValue(0);
    }
    if (auto closed = document.Close(); !closed) {
        EndAfterFailure(closed.error(), document.systemError(), folder);
        co_return;
    }
    exporting_ = false;
    LastPDFSavedPath = path;
    if (DataManager* data = DataManager::Instance.get())
        data->IncrementPlayerStatistics("PresentationExportCounts", 1);
    else
        Log::Error("No data manager: the export was not counted");
    if (auto* text = savedPageText.get())
        text->SetText("Presentation Saved Successfully to " + path);
    if (auto* page = SavedPage.get()) page->SetActive(true);
}

void ExportManager::SharePDF() {
    engine().facilities().share->Share({{LastPDFSavedPath}, "Share Presentation PDF File", ""},
                                       [](share::ShareResult result, std::string target) {
                                           Log::Info(std::string("Share result: ") +
                                                     share::ResultName(result) +
                                                     ", selected app: " + target);
                                       });
}

}  // namespace zarvo
