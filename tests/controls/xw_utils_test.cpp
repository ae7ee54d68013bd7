// Routines of the add-on widgets: string tables,
// component links, text drawing and the embossed glyphs (also compared
// with tests/reference/xw_embossed_glyphs.png).

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "controls/XwComponentBase.h"
#include "controls/XwUtils.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/DrawText.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/support/ReferencePicture.h"

namespace {

// Zero and negative counts both give an empty string. StripChar drops each comma, including the
// adjacent pair, and the trims leave the inner blank of "a b" alone.
TEST(XwStrings, Routines) {
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', -2), "");
  EXPECT_EQ(StripChar("a,b,,c", ','), "abc");
  EXPECT_EQ(TrimLeadingBlanks("  a b  "), "a b  ");
  EXPECT_EQ(TrimTrailingBlanks("  a b  "), "  a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\t a \t "), "\t a \t");  // spaces only: tabs stay
}

TEST(XwRoutines, RectSizesAndOSResult) {
  // The corners are given swapped on purpose. The size is the distance between the edges, so 10
  // and 4 give 6 rather than -6.
  EXPECT_EQ(RectWidth(TRect{10, 5, 4, 9}), 6);
  EXPECT_EQ(RectHeight(TRect{10, 9, 4, 5}), 4);
  EXPECT_NO_THROW(CheckOSResult(true));
  // CheckOSResult takes its code from errno, so errno is set right before the failing call.
  // Another library call in between could overwrite it.
  errno = ENOENT;
  try {
    CheckOSResult(false);
    FAIL() << "no error";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
    // ENOENT is 2 on Linux. The full stop belongs to the search text, so a code such as 20 would
    // not match.
    EXPECT_NE(std::string(e.what()).find("Code: 2."), std::string::npos) << e.what();
  }
}

TEST(XwRoutines, DragCursorsAreRegisteredAtStart) {
  EXPECT_EQ(Screen().GetCursors(crXwDrag), Screen().GetCursors(crDrag));
  for (int id : {crXwMultiDrag1, crXwMultiDrag2, crXwMultiDrag3})
    EXPECT_EQ(Screen().GetCursors(id), Screen().GetCursors(crMultiDrag)) << id;
  // The two stock cursors must differ, or the equalities above would also hold if each lookup fell
  // back to one common cursor.
  EXPECT_NE(Screen().GetCursors(crDrag), Screen().GetCursors(crMultiDrag));
}

// Clears its reference when the linked component goes, as widgets do.
class TLinkHolder : public TComponent {
 public:
  using TComponent::TComponent;
  // A plain pointer that owns nothing. SwapComponentLink receives it by reference and rewrites it
  // in place.
  TComponent* Link = nullptr;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Removal of some other component must not clear the link, hence the comparison with Link as
    // well as the check of the operation.
    if (Operation == opRemove && AComponent == Link) Link = nullptr;
  }
};

TEST(XwRoutines, SwapComponentLink) {
  TLinkHolder holder(nullptr);
  auto* first = new TComponent(nullptr);
  auto* second = new TComponent(nullptr);
  // The result tells whether the link changed: true from null to first, false when first is set
  // again, and false without an owner, in which case the reference keeps its old value.
  EXPECT_TRUE(SwapComponentLink(&holder, first, holder.Link));
  EXPECT_EQ(holder.Link, first);
  EXPECT_FALSE(SwapComponentLink(&holder, first, holder.Link));
  EXPECT_FALSE(SwapComponentLink<TComponent>(nullptr, second, holder.Link));
  EXPECT_EQ(holder.Link, first);

  EXPECT_TRUE(SwapComponentLink(&holder, second, holder.Link));
  delete first;  // no longer linked: the reference stays
  EXPECT_EQ(holder.Link, second);
  // Deleting the linked component sends opRemove to the holder, whose Notification clears Link.
  // Without that registration Link would be left pointing at freed memory.
  delete second;
  EXPECT_EQ(holder.Link, nullptr);
}

TEST(XwRoutines, AboutEntryIsNeverStored) {
  TXwComponent component(nullptr);
  // The entry is looked up through the class's property table. The check for null is an ASSERT
  // because the next step dereferences the result.
  const TPropInfo* about = component.ClassType()->FindProperty("AboutXW");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(about->IsStored(&component));
}

// Compares a 32-bit bitmap (its alpha left out) with the reference picture name.
void ExpectXwBitmapMatchesReference(TBitmap* bitmap, const std::string& name) {
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < h; ++y) {
    // Rows are fetched one by one, so the copied array runs from top to bottom without gaps
    // however the bitmap stores them. The cast needs four bytes per pixel, hence 32-bit bitmaps
    // only.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(bitmap->GetScanLine(y));
    // Setting the top byte makes each pixel opaque, so 0x00FF0000 and 0x80FF0000 both become
    // 0xFFFF0000 and alpha cannot cause a mismatch.
    for (int x = 0; x < w; ++x) pixels.push_back(row[x] | 0xFF000000u);
  }
  ExpectPixelsMatchReference(name, pixels.data(), w, h);
}

