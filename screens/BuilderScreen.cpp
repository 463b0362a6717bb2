/*
 * Builds the app's screen in code: the managers, the canvas with its pages, panels and windows,
 * and a separate page canvas with the camera that draws it. The building functions create objects,
 * bind their clicks to a manager and store references in that manager's fields. Later steps read
 * fields that earlier ones filled, so the order of calls in BuildBuilderScreen matters, and under
 * the canvas it also decides what lies on top. In use, control passes from the keyword page
 * through the loading panel to the editor page, whose New button leads back.
 */
#include "screens/BuilderScreen.h"

#include "Scripts/CopyrightText.h"
#include "Scripts/LayoutUpdate.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/ExportManager.h"
#include "Scripts/Managers/NewsManager.h"
#include "Scripts/Managers/PlayFabManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "Scripts/Vars.h"
#include "platform/render/Camera.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/kit/IconButton.h"
#include "platform/ui/kit/ModalWindow.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "platform/video/VideoPlayer.h"
#include "screens/AccountPages.h"
#include "screens/DeviceServices.h"
#include "screens/MusicPlayer.h"
#include "screens/PictureAspect.h"
#include "screens/ScreenKit.h"
#include "screens/TransitionIcons.h"

namespace zarvo::screens {

using engine::Object;
using engine::Ref;
namespace look = screens::look;

namespace {

template <class T>
Ref<T> R(T& target) {
    return Ref<T>(&target);
}

// Both anchors sit at the parent's centre, so the size is fixed: Centered(600, 360) spans -300 to
// 300 across and -180 to 180 up.
Place Centered(float width, float height) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {-width / 2, -height / 2}, {width / 2, height / 2}};
}

// The pages share one look: a paper background filling the screen.
Object& Page(Object& canvas, const char* name, bool shown) {
    Object& page = Panel(canvas, name, Fill(), look::kPaper);
    page.SetActive(shown);
    return page;
}

// The page the user starts on: it is built active, while the editor page is built hidden.
void BuildKeywordPage(Object& canvas, VideoManager& builder) {
    Object& page = Page(canvas, "KeywordsPage", true);
    auto& title = Label(page, "AppTitle", TopBand(180, 64, 48), "Zarvo", look::kTitleSize,
                        look::kInk, ui::TextAnchor::MiddleCenter);
    title.bold = true;
    Label(page, "Tagline", TopBand(252, 40, 48), "Turn a few keywords into a presentation",
          look::kBodySize, look::kMuted, ui::TextAnchor::MiddleCenter);

    auto& keywords =
        Field(page, "KeywordsField", TopBand(340, 64, 48), "Your topic, e.g. Solar energy", false);
    // VerifyInput runs when the text changes, not while the screen is built, which is why the
    // button below is switched off by hand.
    keywords.onValueChanged.AddPersistent<VideoManager>(
        &builder, [](VideoManager* b, std::string) { b->VerifyInput(); });
    auto& make = TextButton(page, "MakeButton", TopBand(428, 64, 48), "Make presentation");
    make.interactable = false;  // nothing typed yet
    OnClick<VideoManager>(make, builder, [](VideoManager& b) {
        // The counter stays in view on the panel: the last presentation's count goes first.
        if (b.DownloadedCount) b.DownloadedCount->SetText("");
        b.OnClickGetContent();
    });

    auto& rights = Label(page, "RightsLine", BottomBand(24, 32, 24), "", look::kSmallSize,
                         look::kMuted, ui::TextAnchor::MiddleCenter);
    rights.gameObject().AddComponent<CopyrightText>();

    builder.KeywordsPage = R(page);
    builder.KeywordsField = R(keywords);
    builder.MakeVidBtn = R(make);
}

