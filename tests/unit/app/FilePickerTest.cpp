// The window's file picker: what a folder lists for each filter, where browsing starts, and the
// panel's round trip from an opened pick to its answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/FilePicker.h"
#include "app/FolderListing.h"
#include "platform/engine/Engine.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/gallery/MediaCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zarvo::app {
namespace {

namespace fs = std::filesystem;
using gallery::MediaType;

// A fresh folder tree that goes away with the test.
class Scratch {
  public:
    // Process id and a random number together keep the folders of tests running side by side
    // apart.
    Scratch()
        : root_(fs::temp_directory_path() / ("zarvo-picker-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(std::random_device{}()))) {
        fs::create_directories(root_);
        // Tests compare whole path strings, so the root is resolved once; a temporary directory
        // reached through a symlink could otherwise be spelled in two ways.
        root_ = fs::canonical(root_);
    }
    ~Scratch() {
        std::error_code ignored;
        // A folder without permissions cannot be emptied by an ordinary user, so they are given
        // back before the removal. Tests that made no "locked" folder only get an error here,
        // which is ignored.
        fs::permissions(root_ / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }
    // Makes the parent folders as well, so "shots/trip/c.jpg" needs no earlier call. The stream is
    // a temporary, so the bytes are written and the file closed before the path is returned.
    std::string File(const std::string& name, const std::string& bytes = "x") const {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << bytes;
        return (root_ / name).string();
    }
    std::string Folder(const std::string& name) const {
        fs::create_directories(root_ / name);
        return (root_ / name).string();
    }
    std::string Path(const std::string& name = "") const {
        // Appending an empty name would add a trailing slash and break the string comparisons.
        return name.empty() ? root_.string() : (root_ / name).string();
    }

  private:
    fs::path root_;
};

// The slash marks folders, so comparing one list of strings checks kind, name and order together.
std::vector<std::string> Names(const FolderListing& listing) {
    std::vector<std::string> names;
    for (const auto& e : listing.entries) names.push_back(e.folder ? e.name + "/" : e.name);
    return names;
}

class AppFolderListing : public ::testing::Test {
  protected:
    // The names mix upper and lower case to tell an order that ignores case from byte order, which
    // would put "Dog.jpeg" before "cat.jpg". The two names with a leading dot must show up under
    // no filter.
    void SetUp() override {
        for (const char* f :
             {"beach.PNG", "cat.jpg", "Dog.jpeg", "anim.gif", "old.bmp", "notes.txt", "clip.mp4",
              "Film.MKV", "song.mp3", "voice.flac", ".secret.png", "noext"})
            scratch.File(f);
        for (const char* d : {"zeta", "Alpha", "beta", ".cache"}) scratch.Folder(d);
        // The link to a folder is expected among the folders as "linked/". The link whose target
        // is missing is expected nowhere, not even in the list without a filter.
        fs::create_directory_symlink(scratch.Path("zeta"), scratch.Path("linked"));
        fs::create_symlink(scratch.Path("gone.png"), scratch.Path("broken.png"));
    }
    Scratch scratch;
};

TEST_F(AppFolderListing, FoldersFirstThenTheFilesTheFilterLetsThroughByNameIgnoringCase) {
    struct Case {
        std::optional<MediaType> accepted;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> folders{"Alpha/", "beta/", "linked/", "zeta/"};
    // Folders pass every filter, so each expected list starts with the same four.
    auto with = [&](std::vector<std::string> files) {
        std::vector<std::string> all = folders;
        all.insert(all.end(), files.begin(), files.end());
        return all;
    };
    const Case cases[] = {
        {MediaType::Image, with({"anim.gif", "beach.PNG", "cat.jpg", "Dog.jpeg", "old.bmp"})},
        {MediaType::Video, with({"clip.mp4", "Film.MKV"})},
        {MediaType::Audio, with({"song.mp3", "voice.flac"})},
        {std::nullopt, with({"anim.gif", "beach.PNG", "cat.jpg", "clip.mp4", "Dog.jpeg", "Film.MKV",
                             "noext", "notes.txt", "old.bmp", "song.mp3", "voice.flac"})},
    };
    for (const Case& c : cases) {
        auto listing = ListFolder(scratch.Path(), c.accepted);
        ASSERT_TRUE(listing) << listing.error();
        EXPECT_EQ(Names(*listing), c.expected)
            << (c.accepted ? gallery::Describe(*c.accepted) : "any file");
    }
}

TEST_F(AppFolderListing, EntriesCarryAbsolutePathsAndTheFolderItsPlainPathAndParent) {
    // The detour through Alpha and the closing dot must both vanish from the reported path,
    // leaving just beta under the scratch root.
    auto listing = ListFolder(scratch.Path("Alpha") + "/../beta/.", MediaType::Image);
    ASSERT_TRUE(listing) << listing.error();
    EXPECT_EQ(listing->path, scratch.Path("beta"));
    EXPECT_EQ(listing->parent, scratch.Path());
    // An empty folder is a successful listing without entries, not an error.
    EXPECT_TRUE(listing->entries.empty());

    auto top = ListFolder(scratch.Path(), MediaType::Image);
    ASSERT_TRUE(top);
    const auto cat = std::find_if(top->entries.begin(), top->entries.end(),
                                  [](auto& e) { return e.name == "cat.jpg"; });
    ASSERT_NE(cat, top->entries.end());
    EXPECT_EQ(cat->path, scratch.Path("cat.jpg"));
    EXPECT_FALSE(cat->folder);

    auto root = ListFolder("/", std::nullopt);
    ASSERT_TRUE(root) << root.error();
    EXPECT_EQ(root->path, "/");
    EXPECT_EQ(root->parent, "") << "nothing above the root";
}

TEST_F(AppFolderListing, ALimitKeepsTheFirstEntriesAndCountsTheRest) {
    // The image filter gives four folders and five pictures, nine entries in all; a limit of 6
    // keeps the folders and two pictures and leaves out 3.
    auto listing = ListFolder(scratch.Path(), MediaType::Image, 6);
    ASSERT_TRUE(listing);
    EXPECT_EQ(Names(*listing), (std::vector<std::string>{"Alpha/", "beta/", "linked/", "zeta/",
                                                         "anim.gif", "beach.PNG"}));
    EXPECT_EQ(listing->leftOut, 3u);
}

TEST_F(AppFolderListing, AFolderThatCannotBeReadIsAnError) {
    EXPECT_FALSE(ListFolder(scratch.Path("missing"), MediaType::Image));
    EXPECT_FALSE(ListFolder(scratch.Path("cat.jpg"), MediaType::Image)) << "a file is no folder";
    if (::geteuid() != 0) {  // root reads any folder
        const std::string locked = scratch.Folder("locked");
        fs::permissions(locked, fs::perms::none);
        EXPECT_FALSE(ListFolder(locked, MediaType::Image));
    }
}

TEST_F(AppFolderListing, BrowsingStartsInPicturesThenHomeThenTheRoot) {
    // Home has no Pictures folder yet, so the first check gets home itself; the same call after
    // making one moves down into it.
    const std::string home = scratch.Folder("home");
    EXPECT_EQ(StartFolder(home.c_str()), home);
    scratch.Folder("home/Pictures");
    EXPECT_EQ(StartFolder(home.c_str()), home + "/Pictures");
    // A home that does not exist, an empty one and a null one all end at the root.
    EXPECT_EQ(StartFolder(scratch.Path("nobody").c_str()), "/");
    EXPECT_EQ(StartFolder(""), "/");
    EXPECT_EQ(StartFolder(nullptr), "/");
}

TEST_F(AppFolderListing, AFolderThatIsGoneGivesWayToTheNearestOneAbove) {
    EXPECT_EQ(NearestExistingFolder(scratch.Path("beta")), scratch.Path("beta"));
    // Removing "one" takes "two" with it, so the search from the deep path has to climb two levels
    // to reach beta.
    const std::string deep = scratch.Folder("beta/one/two");
    fs::remove_all(scratch.Path("beta/one"));
    EXPECT_EQ(NearestExistingFolder(deep), scratch.Path("beta"));
}

// The panel on a bare screen: a "Canvas" root with something on it already.
class AppFilePickerPanel : public ::testing::Test {
  protected:
    AppFilePickerPanel() {
        // The page already on the canvas makes the later counts readable: 1 child means no panel,
        // 2 means one panel.
        engine.CreateRoot("Canvas").AddChild("Page");
        ui::EnsureRect(*engine.FindRoot("Canvas"));
        scratch.File("shots/a.png", std::string("\x89PNG\r\n\x1a\n",
                                                8));  // the gallery checks what a picture holds
        scratch.File("shots/b.txt");
        scratch.File("shots/trip/c.jpg");
        scratch.File("clips/d.mp4");
        // Browsing starts from HOME, so it points at the scratch tree while the test runs and the
        // destructor puts the old value back. The tree has no Pictures folder, so the first pick
        // opens at its root.
        home_ = ::getenv("HOME") ? ::getenv("HOME") : "";
        ::setenv("HOME", scratch.Path().c_str(), 1);
    }
    ~AppFilePickerPanel() override { ::setenv("HOME", home_.c_str(), 1); }

    // Starts a pick as the app would. The callback counts its calls, so a test can tell a
    // cancelled pick, one call with an empty path, from a pick that was never answered.
    void Open(MediaType type = MediaType::Image, const char* filter = "image/*") {
        gallery.Pick({type, "Select an Image", filter, [this](std::optional<std::string> path) {
                          ++answers;
                          answer = std::move(path);
                      }});
    }
    // The captions of the rows and notes in the list, in order.
    std::vector<std::string> Rows() const {
        // A row marked for destruction can still be among the children, so it is skipped;
        // otherwise rows of the folder just left could mix with the new ones.
        std::vector<std::string> rows;
        if (engine::Object* entries = Entries())
            for (auto& row : entries->children())
                if (!row->pendingDestroy())
                    if (auto* text = row->GetComponentInChildren<ui::Text>())
                        rows.push_back(text->text());
        return rows;
    }
    std::string PathShown() const {
        // These helpers find parts by position: in the card, child 1 is the path, 2 the list and 3
        // the Cancel button. A change to the panel's layout must be followed here.
        auto* card = picker.panel() ? picker.panel()->GetChild(0) : nullptr;
        return card ? card->GetChild(1)->GetComponent<ui::Text>()->text() : "";
    }
    // Clicks the row with this caption (or the Cancel button), then runs the frame that acts on it.
    void Click(const std::string& caption) {
        ui::Button* button = nullptr;
        if (caption == "Cancel") {
            button = picker.panel()->GetChild(0)->GetChild(3)->GetComponent<ui::Button>();
        } else if (engine::Object* entries = Entries()) {
            for (auto& row : entries->children())
                if (auto* text = row->GetComponentInChildren<ui::Text>();
                    text && text->text() == caption)
                    button = row->GetComponent<ui::Button>();
        }
        // A failed assertion leaves only Click, not the test that called it, so the checks after
        // the call still run.
        ASSERT_NE(button, nullptr) << "no row '" << caption << "'";
        button->Press();
        engine.Frame();
    }
    engine::Object* Entries() const {
        // Card / List / Viewport / Entries
        auto* card = picker.panel() ? picker.panel()->GetChild(0) : nullptr;
        return card ? card->GetChild(2)->GetChild(0)->GetChild(0) : nullptr;
    }

    // The order of these members matters: the engine takes the clock, the gallery the engine, and
    // the picker both engine and gallery. Destruction runs the other way, so the picker goes
    // first.
    Scratch scratch;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    gallery::GalleryPicker gallery{engine};
    FilePicker picker{engine, gallery};
    int answers = 0;
    std::optional<std::string> answer;

  private:
    std::string home_;
};

TEST_F(AppFilePickerPanel, OpensOnTopOfTheScreenInHomeAndAnswersWithTheClickedFile) {
    Open();
    ASSERT_TRUE(picker.shown());
    engine::Object& canvas = *engine.FindRoot("Canvas");
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), picker.panel())
        << "the panel is the last child, on top";
    EXPECT_EQ(PathShown(), scratch.Path());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "clips/", "shots/"}));

    Click("shots/");
    EXPECT_EQ(PathShown(), scratch.Path("shots"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "trip/", "a.png"})) << "b.txt is no image";
    Click("trip/");
    // Leads from trip back to shots, whose rows must come out the same as on the first visit.
    Click("..");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "trip/", "a.png"}));

    Click("a.png");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, scratch.Path("shots/a.png"));
    EXPECT_FALSE(gallery.picking());
    EXPECT_FALSE(picker.shown());
    // Only the page is left.
    EXPECT_EQ(canvas.childCount(), 1) << "the panel is destroyed";
}