// A 16 x 16 glyph on fuchsia: a red bar from (4, 4) to (11, 7) and a blue
// dot at (8, 11).
std::unique_ptr<TBitmap> MakeGlyph() {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetPixelFormat(pf32bit);
  glyph->SetSize(16, 16);
  TCanvas* c = glyph->GetCanvas();
  c->GetBrush()->SetColor(clFuchsia);
  c->FillRect(TRect{0, 0, 16, 16});
  c->GetBrush()->SetColor(clRed);
  // Right and bottom edges are exclusive, so 12 and 8 here fill up to pixel (11, 7).
  c->FillRect(TRect{4, 4, 12, 8});
  c->SetPixels(8, 11, clBlue);
  return glyph;
}

TEST(XwBitmaps, EmbossedGlyphHasShadowOverHighlight) {
  auto glyph = MakeGlyph();
  std::unique_ptr<TBitmap> emb(
      MakeEmbossedBitmap(glyph.get(), clFuchsia, clSilver, true, clNavy, clYellow));
  ASSERT_EQ(emb->GetWidth(), 16);
  TCanvas* c = emb->GetCanvas();
  EXPECT_EQ(c->GetPixels(0, 0), clSilver);   // face
  EXPECT_EQ(c->GetPixels(4, 4), clNavy);     // shape
  // The highlight is the bar moved by one, from (5, 5) to (12, 8). It overlaps the shape here, and
  // the shape must win.
  EXPECT_EQ(c->GetPixels(11, 7), clNavy);    // shape covers the highlight
  EXPECT_EQ(c->GetPixels(12, 8), clYellow);  // highlight, one right and down
  EXPECT_EQ(c->GetPixels(12, 5), clYellow);
  EXPECT_EQ(c->GetPixels(4, 8), clSilver);  // left of the shifted bar
  EXPECT_EQ(c->GetPixels(8, 11), clNavy);
  EXPECT_EQ(c->GetPixels(9, 12), clYellow);

  // With the highlight flag off, (12, 8) keeps the face colour while the shape itself is
  // unchanged.
  std::unique_ptr<TBitmap> flat(
      MakeEmbossedBitmap(glyph.get(), clFuchsia, clSilver, false, clNavy, clYellow));
  EXPECT_EQ(flat->GetCanvas()->GetPixels(12, 8), clSilver);
  EXPECT_EQ(flat->GetCanvas()->GetPixels(11, 7), clNavy);

  std::unique_ptr<TBitmap> disabled(MakeDisabledBitmap(glyph.get(), clFuchsia));
  // System colours are symbolic values, while GetPixels returns real ones, so ColorToRGB resolves
  // them before the comparison.
  EXPECT_EQ(disabled->GetCanvas()->GetPixels(0, 0), TColor(ColorToRGB(clBtnFace)));
  EXPECT_EQ(disabled->GetCanvas()->GetPixels(4, 4), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(disabled->GetCanvas()->GetPixels(12, 8), TColor(ColorToRGB(clBtnHighlight)));

  // Gallery: the glyph, embossed, and disabled, four times enlarged.
  TBitmap sheet;
  sheet.SetPixelFormat(pf32bit);
  // Each cell is 72 pixels wide: a margin of 4 on both sides of a 16-pixel glyph enlarged to 64.
  // The third picture thus spans 148 to 212 of 216.
  sheet.SetSize(3 * 72, 72);
  TBitmap* parts[] = {glyph.get(), emb.get(), disabled.get()};
  for (int i = 0; i < 3; ++i)
    sheet.GetCanvas()->StretchDraw(TRect{i * 72 + 4, 4, i * 72 + 68, 68}, parts[i]);
  ExpectXwBitmapMatchesReference(&sheet, "xw_embossed_glyphs");
}

TEST(XwText, DrawTextNoModifyDrawsAndMeasures) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(120, 30);
  TCanvas* c = bitmap.GetCanvas();
  // A clear brush leaves the background of the text unpainted, so the later count of non-white
  // pixels sees the letters alone.
  c->GetBrush()->SetStyle(bsClear);
  c->GetFont()->SetColor(clBlack);

  TRect measure{0, 0, 0, 0};
  // DT_MODIFYSTRING would let the drawing routine write into its text, yet a constant literal is
  // passed here. The call must still measure it as usual.
  int h = DrawTextNoModify(c, u"A&&B", -1, DT_CALCRECT | DT_SINGLELINE | DT_MODIFYSTRING, measure);
  EXPECT_GT(h, 0);
  // The rectangle starts at 0, so its computed bottom equals the returned text height.
  EXPECT_EQ(measure.Bottom, h);
  TRect literal{0, 0, 0, 0};
  DrawTextNoModify(c, u"A&B", -1, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX, literal);
  EXPECT_EQ(measure.Right, literal.Right);  // "&&" shows one "&"
  TRect prefixed{0, 0, 0, 0};
  DrawTextNoModify(c, u"A&B", -1, DT_CALCRECT | DT_SINGLELINE, prefixed);
  EXPECT_LT(prefixed.Right, literal.Right);  // a lone "&" is not drawn

  TRect box{0, 0, 120, 30};
  DrawTextNoModify(c, u"Hint", -1, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, box);
  int dark = 0, darkLeft = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      if (c->GetPixels(x, y) != clWhite) {
        ++dark;
        if (x < 60) ++darkLeft;
      }
  // Some drawn pixels are required first. Otherwise an empty bitmap would also pass the check of
  // the left half.
  EXPECT_GT(dark, 10);
  EXPECT_EQ(darkLeft, 0);  // right-aligned
}

}  // namespace
