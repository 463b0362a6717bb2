/*
 * Shows an open gallery pick as a folder browser and turns clicks into the pick's answer. Show
 * builds the panel once per pick, and Enter refills its rows for each folder visited. Buttons do
 * no work themselves: they store an action in pending_, and ApplyPending, run by the Input hook,
 * carries it out. The gallery decides whether a pick is open, so the hook also compares the panel
 * with it and closes a panel whose pick is over.
 */
#include "app/FilePicker.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/FolderListing.h"
#include "platform/engine/Log.h"
#include "platform/gallery/MediaCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/ScreenKit.h"

namespace zarvo::app {
namespace {

namespace look = screens::look;
using screens::Fill;
using screens::TopBand;

constexpr float kRowHeight = 56;
constexpr std::size_t kPathChars = 56;

// A long path shows its end, where the folders the person is in are named.
std::string Shortened(const std::string& path) {
    if (path.size() <= kPathChars) return path;
    // The limit counts bytes, and one place goes to the ellipsis. A path of 60 bytes starts at 60
    // - 55 = 5 and keeps its last 55 bytes, or a few less when byte 5 falls inside a UTF-8
    // character.
    std::size_t from = path.size() - (kPathChars - 1);
    while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80)
        ++from;  // whole characters
    return "\u2026" + path.substr(from);
}

}  // namespace

FilePicker::FilePicker(engine::Engine& engine, gallery::GalleryPicker& gallery)
    : engine_(engine), gallery_(gallery) {
    gallery_.onPickOpened = [this](const gallery::PickRequest& request) { Show(request); };
    hook_ = engine_.AddHook(engine::Phase::Input, [this] { ApplyPending(); });
}

FilePicker::~FilePicker() {
    // The gallery's callback and the hook both capture this, as do the panel's buttons, so all of
    // them have to go with the picker.
    gallery_.onPickOpened = nullptr;
    engine_.RemoveHook(hook_);
    if (engine::Object* panel = panel_.get()) engine_.Destroy(*panel);
}

void FilePicker::Cancel() {
    Close();
    // The pick may have ended already, with only the panel left to take away.
    if (gallery_.picking()) gallery_.Cancel();
}

void FilePicker::Show(const gallery::PickRequest& request) {
    // A panel from an earlier pick may still be up if the hook has not run since that pick ended.
    Close();
    engine::Object* canvas = engine_.FindRoot("Canvas");
    if (!canvas) {
        engine::Log::Error("No screen to show the file picker on; the pick is cancelled");
        // Without a panel the user would have no means to end this pick, so it must not stay open.
        gallery_.Cancel();
        return;
    }
    // Kept for the whole pick, as each Enter filters by it.
    accepted_ = gallery::AcceptedType(request);
    pending_.reset();

    engine::Object& panel =
        screens::Panel(*canvas, "FilePicker", Fill(), look::kShade);  // its picture stops pointers
    engine::Object& card = screens::Panel(panel, "Card", Fill(24, 72, 24, 72), look::kCard);
    auto& heading =
        screens::Label(card, "Heading", TopBand(20, 44, 24),
                       request.title.empty() ? "Select a file" : request.title, look::kHeadingSize);
    heading.bold = true;
    auto& path =
        screens::Label(card, "Path", TopBand(68, 32, 24), "", look::kBodySize, look::kMuted);
    path.wrap = false;

    engine::Object& list = screens::Panel(card, "List", Fill(16, 112, 16, 104), look::kPaper);
    auto& scroll = list.AddComponent<ui::ScrollRect>();
    scroll.horizontal = false;
    engine::Object& viewport = screens::Box(list, "Viewport", Fill(8, 8, 8, 8));
    engine::Object& entries = screens::Box(viewport, "Entries", TopBand(0, kRowHeight));
    auto& column = entries.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 4.f;
    column.childForceExpandHeight = false;
    // The content's height follows its rows, so the scroll range changes with each folder entered.
    entries.AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll.viewport = engine::Ref<ui::RectTransform>(viewport.GetComponent<ui::RectTransform>());
    scroll.content = engine::Ref<ui::RectTransform>(entries.GetComponent<ui::RectTransform>());

    auto& cancel = screens::TextButton(card, "CancelButton",
                                       {{1, 0}, {1, 0}, {-200, 24}, {-24, 80}}, "Cancel");
    cancel.onClick.AddListener([this] { pending_ = Pending{Pending::Cancel, {}}; });

    // These must be set before Enter, which does nothing while entries_ is null.
    panel_ = &panel;
    entries_ = &entries;
    pathLabel_ = &path;
    scroll_ = &scroll;
    // folder_ is empty until a listing has succeeded. A remembered folder may have been removed
    // since the last pick, so the search goes up from it to one that exists.
    Enter(folder_.empty() ? StartFolder(std::getenv("HOME")) : NearestExistingFolder(folder_));
}

