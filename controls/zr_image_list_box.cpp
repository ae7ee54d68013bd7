// TzrImageListBox and TzrHorzImageListBox: entries from files, folders and
// bitmaps, lazy loading on loader threads, the current picture.

#include "controls/zr_image_list_box.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "controls/zr_image_thread.h"
#include "controls/zr_objects_text.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_filter.h"

namespace {}  // namespace

const TClassInfo* TzrImageListBox::Class() {
  using T = TzrImageListBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrImageListBox", TzrListBox::Class())
          .Prop("ShowFileName", &T::GetShowFileName, &T::SetShowFileName)
          .Default(false)
          .Prop("UseThumbnails", &T::GetUseThumbnails, &T::SetUseThumbnails)
          .Default(true)
          .Prop("ItemHeight", &T::GetImageItemHeight, &T::SetImageItemHeight);
  return info;
}

TzrImageListBox::TzrImageListBox(TComponent* AOwner) : TzrListBox(AOwner) {
  // Entries start about as high as the list is wide, in whole units.
  FImageItemHeight = std::trunc(GetWidth());
  SetResourceLater("listboxstyle");
}

TzrImageListBox::~TzrImageListBox() {
  // The loaders stop (their hand-overs do nothing) before the entries go.
  FLoaders.clear();
}

// ---------------------------------------------------------------- entries