TEST_F(AppFilePickerPanel, TheNextPickStartsInTheFolderLastBrowsedAndShowsWhatItsFilterAccepts) {
    Open();
    // The folder holds only a video, so the image filter leaves a note in place of files.
    // Cancelling there must still make it the remembered folder.
    Click("clips/");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "Nothing to pick here"}));
    Click("Cancel");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, std::nullopt) << "cancelled";
    EXPECT_FALSE(picker.shown());

    Open(MediaType::Video, "video/*");
    EXPECT_EQ(PathShown(), scratch.Path("clips"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "d.mp4"}));

    // The folder goes while the video pick is still showing it. Cancel ends that pick, and the
    // next one has to climb to the scratch root.
    fs::remove_all(scratch.Path("clips"));
    picker.Cancel();
    Open();
    EXPECT_EQ(PathShown(), scratch.Path()) << "the remembered folder is gone: the one above it";
}

TEST_F(AppFilePickerPanel, ThePanelGoesWhenThePickEndsElsewhereAndANewPickReplacesIt) {
    Open();
    Open(MediaType::Video, "video/*");  // the first pick is cancelled; one panel, for the new pick
    // The call counted here is the first pick's callback; the second pick is still open.
    EXPECT_EQ(answers, 1);
    engine::Object& canvas = *engine.FindRoot("Canvas");
    EXPECT_EQ(canvas.childCount(), 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "clips/", "shots/"}));

    // Answers through the gallery, without the picker's part in it; the panel is checked after a
    // frame has run.
    gallery.Answer(scratch.Path("clips/d.mp4"));
    engine.Frame();
    EXPECT_FALSE(picker.shown());
    EXPECT_EQ(canvas.childCount(), 1);
}

TEST_F(AppFilePickerPanel, AFolderThatCannotBeOpenedSaysSoAndStillLeadsUp) {
    Open();
    Click("shots/");
    // The rows already on screen outlive the folder, so "trip/" can still be clicked although it
    // is gone from the disk.
    fs::remove_all(scratch.Path("shots"));
    Click("trip/");
    // Exactly the way up and the message, with no rows left from shots.
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0], "..");
    EXPECT_TRUE(Rows()[1].starts_with("Cannot open this folder")) << Rows()[1];
    Click("..");
    EXPECT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0], "..");
    EXPECT_TRUE(Rows()[1].starts_with("Cannot open this folder")) << "shots is gone too";
    // The second step up reaches the scratch root, which can be read again and now lists clips
    // alone.
    Click("..");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "clips/"}));
}

}  // namespace
}  // namespace zarvo::app