// The panel serves both the making of a presentation and the export. Each of those buttons clears
// the counter first, as it would otherwise still show the previous run's count.
void BuildLoadingPanel(Object& canvas, VideoManager& builder) {
    Object& panel = Panel(canvas, "LoadingPanel", Fill(), look::kShade);
    panel.SetActive(false);
    Object& card = Panel(panel, "LoadingCard", Centered(560, 320), look::kCard);
    auto& status = Label(card, "LoadingStatus", TopBand(24, 120, 32),
                         "AI is making the presentation. please wait! ", look::kBodySize,
                         look::kInk, ui::TextAnchor::MiddleCenter);
    // The counter is the card's own, so it shows through the pauses between pictures; the
    // indicator beneath it shows only while a picture request is under way.
    auto& count = Label(card, "DownloadedCount", TopBand(152, 32, 32), "", look::kSmallSize,
                        look::kMuted, ui::TextAnchor::MiddleCenter);
    // A thin strip: the card is 560 wide, so side margins of 200 leave 160. It starts 8 units
    // below the counter, which ends at 152 + 32 = 184.
    Object& progress = Panel(card, "DownloadProgress", TopBand(192, 4, 200), look::kAccent);
    progress.SetActive(false);
    auto& cancel =
        TextButton(card, "CancelButton", BottomBand(24, 56, 160), "Cancel", look::kDanger);
    // Besides the builder's own cancel, the control takes the user back to the keyword page.
    OnClick<VideoManager>(cancel, builder, [](VideoManager& b) {
        // The builder cancels first, so the page switches below have the last word on what is
        // showing.
        b.CancelProcess();
        if (b.loadingPanel) b.loadingPanel->SetActive(false);
        // The button carries its own active flag: showing the panel again does not bring the
        // button back with it.
        if (b.CancelProcessBtn) b.CancelProcessBtn->gameObject().SetActive(false);
        if (b.MainPage) b.MainPage->SetActive(false);
        if (b.KeywordsPage) b.KeywordsPage->SetActive(true);
    });

    builder.loadingPanel = R(panel);
    builder.LoadingStatus = R(status);
    builder.CancelProcessBtn = R(cancel);
    builder._downloadingProgressIndicator = R(progress);
    builder.DownloadedCount = R(count);
}

// Slots lie 90 units apart and a button is 84 wide, which leaves gaps of 6. Slot 2 runs from 180
// to 264, and the last one used, slot 6, from 540 to 624.
ui::Button& SmallButton(Object& row, const char* name, int slot, const char* caption) {
    const float x = static_cast<float>(slot) * 90;
    return TextButton(row, name, {{0, 0}, {0, 1}, {x, 0}, {x + 84, 0}}, caption, look::kPaper,
                      look::kInk, look::kSmallSize);
}

// A control of an edit box acts on its own box: the target follows each copy of the template.
void OnBoxClick(ui::Button& button, Object& box, VideoManager& builder,
                void (*act)(VideoManager&, Object&)) {
    // The manager is not part of the copied box, so it travels beside the target as a Ref and is
    // looked up at the click. The action is a plain function pointer: a handler cannot capture
    // anything and has to work from its two arguments, which is why the Effect button finds its
    // menu through ScreenChild.
    engine::Ref<VideoManager> target(&builder);
    button.onClick.AddPersistent<Object>(&box, [target, act](Object* b) {
        if (auto* vm = target.get()) act(*vm, *b);
    });
}

// A child of the screen's root, found from any object on the screen.
Object* ScreenChild(Object& from, const std::string& name) {
    // Climbs to the topmost ancestor and compares the names of its direct children only. The first
    // match wins, and the result is null when none has the name.
    Object* root = &from;
    while (root->parent()) root = root->parent();
    for (auto& child : root->children())
        if (child->name == name) return child.get();
    return nullptr;
}

// This is how the box reaches calls that take none, such as SelectImage and RemoveImage, so Select
// has to run before them. Otherwise they would find the box selected earlier.
void Select(VideoManager& vm, Object& box) {
    vm.LastSelectedBox = engine::Ref<Object>(&box);
}

