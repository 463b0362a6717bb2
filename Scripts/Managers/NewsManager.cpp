#include "Scripts/Managers/NewsManager.h"

#include "platform/backend/GameBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Facilities.h"
#include "platform/engine/Log.h"

namespace zarvo {

engine::Ref<NewsManager> NewsManager::Instance;

void NewsManager::Awake() {
    Instance = engine::Ref<NewsManager>(this);
}

namespace {

// The close control: the window's own handle, else where the window layout places it.
engine::Object* CloseControlOf(ui::kit::ModalWindow& window) {
    if (auto* control = window.CloseControl.get()) return control;
    // This path depends on child positions: second child, then its third, then that one's third.
    // Reordering the window layout breaks it unless CloseControl is set.
    engine::Object* o = window.gameObject().GetChild(1);
    o = o ? o->GetChild(2) : nullptr;
    return o ? o->GetChild(2) : nullptr;
}

std::string WithoutMarker(std::string title) {
    const std::string marker = NewsManager::kNotClosableMarker;
    // The search resumes where the marker was cut, so repeated markers go too. "Update (Not
    // Closable)" becomes "Update " with its trailing space.
    for (auto at = title.find(marker); at != std::string::npos; at = title.find(marker, at))
        title.erase(at, marker.size());
    return title;
}

}  // namespace

ui::kit::ModalWindow* NewsManager::ShowNewsWindow(const NewsItem& item) {
    ui::kit::ModalWindow* tmpl = NewsWindow.get();
    engine::Object* parent = NewsWindowParent.get();
    if (!tmpl || !parent) {
        engine::Log::Error("News window template or parent missing; news not shown: " + item.Title);
        return nullptr;
    }
    engine::Object& copy = engine().Instantiate(tmpl->gameObject(), *parent);
    auto* window = copy.GetComponent<ui::kit::ModalWindow>();
    std::string title = item.Title;
    if (title.find(kNotClosableMarker) != std::string::npos) {
        if (engine::Object* control = CloseControlOf(*window)) control->SetActive(false);
        title = WithoutMarker(std::move(title));
    }
    window->Title = title;
    window->Description = item.Body;
    window->Refresh();
    window->Open();
    return window;
}

void NewsManager::CheckNews() {
    auto* backend = engine().facilities().backend;
    if (!backend) {
        engine::Log::Error("No game backend; no title news");
        return;
    }
    // No count: the service's default number of items.
    backend->GetTitleNews(
        std::nullopt,
        [self = engine::Ref<NewsManager>(this)](const std::vector<backend::TitleNewsItem>& news) {
            engine::Log::Info("Got latest news!");
            auto* me = self.get();
            if (!me) return;
            for (const auto& item : news) me->ShowNewsWindow({item.Title, item.Body});
        },
        [](const backend::PlayFabError& error) { engine::Log::Error(error.ErrorMessage); });
}

}  // namespace zarvo
