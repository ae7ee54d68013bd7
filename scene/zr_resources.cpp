// TzrResources (style sheets), TzrBackground and TzrDesigner.

#include "scene/zr_resources.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_canvas.h"
#include "scene/zr_classes.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "scene/zr_style_roots.h"

TzrDesigner* zrDesigner = nullptr;

namespace {

// Shows every node of a visual tree at design time as well.
void ClearDesignHide(TzrObject* ARoot) {
  if (ARoot && ARoot->GetIsVisual()) ARoot->GetVisual()->UpdateDesignHide(false);
}

}  // namespace

// ---------------------------------------------------------------- TzrResources

const TClassInfo* TzrResources::Class() {
  using R = TzrResources;
  // The Resource lines are marked as not stored: the sheet travels in the form as the binary
  // ResourcesBin property set up in DefineProperties, so the text would only repeat it.
  static const TClassInfo* info = TClassDecl<R>("TzrResources", TComponent::Class())
                                      .Prop("Resource", &R::GetResource, &R::SetResource)
                                      .Stored(false)
                                      .Prop("FileName", &R::GetFileName, &R::SetFileName);
  return info;
}

TzrResources::TzrResources(TComponent* AOwner)
    : TComponent(AOwner), FResource(std::make_unique<TStringList>()) {
  // Every change of the lines rebuilds the sheet through DoResourceChanged. Code that must alter
  // the lines without a rebuild has to take this handler off first, as FillStrings does.
  FResource->OnChange = [this](TObject* Sender) { DoResourceChanged(Sender); };
}

TzrResources::~TzrResources() {
  Destroying();
  // The handler captures this and would build a new sheet, so it comes off before anything is
  // freed.
  FResource->OnChange = nullptr;
  FRoots.reset();
  delete FRoot;
  FRoot = nullptr;
}

void TzrResources::SetRoot(TzrObject* ARoot) {
  // The reader of the unread styles works on the old root, so it goes before that root is deleted.
  // Passing null just empties the sheet.
  FRoots.reset();
  delete FRoot;
  FRoot = ARoot;
  ClearDesignHide(FRoot);
}

// Prefers the reader that leaves styles unread until they are asked for. When it does not take the
// stream, the whole tree is built at once and FRoots stays null, which the other methods take as a
// fully read root.
void TzrResources::TakeSheet(TStream* Stream) {
  std::unique_ptr<TzrStyleRoots> roots = TzrStyleRoots::Read(Stream);
  if (!roots) {
    SetRoot(CreateObjectFromBinStream(nullptr, Stream));
    return;
  }
  // SetRoot drops FRoots, so the new reader is kept in the local pointer until the root is in
  // place. Storing it first would throw it away here.
  SetRoot(roots->Root());
  // SetRoot clears the design hide on the root alone; the styles read later get the same treatment
  // through this hook.
  roots->OnRead = ClearDesignHide;
  FRoots = std::move(roots);
}

TzrObject* TzrResources::GetRoot() const {
  if (FRoots) {
    // Asked by a node of the sheet while it is being read: the sheet is not
    // there yet.
    if (FRoots->Reading()) return nullptr;
    // The remaining styles are read before the reader is dropped. From then on a null FRoots means
    // that FRoot is complete, and later calls return it directly.
    FRoots->Whole();
    FRoots.reset();
  }
  return FRoot;
}

TzrObject* TzrResources::FindStyle(const std::string& Name) const {
  if (Name.empty()) return nullptr;
  // While styles are unread the reader does the look-up, as a search of the tree would miss them.
  // Once GetRoot has read everything, the tree itself is searched.
  if (FRoots) return FRoots->Find(Name);
  return FRoot ? FRoot->FindResource(Name) : nullptr;
}

void TzrResources::Loaded() {
  TComponent::Loaded();
  // SetFileName does not load while the form is being read, so the file is read here, once all
  // properties are in. A file that can be used thus replaces a sheet that came from ResourcesBin.
  LoadFile();
}

void TzrResources::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // The test looks at FRoot and not at GetRoot, so asking whether there is anything to write does
  // not force the unread styles in.
  Filer->DefineBinaryProperty(
      "ResourcesBin", [this](TStream* Stream) { ReadResources(Stream); },
      [this](TStream* Stream) { WriteResources(Stream); }, FRoot != nullptr);
}