// The template edit box: every slide's box is a copy of it.
Object& BuildTemplateBox(Object& list, VideoManager& builder) {
    // The template sits in the slide list itself, inactive, so that it does not show as a slide of
    // its own.
    Object& box = Panel(list, "SubtitleBox", TopBand(0, 300), look::kCard);
    box.SetActive(false);
    auto& vars = box.AddComponent<Vars>();

    // The picture keeps its own proportions inside a fixed frame.
    Object& frame = Panel(box, "BoxPictureFrame", At(16, 16, 192, 108), look::kPaper);
    Object& picture = Box(frame, "BoxPicture", Fill());
    // PlaceholderImage is read now, so it has to be set before the editor page is built. Its 16 by
    // 9 shape matches the ratio below and the 192 by 108 frame, which it therefore fills exactly.
    picture.AddComponent<ui::RawImage>().SetTexture(builder.PlaceholderImage);
    auto& fitter = picture.AddComponent<ui::AspectRatioFitter>();
    fitter.aspectMode = ui::AspectRatioFitter::AspectMode::FitInParent;
    fitter.SetAspectRatio(16.f / 9.f);

    Object& side = Box(box, "PictureSideToggle", At(16, 132, 192, 36));
    auto& toggle = side.AddComponent<ui::Toggle>();
    Object& check =
        Panel(side, "CheckBox", {{0, 0.5f}, {0, 0.5f}, {0, -12}, {24, 12}}, look::kPaper);
    toggle.graphic = R(Panel(check, "CheckMark", Fill(5, 5, 5, 5), look::kAccent));
    // The starting state agrees with the caption and is set without raising the change event.
    toggle.SetIsOnWithoutNotify(true);
    Label(side, "Caption", Fill(34, 0, 0, 0), "Picture on the right", look::kSmallSize,
          look::kMuted);

    // The left edge at 224 is the picture's margin of 16, its width of 192 and another 16. In a
    // box 300 high the title takes 16 to 68 from the top and the slide text 76 to 228, which
    // leaves 16 units above the row of controls.
    auto& title = Field(box, "TitleField", {{0, 1}, {1, 1}, {224, -68}, {-16, -16}}, "Slide title",
                        false, look::kBodySize);
    auto& text = Field(box, "DescriptionField", {{0, 0}, {1, 1}, {224, 72}, {-16, -76}},
                       "Slide text", true, look::kSmallSize);

    Object& row = Box(box, "Controls", BottomBand(16, 40, 16));
    auto& up = SmallButton(row, "MoveUpButton", 0, "Up");
    OnBoxClick(up, box, builder, [](VideoManager& vm, Object& b) { vm.MoveContentToUp(&b); });
    auto& down = SmallButton(row, "MoveDownButton", 1, "Down");
    OnBoxClick(down, box, builder, [](VideoManager& vm, Object& b) { vm.MoveContentToDown(&b); });
    auto& transition = SmallButton(row, "TransitionButton", 2, "Effect");
    OnBoxClick(transition, box, builder, [](VideoManager& vm, Object& b) {
        Select(vm, b);
        // The menu hangs on the canvas, outside the box, and is built later than this template, so
        // it is looked up by name at the click. The name has to match the one BuildTransitionMenu
        // gives it. The choice made there no longer mentions a box, hence the Select before it.
        if (auto* menu = ScreenChild(b, "TransitionMenu")) menu->SetActive(true);
    });
    auto& icon = transition.gameObject().AddComponent<ui::kit::IconButton>();
    Object& iconObject =
        Box(transition.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {6, -8}, {22, 8}});
    // Child 0 is the button's caption; the icon's box was added after it. The icon spans 6 to 22,
    // so text starting at 24 clears it.
    if (auto* caption = transition.gameObject().GetChild(0)->GetComponent<ui::RectTransform>())
        caption->offsetMin = ui::Vec2{24, 0};  // room for the icon
    auto& iconImage = iconObject.AddComponent<ui::Image>();
    iconImage.SetColor({0, 0, 0, 1});
    icon.iconImage = R(iconImage);
    auto& remove = SmallButton(row, "RemoveButton", 3, "Delete");
    OnBoxClick(remove, box, builder, [](VideoManager& vm, Object& b) { vm.RemoveContent(&b); });
    auto& pickPicture = SmallButton(row, "PickPictureButton", 4, "Picture");
    OnBoxClick(pickPicture, box, builder, [](VideoManager& vm, Object& b) {
        Select(vm, b);
        vm.SelectImage();
    });
    auto& pickVideo = SmallButton(row, "PickVideoButton", 5, "Video");
    OnBoxClick(pickVideo, box, builder, [](VideoManager& vm, Object& b) {
        Select(vm, b);
        vm.SelectVideo();
    });
    auto& removePicture = SmallButton(row, "RemovePictureButton", 6, "No pic");
    OnBoxClick(removePicture, box, builder, [](VideoManager& vm, Object& b) {
        Select(vm, b);
        vm.RemoveImage();
    });
    // Tapping the box selects it; leaving one of its fields copies the texts into the deck.
    OnBoxClick(box.AddComponent<ui::Button>(), box, builder, Select);
    // Both fields get the same listener. It ignores the string it is handed, because
    // UpdateSubtitles takes no text, and it selects the box so that the edited slide is the
    // current one.
    for (ui::InputField* field : {&title, &text})
        field->onEndEdit.AddPersistent<Object>(
            &box, [target = engine::Ref<VideoManager>(&builder)](Object* b, std::string) {
                if (auto* vm = target.get()) {
                    Select(*vm, *b);
                    vm->UpdateSubtitles();
                }
            });

    vars.TransitionButton = R(transition);
    vars.MoveUpButton = R(up);
    vars.MoveDownButton = R(down);
    // Both icons are kept with the box, so its picture can change with its transition. Refresh
    // puts Icon into iconImage, so both have to be set before it is called.
    vars.noTransitionIcon = NoTransitionIcon();
    vars.hasTransitionIcon = HasTransitionIcon();
    icon.Icon = vars.noTransitionIcon;
    icon.Refresh();  // a box shows its state from the start, not an empty (filled) image
    vars.TitleField = R(title);
    vars.DescriptionField = R(text);
    return box;
}

