/*
 * Builds a hidden panel whose controls drive one music manager. The manager and its audio source
 * sit on the managers object rather than in the panel, so switching the panel off leaves them
 * active. Each control is wired once, here, and passes its clicks or values on to the manager.
 * Sliders and switches get their starting state without notifying, so building the panel runs none
 * of the manager's operations.
 */
#include "screens/MusicPlayer.h"

#include <string>

#include "Scripts/Managers/MusicFileManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "screens/ScreenKit.h"

namespace zarvo::screens {

using engine::Object;
using engine::Ref;

namespace {

constexpr ui::Colour kTrack{0.85f, 0.87f, 0.91f, 1};

// A captioned slider on one row of the card; `changed` gets each new value.
ui::Slider& SliderRow(Object& card, const char* name, float y, const char* caption, float min,
                      float max, float start, MusicFileManager& music,
                      void (*changed)(MusicFileManager&, float)) {
    // The suffix keeps the row and the slider apart by name: "MusicPanSliderRow" holds
    // "MusicPanSlider".
    Object& row = Box(card, std::string(name) + "Row", TopBand(y, 48, 24));
    Label(row, "Caption", {{0, 0}, {0, 1}, {0, 0}, {120, 0}}, caption, look::kBodySize,
          look::kMuted);
    // The caption takes the row's first 120 units; the slider starts 8 further on and stretches
    // with the card.
    Object& object = Box(row, name, {{0, 0}, {1, 1}, {128, 0}, {0, 0}});
    auto& slider = object.AddComponent<ui::Slider>();
    // The track is inset by 12 at each end, half the handle's width of 24, so a handle centred on
    // either end still lies within the slider's box.
    Object& track = Panel(object, "Track", {{0, 0.5f}, {1, 0.5f}, {12, -3}, {-12, 3}}, kTrack);
    Object& fill = Panel(track, "Fill", {{0, 0}, {0, 1}, {0, 0}, {0, 0}}, look::kAccent);
    Object& handle =
        Panel(track, "Handle", {{0, 0.5f}, {0, 0.5f}, {-12, -12}, {12, 12}}, look::kAccent);
    // Fill and handle are both children of the track, so their anchors are fractions of the
    // track's length.
    slider.fillRect = Ref<ui::RectTransform>(fill.GetComponent<ui::RectTransform>());
    slider.handleRect = Ref<ui::RectTransform>(handle.GetComponent<ui::RectTransform>());
    // The range goes in before the value, so that the start is set against this row's range and
    // not the slider's default one. The listener comes last, so none of these steps reaches
    // `changed`.
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetValueWithoutNotify(start);
    // `changed` is a plain function pointer, copied into the listener; callers can pass only
    // lambdas that capture nothing.
    slider.onValueChanged.AddPersistent<MusicFileManager>(
        &music, [changed](MusicFileManager* m, float v) { changed(*m, v); });
    return slider;
}

// An on / off switch with a caption; each flip calls `flip`.
void SwitchButton(Object& card, const char* name, Place place, const char* caption,
                  MusicFileManager& music, void (*flip)(MusicFileManager&)) {
    Object& object = Panel(card, name, place, look::kPaper);
    auto& toggle = object.AddComponent<ui::Toggle>();
    Object& check =
        Panel(object, "CheckBox", {{0, 0.5f}, {0, 0.5f}, {12, -12}, {36, 12}}, look::kCard);
    // The mark is inset by 5 within a 24-unit box, which leaves it 14 across.
    toggle.graphic = Ref<Object>(&Panel(check, "CheckMark", Fill(5, 5, 5, 5), look::kAccent));
    toggle.SetIsOnWithoutNotify(false);
    Label(object, "Caption", Fill(48, 0, 0, 0), caption, look::kBodySize);
    // The toggle's new state is dropped and `flip` gets the manager alone. Setting the toggle
    // without notifying therefore moves the switch but leaves the manager as it was.
    toggle.onValueChanged.AddPersistent<MusicFileManager>(
        &music, [flip](MusicFileManager* m, bool) { flip(*m); });
}

}  // namespace

void BuildMusicPlayer(Object& managers, Object& canvas, Object& page) {
    auto& music = managers.AddComponent<MusicFileManager>();
    auto& source = managers.AddComponent<audio::AudioSource>();
    // The position slider also reads the current clip through this reference.
    music.audioSource = Ref<audio::AudioSource>(&source);

    Object& player = Box(canvas, "MusicPlayer", Fill());
    player.SetActive(false);
    // A note beside the header's buttons, clear of the page's title.
    auto& open = TextButton(page, "MusicButton", {{1, 1}, {1, 1}, {-384, -64}, {-332, -16}},
                            "\u266A", look::kAccent, look::kOnAccent, look::kHeadingSize);
    // This button belongs to the page, not the player, so it stays usable while the player is
    // switched off.
    open.onClick.AddPersistent<Object>(&player, [](Object* p) { p->SetActive(true); });

    Object& shade = Panel(player, "Shade", Fill(), look::kShade);
    // A click on the shade hides the player just as the Close button does. The shade fills the
    // player, and the card is added after it.
    shade.AddComponent<ui::Button>().onClick.AddPersistent<Object>(
        &player, [](Object* p) { p->SetActive(false); });
    Object& card = Panel(player, "MusicCard", BottomBand(24, 600, 24), look::kCard);
    Label(card, "Heading", TopBand(16, 40, 24), "Music", look::kHeadingSize).bold = true;
    auto& close = TextButton(card, "MusicCloseButton", {{1, 1}, {1, 1}, {-120, -60}, {-24, -16}},
                             "Close", look::kPaper, look::kInk);
    close.onClick.AddPersistent<Object>(&player, [](Object* p) { p->SetActive(false); });

    auto& name = Label(card, "MusicFileName", TopBand(64, 48, 24), "No song picked",
                       look::kSmallSize, look::kMuted);
    // A long file name wraps within its band instead of running on in one line.
    name.wrap = true;
    music.FileNameText = Ref<ui::Text>(&name);

    auto& pick = TextButton(card, "MusicPickButton", TopBand(120, 56, 24), "Pick a song");
    OnClick<MusicFileManager>(pick, music, [](MusicFileManager& m) { m.ShowPicker(); });

    // Play, pause and stop share one row.
    Object& transport = Box(card, "MusicTransport", TopBand(188, 56, 24));
    // The three arrays run in parallel, with index i picking name, caption and operation. Another
    // button needs an entry in each, and new values for the loop's limit, the divisor and the test
    // for the last button.
    const char* names[] = {"MusicPlayButton", "MusicPauseButton", "MusicStopButton"};
    const char* captions[] = {"Play", "Pause", "Stop"};
    void (*ops[])(MusicFileManager&) = {[](MusicFileManager& m) { m.PlayAudio(); },
                                        [](MusicFileManager& m) { m.PauseAudio(); },
                                        [](MusicFileManager& m) { m.StopAudio(); }};
    for (int i = 0; i < 3; ++i) {
        // Each button takes a third of the row. The middle one spans 1/3 to 2/3 less 6 on both
        // sides, so neighbours are 12 apart while the outer edges stay flush with the row.
        const float from = i / 3.f, to = (i + 1) / 3.f;
        auto& b = TextButton(transport, names[i],
                             {{from, 0}, {to, 1}, {i ? 6.f : 0, 0}, {i < 2 ? -6.f : 0, 0}},
                             captions[i], look::kPaper, look::kInk);
        OnClick<MusicFileManager>(b, music, ops[i]);
    }

    // The two switches share a band from 256 to 312 below the card's top, 12 under the transport
    // row, which ends at 188 + 56 = 244. Their inner offsets of 6 leave 12 between them.
    SwitchButton(card, "MusicLoopToggle", {{0, 1}, {0.5f, 1}, {24, -312}, {-6, -256}}, "Loop",
                 music, [](MusicFileManager& m) { m.LoopAudio(); });
    SwitchButton(card, "MusicMuteToggle", {{0.5f, 1}, {1, 1}, {6, -312}, {-24, -256}}, "Mute",
                 music, [](MusicFileManager& m) { m.MuteAudio(); });

    // The starting values here and in the rows below only place the handle; the manager hears of a
    // value once the slider changes. Rows are 48 tall and 60 apart.
    SliderRow(card, "MusicVolumeSlider", 324, "Volume", 0, 1, 1, music,
              [](MusicFileManager& m, float v) { m.SetVolume(v); });
    SliderRow(card, "MusicPitchSlider", 384, "Pitch", 0.5f, 2, 1, music,
              [](MusicFileManager& m, float v) { m.SetPitch(v); });
    SliderRow(card, "MusicPanSlider", 444, "Pan", -1, 1, 0, music,
              [](MusicFileManager& m, float v) { m.SetPan(v); });
    // The position slider runs over the clip, from its start (0) to its end (1).
    SliderRow(card, "MusicPositionSlider", 504, "Position", 0, 1, 0, music,
              [](MusicFileManager& m, float v) {
                  // The clip is looked up at each change, because it can be picked or replaced
                  // after the build. Without a clip the slider moves and nothing is sought. For a
                  // clip of length 200, a value of 0.25 calls SetTime(50).
                  const audio::AudioSource* s = m.audioSource.get();
                  if (s && s->clip()) m.SetTime(static_cast<float>(v * s->clip()->length()));
              });
}

}  // namespace zarvo::screens
