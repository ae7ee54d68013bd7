// Names compare in ASCII whatever the locale. Under a Turkish locale the C
// library pairs 'I' with dotless 'ı' and 'i' with dotted 'İ', so a lookup
// through strcasecmp would miss "TLISTITEM" for "TListItem". The class
// registry, a component's children, an enumeration's identifiers and the
// ASCII comparisons take "I" and "i" for one letter there too, and keep the
// Turkish letters themselves apart from both.

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "tests/support/TurkishLocale.h"

namespace {

class TListItemPart : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo* Class() {
    static const TClassInfo* info = TClassDecl<TListItemPart>("TListItem", TComponent::Class());
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
};

const TEnumInfo kItemPlaces("TItemPlace", {"ipInside", "ipRight"});

TEST(TurkishNames, NamesWithIAndDottedIMatchInAsciiUnderATurkishLocale) {
  const struct {
    const char* spelled;  // "TListItem" spelled so
    bool same;
  } cases[] = {
      {"TListItem", true},   {"TLISTITEM", true},
      {"tlistitem", true},   {"TLİSTİTEM", false},  // Turkish capital dotted I
      {"Tlıstıtem", false},                         // Turkish small dotless i
      {"TListItems", false},
  };
  TTurkishLocale turkish;
  ASSERT_TRUE(turkish.Active()) << "tr_TR.UTF-8 is not generated (scripts/setup.sh generates it)";
  RegisterClass(TListItemPart::Class());
  TComponent owner;
  auto* part = new TListItemPart(&owner);
  part->SetName("TListItem");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spelled);
    const std::string name = c.spelled;
    EXPECT_EQ(AsciiSameText(name, "TListItem"), c.same);
    EXPECT_EQ(AsciiCompareText(name, "TListItem") == 0, c.same);
    EXPECT_EQ(GetClass(name), c.same ? TListItemPart::Class() : nullptr);
    EXPECT_EQ(owner.FindComponent(name), c.same ? part : nullptr);
  }
  UnRegisterClass(TListItemPart::Class());

  // An enumeration's identifiers, as the object streams read them.
  EXPECT_EQ(kItemPlaces.ValueOf("IPINSIDE"), 0);
  EXPECT_EQ(kItemPlaces.ValueOf("ipinside"), 0);
  EXPECT_EQ(kItemPlaces.ValueOf("IPRIGHT"), 1);
  EXPECT_EQ(kItemPlaces.ValueOf("İPİNSİDE"), -1);
  // The sort order of names stays ASCII's: "i" and "I" sort alike, before "j".
  EXPECT_LT(AsciiCompareText("Image", "jar"), 0);
  EXPECT_LT(AsciiCompareText("image", "JAR"), 0);
  EXPECT_TRUE(AsciiStartsText("INI File", "ini"));
  EXPECT_TRUE(AsciiEndsText("REC.TXT", ".txt"));
  EXPECT_EQ(AsciiUpperCase("italic"), "ITALIC");
  EXPECT_EQ(AsciiLowerCase("LIME"), "lime");
  // Text that may hold other letters folds by Unicode, not by the locale.
  EXPECT_EQ(FoldCase("V1.0i"), FoldCase("v1.0I"));
}

}  // namespace
