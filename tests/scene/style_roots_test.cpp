// Style sheets read one style root at a time answer every look-up as the
// sheet read whole does, read only the roots a look-up needs, and leave the
// named-node list in the order reading the whole sheet gives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_objects.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_classes.h"
#include "scene/zr_control.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene_unit.h"
#include "scene/zr_stream_text.h"
#include "scene/zr_style_roots.h"

namespace {

void StyleRootsRegister() {
  InitializeScene();
  RegisterShapes();
  RegisterEffectClasses();
  RegisterStandardControls();
}

// Child indices from Root down to Node; empty for a node outside Root.
std::vector<int> StyleRootsPath(TzrObject* Root, TzrObject* Node) {
  std::vector<int> path;
  for (TzrObject* n = Node; n && n != Root; n = n->GetParent()) {
    TzrObject* parent = n->GetParent();
    if (!parent) return {};
    int index = 0;
    while (index < parent->GetChildrenCount() && parent->GetChild(index) != n) ++index;
    path.insert(path.begin(), index);
  }
  return path;
}

void StyleRootsNames(TzrObject* Node, std::vector<std::string>& Names) {
  if (!Node->GetResourceName().empty()) Names.push_back(Node->GetResourceName());
  for (int i = 0; i < Node->GetChildrenCount(); ++i) StyleRootsNames(Node->GetChild(i), Names);
}

std::vector<uint8_t> StyleRootsBytes(TzrObject* Root) {
  TMemoryStream data;
  Root->SaveToBinStream(&data);
  const auto* p = static_cast<const uint8_t*>(data.Memory());
  return std::vector<uint8_t>(p, p + data.GetSize());
}

const char* const kStyleRootsSheet = R"(object TzrBackground
  object TzrVisualObject
    ResourceName = 'first'
    object TzrBrushObject
      ResourceName = 'shared'
    end
  end
  object TzrVisualObject
    ResourceName = 'second'
    object TzrBrushObject
      ResourceName = 'shared'
    end
  end
end
)";

// A node that looks a style up when it is loaded.
class TStyleRootsProbe : public TzrVisualObject {
 public:
  using TzrVisualObject::TzrVisualObject;
  static const TClassInfo* Class() {
    static const TClassInfo* info =
        TClassDecl<TStyleRootsProbe>("TStyleRootsProbe", TzrVisualObject::Class());
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  void Loaded() override {
    TzrVisualObject::Loaded();
    if (Probe) Found.push_back(Probe());
  }
  static inline std::function<TzrObject*()> Probe;
  static inline std::vector<TzrObject*> Found;
};

std::unique_ptr<TMemoryStream> StyleRootsBinary(const std::string& Text) {
  TMemoryStream text;
  text.WriteBuffer(Text.data(), int32_t(Text.size()));
  text.SetPosition(0);
  auto binary = std::make_unique<TMemoryStream>();
  ObjectTextToBinary(&text, binary.get());
  binary->SetPosition(0);
  return binary;
}

}  // namespace

TEST(StyleRoots, LookUpsOfTheDefaultSheetAnswerAsTheWholeSheet) {
  StyleRootsRegister();
  TResourceStream wholeData(std::string("defaultzrstyle"));
  std::unique_ptr<TzrObject> whole(CreateObjectFromBinStream(nullptr, &wholeData));
  ASSERT_NE(whole, nullptr);
  TResourceStream lazyData(std::string("defaultzrstyle"));
  std::unique_ptr<TzrObject> lazyRoot;
  std::unique_ptr<TzrStyleRoots> lazy = TzrStyleRoots::Read(&lazyData);
  ASSERT_NE(lazy, nullptr);
  lazyRoot.reset(lazy->Root());

  // A look-up reads the one style root it needs.
  TzrObject* button = lazy->Find("buttonstyle");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(lazy->ReadCount(), 1);

  // Every name of the sheet, in another case too, names of classes and
  // names the sheet lacks.
  std::vector<std::string> names;
  StyleRootsNames(whole.get(), names);
  const size_t held = names.size();
  for (size_t i = 0; i < held; ++i) {
    std::string upper = names[i];
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    names.push_back(upper);
  }
  names.insert(names.end(), {"Buttonstyle", "ListBoxItemstyle", "nosuchstyle", ""});
  std::vector<TzrObject*> hits;
  for (const std::string& name : names) hits.push_back(lazy->Find(name));

  lazy->Whole();
  ASSERT_EQ(lazyRoot->GetChildrenCount(), whole->GetChildrenCount());
  for (size_t i = 0; i < names.size(); ++i) {
    TzrObject* expected = whole->FindResource(names[i]);
    ASSERT_EQ(hits[i] == nullptr, expected == nullptr) << names[i];
    if (!expected) continue;
    EXPECT_EQ(StyleRootsPath(lazyRoot.get(), hits[i]), StyleRootsPath(whole.get(), expected))
        << names[i];
    EXPECT_EQ(hits[i]->ClassName(), expected->ClassName()) << names[i];
  }
  // Read whole at last, the sheet is the same tree.
  EXPECT_EQ(StyleRootsBytes(lazyRoot.get()), StyleRootsBytes(whole.get()));
  lazy.reset();
}