// Laid out from the top: the preview takes 80 to 462, the pager 474 to 530, and the slide list
// starts at 546. The list stops 96 above the bottom, where the Add button reaches up to 24 + 56 =
// 80.
void BuildEditorPage(Object& canvas, VideoManager& builder) {
    Object& page = Page(canvas, "MainPage", false);
    Label(page, "EditorTitle", TopBand(16, 48, 24), "Your presentation", look::kHeadingSize).bold =
        true;
    auto& again =
        TextButton(page, "NewPresentationButton", {{1, 1}, {1, 1}, {-136, -64}, {-24, -16}}, "New");
    auto& save =
        TextButton(page, "ExportButton", {{1, 1}, {1, 1}, {-320, -64}, {-148, -16}}, "Export PDF");
    OnClick<VideoManager>(save, builder, [](VideoManager& b) {
        // The export shows its own status on the loading panel: the pictures' count goes first.
        if (b.DownloadedCount) b.DownloadedCount->SetText("");
        // The exporter is found through its static instance at the click, since this function is
        // given only the builder. Without one, the click does no more than clear the count.
        if (auto* exporter = ExportManager::instance.get()) exporter->SaveAsPDF();
    });
    OnClick<VideoManager>(again, builder, [](VideoManager& b) {
        b.MakeAnotherVideo();
        if (b.MainPage) b.MainPage->SetActive(false);
        if (b.KeywordsPage) b.KeywordsPage->SetActive(true);
    });

    // The page preview as the editor shows it: the page canvas's picture, scaled.
    // The page preview as the editor shows it: what the page camera draws of the page canvas.
    Object& preview = Panel(page, "PagePreview", TopBand(80, 382, 24), look::kCard);
    // Left without a picture here. BuildPageCamera finds this object by its name among the page's
    // direct children and gives it the camera's output, so it has to keep both its name and its
    // place directly under the page.
    preview.AddComponent<ui::RawImage>();

    Object& pager = Box(page, "Pager", TopBand(474, 56, 24));
    auto& previous = TextButton(pager, "PreviousButton", {{0, 0}, {0, 1}, {0, 0}, {56, 0}}, "<",
                                look::kCard, look::kInk);
    OnClick<VideoManager>(previous, builder, [](VideoManager& b) { b.PreviousPage(); });
    auto& next = TextButton(pager, "NextButton", {{1, 0}, {1, 1}, {-56, 0}, {0, 0}}, ">",
                            look::kCard, look::kInk);
    OnClick<VideoManager>(next, builder, [](VideoManager& b) { b.NextPage(); });
    // Stretches with the pager between its fixed neighbours: it starts 16 after the previous
    // button, which ends at 56, and stops 160 before the right edge, 8 short of the counter.
    Object& sliderObject = Box(pager, "PageSlider", {{0, 0}, {1, 1}, {72, 0}, {-160, 0}});
    auto& slider = sliderObject.AddComponent<ui::Slider>();
    Object& track = Panel(sliderObject, "Track", {{0, 0.5f}, {1, 0.5f}, {12, -3}, {-12, 3}},
                          ui::Colour{0.85f, 0.87f, 0.91f, 1});
    Object& fill = Panel(track, "Fill", {{0, 0}, {0, 1}, {0, 0}, {0, 0}}, look::kAccent);
    Object& handle =
        Panel(track, "Handle", {{0, 0.5f}, {0, 0.5f}, {-12, -12}, {12, 12}}, look::kAccent);
    slider.fillRect = R(*fill.GetComponent<ui::RectTransform>());
    slider.handleRect = R(*handle.GetComponent<ui::RectTransform>());
    slider.SetWholeNumbers(true);
    // Until there are slides the range is 0 to 0, a single position.
    slider.SetMinValue(0);
    slider.SetMaxValue(0);
    auto& counter = Label(pager, "PageCounter", {{1, 0}, {1, 1}, {-152, 0}, {-64, 0}}, "",
                          look::kBodySize, look::kInk, ui::TextAnchor::MiddleCenter);

    Object& scroll = Box(page, "BoxScroll", Fill(24, 546, 24, 96));
    auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
    scrollRect.horizontal = false;
    Object& viewport = Box(scroll, "Viewport", Fill());
    // The height of 300 is only a start: the fitter below sets it to what the boxes need, and so
    // gives the scroll area its length. With forced expansion off, the boxes are not stretched to
    // fill spare height.
    Object& list = Box(viewport, "BoxList", TopBand(0, 300));
    auto& column = list.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 16.f;
    column.childForceExpandHeight = false;
    list.AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    scrollRect.viewport = R(*viewport.GetComponent<ui::RectTransform>());
    scrollRect.content = R(*list.GetComponent<ui::RectTransform>());
    Object& tmpl = BuildTemplateBox(list, builder);

    auto& add = TextButton(page, "AddSlideButton", BottomBand(24, 56, 24), "Add slide");
    OnClick<VideoManager>(add, builder, [](VideoManager& b) { b.AddContent(); });

    builder.MainPage = R(page);
    builder.durationBar = R(slider);
    builder.durationValueText = R(counter);
    builder.SubtitleBox = R(tmpl);
    builder.SubtitleScrollRect = R(scrollRect);
}

