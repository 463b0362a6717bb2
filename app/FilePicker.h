// The gallery's picker in the desktop window: when a pick opens, a panel of the app's own widgets
// goes over the screen (the last child of the "Canvas" root, so it is on top) and browses the
// folders: the folder's path, "..", its sub-folders and the files that fit the pick's filter,
// and Cancel. Clicking a folder enters it, clicking a file answers the pick; the panel goes away
// when the pick ends, however it ends. The folder last browsed is remembered while the program
// runs; the first pick starts in $HOME/Pictures (or $HOME).
//
// Clicks are acted on in the engine's Input phase, after the event system's own work, so a row's
// button is never destroyed while its click runs.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zarvo::app {

class FilePicker {
  public:
    // Takes the gallery's onPickOpened; destroy the picker before the engine and the gallery.
    FilePicker(engine::Engine& engine, gallery::GalleryPicker& gallery);
    ~FilePicker();
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    bool shown() const { return panel_.get() != nullptr; }
    // The folder shown, or the one the next pick starts in ("" before the first pick).
    const std::string& folder() const { return folder_; }
    // Cancels the open pick (the Escape key); the panel goes with it.
    void Cancel();

    // The panel's root object (nullptr while hidden), for tests.
    engine::Object* panel() const { return panel_.get(); }

  private:
    struct Pending {
        enum Kind { Enter, Answer, Cancel } kind;
        std::string path;
    };

    void Show(const gallery::PickRequest& request);
    void Close();
    void Enter(const std::string& folder);
    void AddRow(const std::string& caption, Pending action, bool bold);
    void ApplyPending();

    engine::Engine& engine_;
    gallery::GalleryPicker& gallery_;
    int hook_ = 0;
    std::optional<gallery::MediaType> accepted_;
    std::string folder_;
    std::optional<Pending> pending_;
    engine::Ref<engine::Object> panel_;
    engine::Ref<engine::Object> entries_;
    engine::Ref<ui::Text> pathLabel_;
    engine::Ref<ui::ScrollRect> scroll_;
};

}  // namespace zarvo::app