bool TzrImageListBox::IsImageFile(const std::string& AFile) {
  // Both the extension and the masks are lowered, so "A.PNG" matches "*.png".
  const std::string ext = AsciiLowerCase(std::filesystem::path(AFile).extension().string());
  if (ext.empty()) return false;
  const std::string types = AsciiLowerCase(zrFilterFileTypes(DefaultFilterClass));
  size_t start = 0;
  while (start <= types.size()) {
    // For the last mask find returns npos, which min turns into the length of the string; start
    // then passes the end and the loop stops. Whole masks are compared, so ".jp" does not match
    // "*.jpg".
    const size_t end = std::min(types.find(';', start), types.size());
    if (types.compare(start, end - start, "*" + ext) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Builds an entry with an empty image inside. The other methods reach the file name through
// TagString and the image through TagObject, so both must stay set this way.
TzrImageListBoxItem* TzrImageListBox::NewEntry(const std::string& AFile) {
  auto* entry = new TzrImageListBoxItem(this);
  entry->SetShowFileName(FShowFileName);
  entry->SetAutoTranslate(false);
  entry->SetText(UTF8ToUTF16(std::filesystem::path(AFile).filename().string()));
  entry->SetHeight(FImageItemHeight);
  auto* image = new TzrImage(entry);
  image->SetAlign(vaClient);
  // The larger bottom padding leaves room for the file name under the picture.
  image->GetPadding()->SetRect(zrRect(4, 4, 4, FShowFileName ? 20 : 4));
  image->SetParent(entry);
  image->Lock();
  // The mouse passes through the picture to the entry beneath it.
  image->SetHitTest(false);
  entry->SetStored(false);
  entry->SetTagString(AFile);
  entry->SetTagObject(image);
  // Added last, so the list lays the entry out with its final height.
  entry->SetParent(this);
  return entry;
}

void TzrImageListBox::AddFile(const std::string& AFile) {
  if (!IsImageFile(AFile)) return;
  TzrImageListBoxItem* entry = NewEntry(AFile);
  entry->OnApplyResource = [this](TObject* Sender) { EntryApplyStyle(Sender); };
  // Tag 1 means that the picture is still to be loaded; EntryApplyStyle does that when the entry
  // first gets its style, so adding a file reads no picture.
  entry->SetTag(1);
  if (GetCount() == 1) SetItemIndex(0);
}

void TzrImageListBox::AddFolder(const std::string& Folder) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::vector<std::string> files;
  std::error_code error;
  // With an error code a missing or unreadable folder yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (!entry.is_directory(error)) files.push_back(folder + entry.path().filename().string());
  // Directory order is unspecified, so the paths are sorted, bytewise: "B.png" comes before
  // "a.png". AddFile then drops the files that are not images.
  std::sort(files.begin(), files.end());
  BeginUpdate();
  for (const std::string& file : files) AddFile(file);
  EndUpdate();
  // The first entry becomes current even when the list held entries before.
  if (GetCount() > 0) SetItemIndex(0);
}

void TzrImageListBox::AddBitmap(const std::string& AFile, TzrBitmap* ABitmap) {
  if (!ABitmap) return;
  TzrImageListBoxItem* entry = NewEntry(AFile);
  auto* image = static_cast<TzrImage*>(entry->GetTagObject());
  TzrBitmap* target = image->GetBitmap();
  if (FUseThumbnails && !ABitmap->IsEmpty()) {
    const TzrRect source = zrRect(0, 0, ABitmap->GetWidth(), ABitmap->GetHeight());
    TzrRect fitted = source;
    // The thumbnail box is a square with the list's height as its side: in a list 100 high, a 400
    // x 200 bitmap becomes 100 x 50.
    zrFitRect(fitted, zrRect(0, 0, GetHeight(), GetHeight()));
    target->SetSize(int(std::round(zrRectWidth(fitted))), int(std::round(zrRectHeight(fitted))));
    if (TzrCanvas* canvas = target->GetCanvas(); canvas && canvas->BeginScene()) {
      canvas->DrawBitmap(*ABitmap, source, zrRect(0, 0, target->GetWidth(), target->GetHeight()),
                         1);
      canvas->EndScene();
    }
    target->SetNeedUpdate(true);
  } else {
    target->Assign(ABitmap);
  }
  // The picture is already there, so tag 0 keeps EntryApplyStyle from loading it from AFile.
  entry->SetTag(0);
  Realign();
  if (GetCount() == 1) SetItemIndex(0);
}

void TzrImageListBox::EntryApplyStyle(TObject* Sender) {
  auto* entry = dynamic_cast<TzrImageListBoxItem*>(Sender);
  // Tag 0 ends this early, so a style applied again does not start a second loader for the same
  // entry.
  if (!entry || entry->GetTag() != 1 || entry->GetTagString().empty()) return;
  auto* image = dynamic_cast<TzrImage*>(entry->GetTagObject());
  if (!image) return;
  // Finished loaders are dropped whenever a new one is due, which keeps the list from growing with
  // each picture.
  ReapLoaders();
  entry->SetTag(0);
  // The loader works on the entry's own image, so it has to be stopped before that image goes;
  // Clear and the destructor see to this.
  FLoaders.push_back(
      std::make_unique<TzrImageThread>(image, entry->GetTagString(), FUseThumbnails));
  FLoaders.back()->Start();
}

void TzrImageListBox::ReapLoaders() {
  std::erase_if(FLoaders, [](const std::unique_ptr<TzrImageThread>& t) { return t->Finished(); });
}

void TzrImageListBox::WaitForLoaders() {
  // Each wait runs the hand-overs handed to the GUI thread meanwhile.
  for (const auto& loader : FLoaders) loader->WaitFor();
  FLoaders.clear();
}

// The order matters: tag 0 keeps a late style change from starting another loader, then the
// running loaders are told to stop, and only then does the base class clear the entries. The
// loaders themselves stay in FLoaders until they are reaped.
void TzrImageListBox::Clear() {
  for (int i = 0; i < GetCount(); ++i)
    if (TzrListBoxItem* entry = ItemByIndex(i)) entry->SetTag(0);
  for (const auto& loader : FLoaders) loader->Terminate();
  TzrListBox::Clear();
}

// ---------------------------------------------------------------- current picture

TzrImage* TzrImageListBox::GetImage(int Index) const {
  TzrListBoxItem* entry = ItemByIndex(Index);
  return entry ? dynamic_cast<TzrImage*>(entry->GetTagObject()) : nullptr;
}

std::string TzrImageListBox::GetSelectedFileName() const {
  TzrListBoxItem* entry = GetSelected();
  return entry ? entry->GetTagString() : std::string();
}

void TzrImageListBox::BeginAutoDrag() {
  TzrImage* image = GetSelectedImage();
  if (!image || !GetScene()) return;
  // The image is handed over rather than the entry, since TzrImageControl takes a drop whose
  // source is a TzrImage.
  GetScene()->BeginVCLDrag(image, image->GetBitmap());
}

void TzrImageListBox::SetImageItemHeight(float Value) {
  if (FImageItemHeight == Value) return;
  FImageItemHeight = Value;
  // The list is held in update mode while the heights change, so it need not be laid out for each
  // entry.
  BeginUpdate();
  try {
    for (int i = 0; i < GetCount(); ++i)
      if (TzrListBoxItem* entry = ItemByIndex(i)) entry->SetHeight(Value);
  } catch (...) {
    // BeginUpdate needs its EndUpdate on this path too, or the list would stay in update mode.
    EndUpdate();
    throw;
  }
  EndUpdate();
  Realign();
}

// ---------------------------------------------------------------- horizontal

const TClassInfo* TzrHorzImageListBox::Class() {
  using H = TzrHorzImageListBox;
  static const TClassInfo* info =
      TClassDecl<H>("TzrHorzImageListBox", TzrImageListBox::Class())
          .Enum("ListStyle", &H::GetListStyle, &H::SetListStyle, zrListStyleInfo())
          .Default(zrListHorizontal);
  return info;
}

TzrHorzImageListBox::TzrHorzImageListBox(TComponent* AOwner) : TzrImageListBox(AOwner) {
  // Replaces the height the base constructor took from the width. Here the item width counts: a
  // list 90.5 high gets items of trunc(100.5) = 100.
  FImageItemHeight = 0;
  FItemWidth = std::trunc(GetHeight() + 10);
  FListStyle = zrListHorizontal;
  SetResourceLater("ListBoxStyle");
}

// ---------------------------------------------------------------- entry

const TClassInfo* TzrImageListBoxItem::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrImageListBoxItem>("TzrImageListBoxItem", TzrListBoxItem::Class());
  return info;
}

TzrImageListBoxItem::TzrImageListBoxItem(TComponent* AOwner) : TzrListBoxItem(AOwner) {}

void TzrImageListBoxItem::ApplyStyle() {
  TzrListBoxItem::ApplyStyle();
  // Outside an image list box the entry keeps the plain look of its base class.
  if (!dynamic_cast<TzrImageListBox*>(ListBox())) return;
  TzrObject* border = FindResource("textborder");
  if (border && border->GetIsVisual()) border->GetVisual()->SetVisible(FShowFileName);
  // The caption is derived from the stored path again, so "pics/a.png" shows as "a.png" in the new
  // style's text part.
  if (auto* text = dynamic_cast<TzrText*>(FindResource("text")))
    text->SetText(UTF8ToUTF16(std::filesystem::path(GetTagString()).filename().string()));
}