void TzrResources::ReadResources(TStream* Stream) {
  // The old sheet is gone before the stream is read, so a stream that gives no root leaves the
  // sheet empty, and the scenes are not told.
  SetRoot(nullptr);
  TakeSheet(Stream);
  if (FRoot) UpdateScenes();
}

void TzrResources::WriteResources(TStream* Stream) {
  // Saving goes through GetRoot so that styles not yet read are written too.
  if (FRoot) GetRoot()->SaveToBinStream(Stream);
}

// Rebuilds the root from the lines. Empty or unreadable text leaves no root, and the scenes are
// told in either case, because the root their styles came from has been freed.
void TzrResources::DoResourceChanged(TObject* Sender) {
  (void)Sender;
  SetRoot(nullptr);
  TMemoryStream text;
  FResource->SaveToStream(text);
  if (text.GetSize() > 0) {
    // Writing left the position at the end; the converter reads from the current one. The same
    // holds for the binary stream below.
    text.SetPosition(0);
    TMemoryStream binary;
    bool converted = true;
    try {
      ObjectTextToBinary(&text, &binary);
    } catch (const std::exception&) {
      converted = false;
    }
    if (converted) {
      binary.SetPosition(0);
      TakeSheet(&binary);
    }
  }
  UpdateScenes();
}

void TzrResources::FillStrings() {
  TMemoryStream text;
  if (FRoot) GetRoot()->SaveToStream(&text);
  text.SetPosition(0);
  // Loading the lines would fire DoResourceChanged, which frees the very root the text was made
  // from. The handler is set to null as well, since moving from it does not promise to leave it
  // empty.
  TNotifyEvent change = std::move(FResource->OnChange);
  FResource->OnChange = nullptr;
  FResource->LoadFromStream(text);
  FResource->OnChange = std::move(change);
}

void TzrResources::UpdateScenes() {
  // A copy is walked, because a scene may register or unregister itself while it re-applies its
  // styles.
  const std::vector<IzoRurev*> scenes = FSceneList;
  for (IzoRurev* scene : scenes) scene->UpdateResource();
}

void TzrResources::SetResource(TStringList* Value) {
  if (Value) FResource->Assign(Value);
}

void TzrResources::SetFileName(const std::string& Value) {
  if (Value == FFileName) return;
  FFileName = Value;
  if (!IsLoading()) LoadFile();
}

// The file is looked for in the program's folder, then as named (relative to
// the current folder). The first that is there is read, within the size of a
// style file; one that is no file, is too large, cannot be read or holds no
// object stream leaves the sheet of the form, and GetFileLoad tells why.
void TzrResources::LoadFile() {
  // The result of the last load is cleared first, so an empty file name reports no path, no fault
  // and no damage.
  FFileLoad = {};
  if (FFileName.empty()) return;
  // Names stored by the forms use backslashes as separators.
  std::string name = FFileName;
  std::replace(name.begin(), name.end(), '\\', '/');
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path current = fs::absolute(name, error);
  // Joining with an absolute name yields that name itself, so both candidates are then the same
  // path.
  for (const fs::path& path :
       {(fs::path(ExtractProgramFolder()) / name).lexically_normal(), current.lexically_normal()}) {
    std::string bytes;
    const TFileReadFault fault = ReadFileLimited(path.string(), kStyleFileLimit, bytes);
    // Only a missing file moves the search on. A file in the program's folder that is too large
    // ends it, even when the current folder holds a good one.
    if (fault == TFileReadFault::Missing) continue;
    FFileLoad.Path = path.string();
    FFileLoad.Fault = fault;
    if (fault == TFileReadFault::None) FFileLoad.Damage = TakeStyleFile(bytes);
    return;
  }
}

std::string TzrResources::TakeStyleFile(const std::string& Bytes) {
  TMemoryStream file;
  file.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
  file.SetPosition(0);
  TStringList lines;
  lines.LoadFromStream(file);
  TMemoryStream text, binary;
  // The bytes pass through a string list first, so the text tried here is the text
  // DoResourceChanged will get from the lines.
  lines.SaveToStream(text);
  text.SetPosition(0);
  try {
    ObjectTextToBinary(&text, &binary);
  } catch (const std::bad_alloc&) {
    throw;  // no damage of the file: the memory ran out
  } catch (const std::exception& e) {
    // An empty answer means success, so an error without words is reported as a question mark.
    return *e.what() ? e.what() : "?";
  }
  // Assigning fires the change handler, which converts the text again, builds the root and tells
  // the scenes. The trial above keeps a damaged file from wiping the present sheet.
  FResource->Assign(&lines);
  return "";
}