void FilePicker::Close() {
    if (engine::Object* panel = panel_.get()) engine_.Destroy(*panel);
    // Clearing the reference makes shown() false at once, whenever the engine really removes the
    // object. Calling Close with no panel up does no harm.
    panel_ = nullptr;
    entries_ = nullptr;
    pathLabel_ = nullptr;
    scroll_ = nullptr;
    pending_.reset();
}

void FilePicker::Enter(const std::string& folder) {
    engine::Object* entries = entries_.get();
    if (!entries) return;
    // The rows are gathered first, so that no loop walks the child list while Destroy may be
    // changing it.
    std::vector<engine::Ref<engine::Object>> old;
    for (auto& row : entries->children()) old.emplace_back(row.get());
    for (auto& row : old)
        if (engine::Object* o = row.get()) engine_.Destroy(*o);

    auto listing = ListFolder(folder, accepted_);
    const std::string shownPath = listing ? listing->path : folder;
    if (ui::Text* path = pathLabel_.get()) path->SetText(Shortened(shownPath));
    if (ui::ScrollRect* scroll = scroll_.get())
        scroll->SetVerticalNormalizedPosition(1);  // the top

    // When the listing fails, the parent is worked out from the requested path, so ".." still
    // leads out: "/srv/gone" gives "/srv". The root has no parent and gets no such row.
    std::string parent;
    if (listing)
        parent = listing->parent;
    else if (const std::filesystem::path p(folder); p.has_relative_path())
        parent = p.parent_path().string();
    if (!parent.empty()) AddRow("..", {Pending::Enter, parent}, true);
    if (!listing) {
        screens::Label(*entries, "Note", TopBand(0, kRowHeight),
                       "Cannot open this folder: " + listing.error(), look::kBodySize,
                       look::kDanger);
        return;
    }
    // Set only after a successful listing, so a folder that could not be opened is not where the
    // next pick starts.
    folder_ = listing->path;
    for (const FolderEntry& entry : listing->entries) {
        if (entry.folder)
            AddRow(entry.name + "/", {Pending::Enter, entry.path}, true);
        else
            AddRow(entry.name, {Pending::Answer, entry.path}, false);
    }
    if (listing->entries.empty())
        screens::Label(*entries, "Note", TopBand(0, kRowHeight), "Nothing to pick here",
                       look::kBodySize, look::kMuted, ui::TextAnchor::MiddleCenter);
    else if (listing->leftOut > 0)
        screens::Label(*entries, "Note", TopBand(0, kRowHeight),
                       std::to_string(listing->leftOut) + " more not shown", look::kSmallSize,
                       look::kMuted, ui::TextAnchor::MiddleCenter);
}

void FilePicker::AddRow(const std::string& caption, Pending action, bool bold) {
    // entries_ is used unchecked: Enter, the caller, has already returned if it is null.
    auto& row = screens::TextButton(*entries_, "Entry", TopBand(0, kRowHeight), caption,
                                    look::kCard, look::kInk);
    if (auto* label = row.gameObject().GetComponentInChildren<ui::Text>()) {
        auto& box = *label->gameObject().GetComponent<ui::RectTransform>();
        box.offsetMin = ui::Vec2{16, 0};
        box.offsetMax = ui::Vec2{-16, 0};
        label->bold = bold;
        label->wrap = false;
        label->alignment = ui::TextAnchor::MiddleLeft;
    }
    // The action is captured by value, as the parameter is gone by the time of a click. A second
    // click before the hook runs replaces the first.
    row.onClick.AddListener([this, action] { pending_ = action; });
}

void FilePicker::ApplyPending() {
    // Close also drops a waiting click, which could otherwise answer a later pick.
    if (shown() && !gallery_.picking()) return Close();  // the pick ended elsewhere
    if (!pending_) return;
    // The action is moved to a local first, because Close resets pending_ and the path is still
    // needed after it.
    const Pending action = std::move(*pending_);
    pending_.reset();
    switch (action.kind) {
        case Pending::Enter:
            return Enter(action.path);
        case Pending::Cancel:
            return Cancel();
        case Pending::Answer:
            // Closing comes before answering: if the answer led to a new pick at once, a later
            // Close would take away the new panel.
            Close();
            gallery_.Answer(action.path);
            return;
    }
}

}  // namespace zarvo::app