// The page the preview shows and the export captures: title, text, picture.
void BuildPageCanvas(engine::Engine& engine, VideoManager& builder) {
    // A root of its own, beside the screen's canvas, so the page keeps its size whatever the
    // screen does.
    Object& canvas = engine.CreateRoot("PageCanvas");
    auto& rect = ui::EnsureRect(canvas);
    // Both anchors are the top left corner, so the offsets alone give the size, kPageWidth by
    // kPageHeight.
    rect.anchorMin = ui::Vec2{0, 1};
    rect.anchorMax = ui::Vec2{0, 1};
    rect.offsetMin = ui::Vec2{0, -kPageHeight};
    rect.offsetMax = ui::Vec2{kPageWidth, 0};
    canvas.AddComponent<ui::Image>().SetColor(look::kCard);

    // The lower edge is kPageHeight - 184 up from the bottom and the upper edge 56 below the top,
    // so the band is 128 high for any page height.
    const Place titleBand{{0, 0}, {1, 1}, {72, kPageHeight - 56 - 128}, {-72, -56}};
    // An empty box in the title's starting place: it keeps that place on record even if the
    // title's own rectangle is changed.
    Object& reference = Box(canvas, "PageTitleReference", titleBand);
    auto& title =
        Label(canvas, "PageTitle", titleBand, "", 56, look::kInk, ui::TextAnchor::MiddleLeft);
    title.bold = true;
    // A long title or slide text is set smaller to fit the page rather than cut.
    title.bestFit = true;
    title.bestFitMinSize = 28;

    // Starts at 200, 16 below the title band, which ends at 56 + 128 = 184.
    Object& row = Box(canvas, "MainContentPanel", Fill(72, 200, 72, 56));
    auto& group = row.AddComponent<ui::HorizontalLayoutGroup>();
    group.spacing = 48.f;
    // Added first, so it is child 0 and the picture holder stays child 1.
    Object& column = Box(row, "TextColumn", Fill());
    column.AddComponent<ui::VerticalLayoutGroup>();
    column.AddComponent<LayoutUpdate>();
    auto& description =
        Label(column, "PageDescription", Fill(), "", 28, look::kInk, ui::TextAnchor::UpperLeft);
    description.bestFit = true;
    description.bestFitMinSize = 14;

    // The picture holder and the picture frame are one object: child 1 of the row.
    Object& holder = Box(row, "PictureHolder", Fill());
    // An object inside the holder, because two parts set sizes: the row's layout group sizes the
    // holder, and the fitter shapes the picture within it. On a single object they would compete
    // for the same rectangle.
    Object& pictureObject = Box(holder, "VideoTexture", Fill());
    auto& picture = pictureObject.AddComponent<ui::RawImage>();
    pictureObject.AddComponent<ui::AspectRatioFitter>().aspectMode =
        ui::AspectRatioFitter::AspectMode::FitInParent;
    pictureObject.AddComponent<PictureAspect>();
    pictureObject.AddComponent<video::VideoPlayer>();

    builder.PageTitle = R(title);
    builder.PageTitleReferenceRect = R(*reference.GetComponent<ui::RectTransform>());
    builder.PageDescription = R(description);
    builder.VideoTexture = R(picture);
    builder.MainContentPanel = R(group);
}

