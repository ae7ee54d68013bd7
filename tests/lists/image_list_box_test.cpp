// Image list boxes: files the codec does not list add nothing, a folder
// gives one entry per picture and nothing is read until an entry is styled,
// loaders hand their pictures over once they finish (the tests wait for
// them), Clear and freeing the list while loads run receive no late
// hand-over, ShowFileName affects later entries only, bitmaps are reduced to
// thumbnails, and the horizontal and HUD variants take their styles.

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "controls/zr_combo_box.h"
#include "controls/zr_hud_lists.h"
#include "controls/zr_image_list_box.h"
#include "controls/zr_image_thread.h"
#include "controls/zr_objects_text.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Thread.h"
#include "scene/zr_bitmap.h"
#include "tests/controls/controls_fixture.h"
#include "tests/scene/png_filter.h"

namespace {

namespace fs = std::filesystem;

// Small one-colour pictures are written to a temporary folder and fed to image lists, so the
// colour of a middle pixel tells which file an entry received. Adding a file only creates an entry
// with tag 1; Show styles the entries, which starts the loaders and sets the tag to 0. Pixels may
// be checked only after WaitForLoaders, because the loads run on other threads. This helper folds
// case for comparing style names.
std::string Lower(std::string S) {
  for (char& c : S) c = char(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

class ImageListBoxTest : public ControlsTest {
 protected:
  ImageListBoxTest() {
    // The process id keeps test programs running side by side out of each other's folder, and a
    // leftover from an earlier process with the same id is removed first.
    Folder = fs::temp_directory_path() / ("image_list_" + std::to_string(getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  ~ImageListBoxTest() override { fs::remove_all(Folder); }

  // A W x H picture of one colour, written as PNG.
  std::string Picture(const std::string& Name, int W, int H, TzrColor Color) {
    TzrBitmap bitmap(W, H);
    bitmap.Clear(Color);
    const std::string path = (Folder / Name).string();
    bitmap.SaveToFile(path);
    return path;
  }
  // Three pictures and a text file.
  void FillFolder() {
    // Written out of name order on purpose of the folder test, which expects a.png first. The
    // shapes are wide, tall and square.
    Picture("b.png", 300, 150, 0xFF00FF00);
    Picture("a.png", 120, 240, 0xFFFF0000);
    Picture("c.png", 64, 64, 0xFF0000FF);
    std::ofstream(Folder / "notes.txt") << "not a picture";
  }
  TzrImageListBox* MakeList() {
    List = Make<TzrImageListBox>(0, 0);
    List->SetBounds(0, 0, 120, 300);
    return List;
  }
  // Needs a bitmap with pixels, since it indexes the row at half the height and the column at half
  // the width, such as row 25 and column 50 of a 100 by 50 thumbnail.
  static TzrColor Middle(TzrImage* Image) {
    TzrBitmap* b = Image->GetBitmap();
    return b->GetScanline(b->GetHeight() / 2)[b->GetWidth() / 2];
  }

  TScopedPngFilter Png;
  fs::path Folder;
  TzrImageListBox* List = nullptr;
};

TEST_F(ImageListBoxTest, OnlyExtensionsTheCodecListsAreAdded) {
  MakeList();
  const std::string png = Picture("x.png", 10, 10, 0xFFFFFFFF);
  List->AddFile((Folder / "notes.txt").string());
  List->AddFile((Folder / "photo.jpg").string());
  List->AddFile((Folder / "noextension").string());
  EXPECT_EQ(List->Count(), 0);
  EXPECT_EQ(List->GetItemIndex(), -1);
  List->AddFile(png);
  EXPECT_EQ(List->Count(), 1);
  EXPECT_EQ(List->GetItemIndex(), 0) << "the first entry becomes current";
  // This file was never written, yet it gets an entry: adding goes by the name alone, and the disk
  // is not read until a load starts.
  List->AddFile((Folder / "UPPER.PNG").string());
  EXPECT_EQ(List->Count(), 2) << "the case of the extension does not matter";
  EXPECT_EQ(List->GetSelectedFileName(), png);
  EXPECT_EQ(List->GetSelectedImage(), List->GetImage(0));
  EXPECT_EQ(List->GetImage(2), nullptr);
}

TEST_F(ImageListBoxTest, AFolderFillsAtOnceAndPicturesArriveOnceStyled) {
  FillFolder();
  MakeList();
  List->AddFolder(Folder.string());
  ASSERT_EQ(List->Count(), 3) << "the text file adds nothing";
  EXPECT_EQ(List->GetItemIndex(), 0);
  EXPECT_EQ(List->GetSelectedFileName(), (Folder / "a.png").string());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(List->GetImage(i)->GetBitmap()->IsEmpty()) << "nothing read before styling";
    // Tag 1 marks an entry whose picture still has to be loaded.
    EXPECT_EQ(List->ItemByIndex(i)->GetTag(), 1);
  }
  EXPECT_EQ(List->GetLoaderCount(), 0);
  Show();
  EXPECT_EQ(List->GetLoaderCount(), 3) << "one loader per styled entry";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(List->ItemByIndex(i)->GetTag(), 0);
  List->WaitForLoaders();
  // Red, green and blue belong to a.png, b.png and c.png, so this also checks that the entries are
  // sorted by name and that no loader delivered to the wrong one.
  const TzrColor colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  for (int i = 0; i < 3; ++i) {
    TzrImage* image = List->GetImage(i);
    ASSERT_FALSE(image->GetBitmap()->IsEmpty()) << i;
    EXPECT_EQ(Middle(image), colours[i]) << i;
    // Thumbnails are no larger than the shown image.
    EXPECT_LE(image->GetBitmap()->GetWidth(), image->GetWidth() + 1) << i;
    // One pixel of allowance, as the image's size is a float and the bitmap's a whole number.
    EXPECT_LE(image->GetBitmap()->GetHeight(), image->GetHeight() + 1) << i;
  }
  // Showing the list again must not start new loads, because the tags are already 0.
  Show();
  EXPECT_EQ(List->GetLoaderCount(), 0) << "each file is loaded once";
}

TEST_F(ImageListBoxTest, ClearWhileLoadsRunReceivesNoLateHandOver) {
  FillFolder();
  MakeList();
  List->AddFolder(Folder.string());
  Show();
  List->Clear();
  EXPECT_EQ(List->Count(), 0);
  // The entries are gone while their loaders may still be running, so this wait must finish
  // without any picture being delivered to a freed image.
  List->WaitForLoaders();
  // A new round fills the new entries only.
  List->AddFile((Folder / "c.png").string());
  Show();
  List->WaitForLoaders();
  ASSERT_EQ(List->Count(), 1);
  // Blue is the colour of c.png; red or green here would be a late picture from the cleared round.
  EXPECT_EQ(Middle(List->GetImage(0)), 0xFF0000FFu);
  // Entries cleared before they were styled never start a load.
  List->AddFolder(Folder.string());
  List->Clear();
  Show();
  EXPECT_EQ(List->GetLoaderCount(), 0);
}

TEST_F(ImageListBoxTest, AListFreedWhileLoadsRunWaitsForItsLoaders) {
  FillFolder();
  MakeList();
  List->AddFolder(Folder.string());
  Show();
  EXPECT_GT(List->GetLoaderCount(), 0);
  // No wait comes first, so the destructor itself has to deal with loaders that may still be
  // reading.
  delete List;
  List = nullptr;
  // Hand-overs still queued for the freed entries must not run.
  CheckSynchronize();
  // CheckSynchronize has run whatever the threads left for the main thread, so an empty queue
  // shows that nothing remains to touch the freed entries.
  EXPECT_FALSE(SynchronizePending());
}

TEST_F(ImageListBoxTest, ALoaderHandsOverOnlyToALiveImage) {
  const std::string file = Picture("p.png", 40, 20, 0xFF102030);
  struct {
    const char* Name;
    std::string File;
    bool FreeFirst, Stop, Arrives;
  } cases[] = {{"live", file, false, false, true},
               {"image freed before the load", file, true, false, false},
               {"told to stop", file, false, true, false},
               {"missing file", file + ".gone.png", false, false, false}};
  for (const auto& c : cases) {
    auto* image = new TzrImage(&Owner);
    image->SetBounds(0, 0, 20, 20);
    TzrImageThread loader(image, c.File, true);
    // The loader was made with this image and has not started yet, so it must notice by itself
    // that its target is gone.
    if (c.FreeFirst) delete image;
    loader.Start();
    // The load may already be under way when the stop arrives, and its picture must still not be
    // handed over.
    if (c.Stop) loader.Terminate();
    loader.WaitFor();
    EXPECT_EQ(loader.GetHandedOver(), c.Arrives) << c.Name;
    // The image no longer exists here, so only the loader's own answer can be checked.
    if (c.FreeFirst) continue;
    EXPECT_EQ(image->GetBitmap()->IsEmpty(), !c.Arrives) << c.Name;
    if (c.Arrives) {
      // The 40 by 20 picture is halved to fit an image of 20 by 20.
      EXPECT_EQ(image->GetBitmap()->GetWidth(), 20) << "fitted into the image";
    }
  }
}

TEST_F(ImageListBoxTest, ShowFileNameAffectsEntriesAddedAfterwardsOnly) {
  const std::string a = Picture("first.png", 20, 20, 0xFFFFFFFF);
  const std::string b = Picture("second.png", 20, 20, 0xFFFFFFFF);
  MakeList();
  List->AddFile(a);
  List->SetShowFileName(true);
  List->AddFile(b);
  Show();
  List->WaitForLoaders();
  struct {
    int Index;
    float Bottom;
    bool Border;
  } cases[] = {{0, 4, false}, {1, 20, true}};
  // The bottom padding grows from 4 to 20 to make room for the name. Entry 0 keeps 4 although the
  // option was on before anything was styled, so the choice is made when an entry is added.
  for (auto c : cases) {
    TzrListBoxItem* entry = List->ItemByIndex(c.Index);
    EXPECT_FLOAT_EQ(List->GetImage(c.Index)->GetPadding()->GetBottom(), c.Bottom) << c.Index;
    TzrObject* border = entry->FindResource("textborder");
    // Both entries have the border in their style; only its visibility differs.
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetVisual()->GetVisible(), c.Border) << c.Index;
  }
  auto* text = dynamic_cast<TzrText*>(List->ItemByIndex(1)->FindResource("text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), u"second.png") << "the name without its folder";
}

TEST_F(ImageListBoxTest, BitmapsAreReducedToTheListHeight) {
  MakeList();
  List->SetBounds(0, 0, 120, 100);
  TzrBitmap wide(400, 200);
  wide.Clear(0xFF336699);
  List->AddBitmap("wide", &wide);
  TzrBitmap* thumb = List->GetImage(0)->GetBitmap();
  // The longer side is fitted to the list's height of 100, not to its width of 120: 400 by 200 is
  // divided by four to 100 by 50. The result is there at once, without Show or a loader.
  EXPECT_EQ(thumb->GetWidth(), 100);
  EXPECT_EQ(thumb->GetHeight(), 50);
  EXPECT_EQ(thumb->GetScanline(25)[50], 0xFF336699u);
  EXPECT_EQ(List->GetItemIndex(), 0);
  EXPECT_EQ(List->ItemByIndex(0)->GetTag(), 0) << "nothing to load";
  List->SetUseThumbnails(false);
  List->AddBitmap("full", &wide);
  EXPECT_EQ(List->GetImage(1)->GetBitmap()->GetWidth(), 400);
  // The name given to AddBitmap takes the place of a file name, and the second bitmap did not move
  // the selection.
  EXPECT_EQ(List->GetSelectedFileName(), "wide");
  List->SetImageItemHeight(60);
  // A new image height also reaches entries that were added before it.
  EXPECT_FLOAT_EQ(List->ItemByIndex(1)->GetHeight(), 60);
}

TEST_F(ImageListBoxTest, VariantsTakeTheirLayoutAndStyles) {
  auto* horz = Make<TzrHorzImageListBox>(0, 0);
  EXPECT_EQ(horz->GetListStyle(), zrListHorizontal);
  EXPECT_FLOAT_EQ(horz->GetItemWidth(), 110);
  // The horizontal list fixes the width of its entries and leaves this height at 0, while the
  // plain one below fixes it at 100.
  EXPECT_FLOAT_EQ(horz->GetImageItemHeight(), 0);
  auto* plain = Make<TzrImageListBox>(0, 0);
  EXPECT_FLOAT_EQ(plain->GetImageItemHeight(), 100);
  auto* hudImages = Make<TzrHudImageListBox>(0, 0);
  auto* hudHorzImages = Make<TzrHudHorzImageListBox>(0, 0);
  auto* hudList = Make<TzrHudListBox>(0, 0);
  auto* hudHorz = Make<TzrHudHorzListBox>(0, 0);
  auto* hudCombo = Make<TzrHudComboBox>(0, 0);
  Show();
  struct {
    TzrControl* Control;
    const char* Style;
  } cases[] = {{horz, "listboxstyle"},         {plain, "listboxstyle"},
               {hudImages, "hudlistboxstyle"}, {hudHorzImages, "hudlistboxstyle"},
               {hudList, "hudlistboxstyle"},   {hudHorz, "hudlistboxstyle"},
               {hudCombo, "hudcomboboxstyle"}};
  for (auto c : cases)
    EXPECT_EQ(Lower(c.Control->GetStyleName()), c.Style)
        << c.Control->ClassName() << " " << c.Control->GetStyleName();
  EXPECT_EQ(hudHorz->GetListStyle(), zrListHorizontal);
  // The list inside the HUD combo box has a style of its own, different from that of the
  // free-standing HUD lists.
  EXPECT_EQ(hudCombo->GetListBox()->GetResource(), "hudcombolistboxstyle");
}

}  // namespace