void TzrResources::AddSceneUpdater(IzoRurev* AScene) { FSceneList.push_back(AScene); }

void TzrResources::RemoveSceneUpdater(IzoRurev* AScene) {
  // Takes out one entry only. AddSceneUpdater does not look for duplicates, so each registration
  // needs its own removal.
  auto it = std::find(FSceneList.begin(), FSceneList.end(), AScene);
  if (it != FSceneList.end()) FSceneList.erase(it);
}

// ---------------------------------------------------------------- TzrBackground

const TClassInfo* TzrBackground::Class() {
  using B = TzrBackground;
  static const TClassInfo* info =
      TClassDecl<B>("TzrBackground", TzrControl::Class()).Prop("Fill", &B::GetFill, &B::SetFill);
  return info;
}

TzrBackground::TzrBackground(TComponent* AOwner)
    : TzrControl(AOwner), FFill(std::make_unique<TzrBrush>(zrBrushNone, 0xFFE0E0E0)) {
  FFill->OnChanged = [this](TObject* Sender) { FillChanged(Sender); };
}

TzrBackground::~TzrBackground() { FFill->OnChanged = nullptr; }

void TzrBackground::FillChanged(TObject* Sender) {
  (void)Sender;
  Repaint();
}

void TzrBackground::Paint() {
  // The fill starts with style none, so a new background paints nothing of its own.
  if (FFill->GetStyle() == zrBrushNone) return;
  TzrCanvas* canvas = GetCanvas();
  if (!canvas) return;
  canvas->GetFill()->Assign(FFill.get());
  canvas->FillRect(GetLocalRect(), 0, 0, AllCorners, GetAbsoluteOpacity(), zrCornerRound);
}

void TzrBackground::PaintChildren() {
  IzoRurev* scene = GetScene();
  const bool transparentRoot =
      !GetParent() && scene && scene->GetRoot() == this && scene->GetTransparency();
  TzrObject* style = GetResourceLink();
  TzrVisualObject* v = style && style->GetIsVisual() ? style->GetVisual() : nullptr;
  // With no visual style, or with style none outside a transparent root, the children paint as in
  // any control.
  if (!v || (FFill->GetStyle() == zrBrushNone && !transparentRoot)) {
    TzrControl::PaintChildren();
    return;
  }
  // The style stays hidden only for this walk; no repaint or layout follows.
  struct TRestore {
    TzrVisualObject* Style;
    bool Visible;
    // Restoring in a destructor brings the style back even when a child's painting throws.
    ~TRestore() { Style->SetVisibleField(Visible); }
  } restore{v, v->GetVisible()};
  v->SetVisibleField(false);
  TzrControl::PaintChildren();
}

// ---------------------------------------------------------------- TzrDesigner

TzrDesigner::~TzrDesigner() = default;

void TzrDesigner::SelectObject(TComponent*, TzrObject*, const std::vector<TzrObject*>&) {
  throw EAbstractError("Abstract Error");
}

void TzrDesigner::Modified(TComponent*) { throw EAbstractError("Abstract Error"); }

std::string TzrDesigner::UniqueName(TComponent*, const std::string&) {
  throw EAbstractError("Abstract Error");
}

bool TzrDesigner::IsSelected(TComponent*, TObject*) { throw EAbstractError("Abstract Error"); }

void TzrDesigner::AddScene(IzoRurev* Scene) {
  // The list exists only while it holds scenes: made on the first add, dropped by RemoveScene when
  // it runs empty. A scene added twice is kept once.
  if (!FScenes) FScenes = std::make_unique<std::vector<IzoRurev*>>();
  if (std::find(FScenes->begin(), FScenes->end(), Scene) == FScenes->end())
    FScenes->push_back(Scene);
}

void TzrDesigner::RemoveScene(IzoRurev* Scene) {
  if (!FScenes) return;
  std::erase(*FScenes, Scene);
  if (FScenes->empty()) FScenes.reset();
}

void TzrDesigner::CallDesignSelect(TObject* AObject) {
  if (!FScenes) return;
  // Walks a copy, as a selection handler may add or remove scenes.
  const std::vector<IzoRurev*> scenes = *FScenes;
  for (IzoRurev* scene : scenes) {
    scene->DoDesignSelect(AObject);
    scene->AddUpdateRect(zrRect(0, 0, 10000, 10000));
  }
}