// The camera that sees the page: its picture is the editor's preview and the export's capture.
render::Camera& BuildPageCamera(engine::Engine& engine, VideoManager& builder) {
    // Runs after the page canvas and the editor page are built: it takes the PageCanvas root as
    // its target and searches MainPage for the preview.
    auto& camera = engine.CreateRoot("PageCamera").AddComponent<render::Camera>();
    camera.target = R(*engine.FindRoot("PageCanvas"));
    for (auto& child : builder.MainPage->children())
        if (child->name == "PagePreview") {
            child->GetComponent<ui::RawImage>()->SetTexture(camera.output());
            camera.shownBy = R(*child);
        }
    return camera;
}

// Shown when an export ends: where the file went, and sharing it.
void BuildSavedPage(Object& canvas, ExportManager& exporter) {
    Object& page = Panel(canvas, "SavedPage", Fill(), look::kShade);
    page.SetActive(false);
    Object& card = Panel(page, "SavedCard", Centered(600, 360), look::kCard);
    Label(card, "Heading", TopBand(24, 48, 32), "Export finished", look::kHeadingSize).bold = true;
    auto& text = Label(card, "SavedPageText", Fill(32, 88, 32, 112), "", look::kBodySize,
                       look::kInk, ui::TextAnchor::UpperLeft);
    // The two buttons share the card's width of 600: this one spans 32 to 292 and Done 308 to 568,
    // each 260 wide with 16 between them.
    auto& shareButton =
        TextButton(card, "ShareButton", {{0, 0}, {0.5f, 0}, {32, 32}, {-8, 88}}, "Share");
    OnClick<ExportManager>(shareButton, exporter, [](ExportManager& e) { e.SharePDF(); });
    auto& done = TextButton(card, "SavedDoneButton", {{0.5f, 0}, {1, 0}, {8, 32}, {-32, 88}},
                            "Done", look::kPaper, look::kInk);
    // Only hides the page; the export's result is left as it is.
    done.onClick.AddPersistent<Object>(&page, [](Object* p) { p->SetActive(false); });
    exporter.SavedPage = R(page);
    exporter.savedPageText = R(text);
}