TEST(StyleRoots, NamedNodeListKeepsTheWholeSheetOrder) {
  StyleRootsRegister();
  std::unique_ptr<TMemoryStream> binary = StyleRootsBinary(kStyleRootsSheet);
  std::unique_ptr<TzrObject> root;
  std::unique_ptr<TzrStyleRoots> sheet = TzrStyleRoots::Read(binary.get());
  ASSERT_NE(sheet, nullptr);
  root.reset(sheet->Root());
  ASSERT_NE(sheet->Find("first"), nullptr);
  EXPECT_EQ(sheet->ReadCount(), 1);

  // Made after the sheet was read, this node is the newest of its name,
  // whatever the sheet reads later.
  auto* newest = new TzrBrushObject(nullptr);
  newest->SetResourceName("shared");
  EXPECT_EQ(zr_classes::FindResource("shared"), newest);
  EXPECT_EQ(sheet->ReadCount(), 2);
  delete newest;
  // Then the last of the sheet's, in sheet order.
  TzrObject* second = sheet->Find("second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(zr_classes::FindResource("shared"), second->GetChild(0));
  sheet.reset();
}

TEST(StyleRoots, SheetOfAFormFindsStylesAndGivesTheWholeRoot) {
  StyleRootsRegister();
  TzrResources resources(nullptr);
  resources.GetResource()->SetText(kStyleRootsSheet);
  TzrObject* second = resources.FindStyle("SECOND");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetResourceName(), "second");
  EXPECT_EQ(resources.FindStyle("nosuch"), nullptr);
  TzrObject* root = resources.GetRoot();
  ASSERT_EQ(root->GetChildrenCount(), 2);
  EXPECT_EQ(root->GetChild(0)->GetResourceName(), "first");
  EXPECT_EQ(root->GetChild(1), second);
  EXPECT_EQ(resources.FindStyle("first"), root->GetChild(0));
}

TEST(StyleRoots, BrokenStreamIsLeftToTheWholeReader) {
  std::unique_ptr<TMemoryStream> binary = StyleRootsBinary(kStyleRootsSheet);
  TResourceStream cut(binary->Memory(), size_t(binary->GetSize() - 3));
  EXPECT_EQ(TzrStyleRoots::Read(&cut), nullptr);
  EXPECT_EQ(cut.GetPosition(), 0);
}

TEST(StyleRoots, LookUpWhileAStyleIsReadFindsNothingInThatSheet) {
  StyleRootsRegister();
  RegisterClass(TStyleRootsProbe::Class());
  TzrResources resources(nullptr);
  resources.GetResource()->SetText(R"(object TzrBackground
  object TStyleRootsProbe
    ResourceName = 'probe'
  end
  object TzrVisualObject
    ResourceName = 'other'
  end
end
)");
  TStyleRootsProbe::Found.clear();
  TStyleRootsProbe::Probe = [&] { return resources.FindStyle("other"); };
  // As while a whole sheet is read, the sheet being read has nothing to give.
  TzrObject* probe = resources.FindStyle("probe");
  TStyleRootsProbe::Probe = nullptr;
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(TStyleRootsProbe::Found, std::vector<TzrObject*>{nullptr});
  TzrObject* other = resources.FindStyle("other");
  ASSERT_NE(other, nullptr);
  TzrObject* root = resources.GetRoot();
  ASSERT_EQ(root->GetChildrenCount(), 2);
  EXPECT_EQ(root->GetChild(0), probe);
  EXPECT_EQ(root->GetChild(1), other);
}
