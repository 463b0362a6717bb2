// The component through which news reaches the user: it holds the news-window template and the
// parent under which every news window is made.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/kit/ModalWindow.h"

namespace zarvo {

struct NewsItem {
    std::string Title;
    std::string Body;
};

class NewsManager : public engine::Behaviour<NewsManager> {
  public:
    engine::Ref<ui::kit::ModalWindow> NewsWindow;
    engine::Ref<engine::Object> NewsWindowParent;

    static engine::Ref<NewsManager> Instance;

    void Awake() override;
    void Remap(const engine::RefMap& map) override {
        map(NewsWindow);
        map(NewsWindowParent);
    }

    // The one way a news item becomes a window: a new copy of the template under the parent,
    // without a close control when the title is marked "(Not Closable)", filled and opened.
    // Returns the window made, or none when the template or the parent is missing.
    ui::kit::ModalWindow* ShowNewsWindow(const NewsItem& item);

    // Asks the game backend for the title news and opens one window per listed item, in the
    // service's order, all in the step that gets the reply; a failure only goes to the log.
    void CheckNews();

    static constexpr const char* kNotClosableMarker = "(Not Closable)";
};

}  // namespace zarvo