void BuildNewsWindows(Object& canvas, NewsManager& news) {
    Object& parent = Box(canvas, "NewsWindows", Fill());
    Object& window = Box(parent, "NewsWindow", Fill());
    window.SetActive(false);
    // disableOnFirstSetUp keeps its default of false, so a news window counts as open once it is
    // first activated, and Close works without an Open before it.
    auto& modal = window.AddComponent<ui::kit::ModalWindow>();
    // Closing destroys the window's object instead of hiding it. Closing the very object
    // NewsWindow refers to would leave nothing to show the next time.
    modal.closeBehaviour = ui::kit::ModalWindow::CloseBehaviour::Destroy;
    modal.canvasGroup = R(window.AddComponent<ui::CanvasGroup>());
    // The order of the children is fixed by the indexes noted beside them; an object added in
    // between would shift those that follow.
    Panel(window, "Shade", Fill(), look::kShade);                                     // child 0
    Object& card = Panel(window, "Card", Centered(600, 520), look::kCard);            // child 1
    auto& title = Label(card, "Title", TopBand(24, 56, 32), "", look::kHeadingSize);  //   child 0
    title.bold = true;
    auto& body = Label(card, "Description", Fill(32, 96, 32, 104), "", look::kBodySize, look::kInk,
                       ui::TextAnchor::UpperLeft);                 //   child 1
    Object& footer = Box(card, "Footer", BottomBand(24, 56, 32));  //   child 2
    // Start and Middle are empty boxes that hold the first two places, which keeps the close
    // button at index 2.
    Box(footer, "Start", Fill());                                  //     child 0
    Box(footer, "Middle", Fill());                                 //     child 1
    auto& close =
        TextButton(footer, "CloseButton", {{1, 0}, {1, 1}, {-160, 0}, {0, 0}}, "Close");  // child 2
    OnClick<ui::kit::ModalWindow>(close, modal, [](ui::kit::ModalWindow& w) { w.Close(); });
    modal.windowTitle = R(title);
    modal.windowDescription = R(body);
    modal.CloseControl = R(close.gameObject());

    news.NewsWindow = R(modal);
    news.NewsWindowParent = R(parent);
}

// The transition names offered for the selected box.
void BuildTransitionMenu(Object& canvas, VideoManager& builder) {
    Object& menu = Box(canvas, "TransitionMenu", Fill());
    menu.SetActive(false);
    Object& shade = Panel(menu, "Shade", Fill(), look::kShade);
    // A tap beside the card closes the menu without a choice. The card is added after the shade,
    // so it lies above it.
    auto& dismiss = shade.AddComponent<ui::Button>();
    dismiss.onClick.AddPersistent<Object>(&menu, [](Object* m) { m->SetActive(false); });
    Object& card = Panel(menu, "Card", Centered(360, 440), look::kCard);
    Label(card, "Heading", TopBand(16, 40, 24), "Transition", look::kHeadingSize).bold = true;
    // Rows are 56 high with gaps of 12, hence the step of 68. The fifth starts at 72 + 4 * 68 =
    // 344 and ends at 400, inside the card's 440.
    float y = 72;
    for (const char* name : {"None", "Fade", "Slide", "Zoom", "Dissolve"}) {
        auto& item = TextButton(card, std::string("Transition") + name, TopBand(y, 56, 24), name,
                                look::kPaper, look::kInk);
        // One string serves as the caption, the end of the object's name and the value handed to
        // AddTransition, so rewording a caption also changes the transition that is passed on.
        const std::string transition = name;
        item.onClick.AddPersistent<Object>(
            &menu, [transition, target = engine::Ref<VideoManager>(&builder)](Object* m) {
                if (auto* vm = target.get()) vm->AddTransition(transition);
                m->SetActive(false);
            });
        y += 68;
    }
}

void BuildNotification(Object& canvas, SlidingNotifyManager& holder) {
    Object& note = Panel(canvas, "Notification", TopBand(24, 112, 24), look::kInk);
    // Hidden until it is opened. The canvas group set below is what its fade works on.
    note.SetActive(false);
    auto& notification = note.AddComponent<ui::kit::SlidingNotification>();
    notification.canvasGroup = R(note.AddComponent<ui::CanvasGroup>());
    auto& title = Label(note, "Title", TopBand(16, 32, 24), "", look::kBodySize, look::kOnAccent);
    title.bold = true;
    // Starts at 52, just under the title, which ends at 16 + 32 = 48; the bar's height of 112
    // leaves the text 48 units.
    auto& text = Label(note, "Description", Fill(24, 52, 24, 12), "", look::kSmallSize,
                       look::kOnAccent, ui::TextAnchor::UpperLeft);
    notification.titleLabel = R(title);
    notification.descriptionLabel = R(text);
    holder.notificationManager = R(notification);
}

}  // namespace

void BuildBuilderScreen(engine::Engine& engine) {
    // Without a layout facility the canvas size is simply not set, and the objects are built all
    // the same.
    if (auto* layout = engine.facilities().layout)
        layout->SetCanvasSize({kScreenWidth, kScreenHeight});
    // The managers' object comes first, so they publish themselves before anything uses them.
    Object& managers = engine.CreateRoot("Managers");
    auto& notify = managers.AddComponent<SlidingNotifyManager>();
    auto& news = managers.AddComponent<NewsManager>();
    auto& builder = managers.AddComponent<VideoManager>();
    managers.AddComponent<DataManager>();
    auto& accounts = managers.AddComponent<PlayFabManager>();
    auto& exporter = managers.AddComponent<ExportManager>();
    engine.CreateRoot("Ads").AddComponent<AdsManager>();

    // A flat colour needs no more pixels than this. It has to be set before BuildEditorPage, which
    // puts it into the template box.
    builder.PlaceholderImage = image::MakePicture(16, 9, 0xE3E7EEFF);

    Object& canvas = engine.CreateRoot("Canvas");
    auto& rect = ui::EnsureRect(canvas);
    // Anchors at opposite corners and zero offsets stretch the canvas over the whole screen.
    rect.anchorMin = ui::Vec2{0, 0};
    rect.anchorMax = ui::Vec2{1, 1};
    rect.offsetMin = ui::Vec2{0, 0};
    rect.offsetMax = ui::Vec2{0, 0};

    // Later children of the canvas lie above earlier ones: the three pages come first, then the
    // loading panel, the windows and the notification, so these can cover any page. The account
    // pages need KeywordsPage from the first call for their header button.
    BuildKeywordPage(canvas, builder);
    BuildEditorPage(canvas, builder);
    BuildAccountPages(canvas, builder, accounts);
    BuildLoadingPanel(canvas, builder);
    BuildNewsWindows(canvas, news);
    BuildAccountWindows(canvas, builder, accounts);
    BuildNotification(canvas, notify);
    // Makes a root of its own, so its place among these calls does not affect what covers what; it
    // only has to come before the page camera.
    BuildPageCanvas(engine, builder);
    BuildTransitionMenu(canvas, builder);
    BuildSavedPage(canvas, exporter);
    // MainPage was filled in by BuildEditorPage, so the music player cannot be built earlier than
    // that.
    BuildMusicPlayer(managers, canvas, *builder.MainPage);
    auto& camera = BuildPageCamera(engine, builder);
    exporter.camera = R(camera);
    // The exporter gets the same picture the preview shows, so an export captures what the user
    // sees there.
    exporter.renderTexture = camera.output();
    BuildDeviceServices(engine, canvas, *builder.KeywordsPage);
}

}  // namespace zarvo::screens
