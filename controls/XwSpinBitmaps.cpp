/*
 * Draws the faces of two-part spin buttons once per state and shares them among buttons of equal
 * size, style and glyph kind. The manager keeps the sets sorted by that key, and WantButtons finds
 * or creates one. A set's Draw rebuilds its bitmaps if they are marked stale, then copies the one
 * that fits the button's state; DrawGlyphs adds a button's own arrows on top. A theme change marks
 * the sets stale. Sets and manager count their clients and delete themselves when the last one
 * leaves, so a client must not use either after its RemoveClient.
 */
#include "controls/XwSpinBitmaps.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/rtl/Guarded.h"
#include "platform/vcl/FaceScheme.h"
#include "platform/vcl/WinControls.h"

// Filled by the first Instance call and cleared by the destructor, so a later call can start a
// fresh manager.
TSpinButtonBitmapsManager* TSpinButtonBitmapsManager::FInstance = nullptr;

namespace {

enum TFaceState { fsNormal, fsHot, fsPressed, fsDisabled };

// Under the default rounding mode ties go to the even number: 1.5 and 2.5 both give 2.
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

std::unique_ptr<TBitmap> NewFace(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>();
  // CopySurface writes four bytes per pixel, so the format must stay 32 bits wide.
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(width, height);
  return bitmap;
}

// LineTo leaves out its end point, as in GDI, which is why callers pass r.Right for a line whose
// last pixel is r.Right - 1.
void Line(TCanvas* canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas->GetPen()->SetColor(color);
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
}

// A soft 3-D edge around r: light on the left and top, dark on the right and
// bottom when raised, the reverse when sunken.
void SoftEdge(TCanvas* canvas, const TRect& r, bool sunken) {
  const TColor outerLight = sunken ? cl3DDkShadow : clBtnHighlight;
  const TColor innerLight = sunken ? clBtnShadow : cl3DLight;
  const TColor outerDark = sunken ? clBtnHighlight : cl3DDkShadow;
  const TColor innerDark = sunken ? cl3DLight : clBtnShadow;
  // The dark lines come after the light ones and so take the two corners they share, top right and
  // bottom left. The inner ring below repeats this one pixel further in.
  Line(canvas, outerLight, r.Left, r.Bottom - 1, r.Left, r.Top);
  Line(canvas, outerLight, r.Left, r.Top, r.Right, r.Top);
  Line(canvas, outerDark, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
  Line(canvas, outerDark, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
  Line(canvas, innerLight, r.Left + 1, r.Bottom - 2, r.Left + 1, r.Top + 1);
  Line(canvas, innerLight, r.Left + 1, r.Top + 1, r.Right - 1, r.Top + 1);
  Line(canvas, innerDark, r.Right - 2, r.Top + 1, r.Right - 2, r.Bottom - 2);
  Line(canvas, innerDark, r.Left + 1, r.Bottom - 2, r.Right - 1, r.Bottom - 2);
}

// The three-pixel diagonal from the bottom-left to the top-right corner of
// the rectangle shrunk by one pixel.
void Diagonal(TCanvas* canvas, int width, int height, TColor first, TColor second, TColor third) {
  // For 20 by 20 the three lines lie on x + y = 18, 19 and 20. The third colour is the middle
  // line, between the first above it and the second below it.
  const int l = 1, t = 1, r = width - 1, b = height - 1;
  Line(canvas, first, l, b - 2, r - 1, t - 1);
  Line(canvas, third, r - 1, t, l, b - 1);
  Line(canvas, second, l + 1, b - 1, r, t);
}

void DrawGlyph(TCanvas* canvas, const char* name, int x, int y, bool enabled,
               const TRect* clip = nullptr) {
  std::unique_ptr<TBitmap> glyph(LoadSpinGlyph(name));
  // The grey copy is made from the coloured glyph before reset frees that one.
  if (!enabled) glyph.reset(MakeGreyedGlyph(glyph.get()));
  if (clip == nullptr) {
    canvas->Draw(x, y, glyph.get());
    return;
  }
  gdi::HDC dc = canvas->GetHandle();
  // Saving and restoring the context confines the clip to this glyph; otherwise it would also cut
  // what is drawn next.
  int saved = gdi::SaveDC(dc);
  gdi::IntersectClipRect(dc, clip->Left, clip->Top, clip->Right, clip->Bottom);
  canvas->Draw(x, y, glyph.get());
  gdi::RestoreDC(dc, saved);
}

// ---- themed faces from GTK's button style ----

GtkStateFlags FlagsOf(int state) {
  switch (state) {
    case fsHot:
      return GTK_STATE_FLAG_PRELIGHT;
    case fsPressed:
      // Pressed carries the hover flag too, so style rules for either state apply.
      return GtkStateFlags(GTK_STATE_FLAG_ACTIVE | GTK_STATE_FLAG_PRELIGHT);
    case fsDisabled:
      return GTK_STATE_FLAG_INSENSITIVE;
    default:
      return GTK_STATE_FLAG_NORMAL;
  }
}

// A button of a window of the program's forms: its face in the program's
// scheme, whatever the theme (the glyphs over it are the program's own).
GtkStyleContext* NewButtonContext(int state) {
  // The caller owns the returned context and must unref it. The path is released here because the
  // context keeps its own hold on it.
  GtkWidgetPath* path = gtk_widget_path_new();
  gtk_widget_path_append_type(path, GTK_TYPE_BUTTON);
  gtk_widget_path_iter_set_object_name(path, -1, "button");
  PrependFaceSchemeWindow(path);
  GtkStyleContext* context = gtk_style_context_new();
  gtk_style_context_set_path(context, path);
  gtk_widget_path_unref(path);
  gtk_style_context_set_state(context, FlagsOf(state));
  return context;
}

TColor ColorOf(const GdkRGBA& c) {
  // Clamping keeps a channel within its byte. Red takes the lowest byte: red 1, green 0.5 and blue
  // 0 give 255, 128 and 0, that is 0x0080FF.
  auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return TColor(channel(c.red) | (channel(c.green) << 8) | (channel(c.blue) << 16));
}

TColor ThemeBorderColor(int state) {
  GtkStyleContext* context = NewButtonContext(state);
  GdkRGBA* color = nullptr;
  gtk_style_context_get(context, FlagsOf(state), "border-color", &color, nullptr);
  TColor result = color != nullptr ? ColorOf(*color) : TColor(clBtnShadow);
  // The style context returns the colour as a fresh allocation, so it is freed here; without one
  // the button shadow colour stands in.
  if (color != nullptr) gdk_rgba_free(color);
  g_object_unref(context);
  return result;
}

// Paints the themed button face of a state over (x, y, w, h) into cr.
void RenderButtonFace(cairo_t* cr, int state, double x, double y, double w, double h) {
  GtkStyleContext* context = NewButtonContext(state);
  // The background goes first, as the frame has to lie on top of it.
  gtk_render_background(context, cr, x, y, w, h);
  gtk_render_frame(context, cr, x, y, w, h);
  g_object_unref(context);
}

// Copies a Cairo image into the bitmap's pixels.
void CopySurface(cairo_surface_t* surface, TBitmap* bitmap) {
  // Cairo may hold back drawing, so the surface is flushed before its bytes are read.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Cairo leaves the fourth byte of RGB24 pixels undefined; the bitmap's
  // pixels are opaque.
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    uint8_t* row = bitmap->GetScanLine(y);
    // Copied row by row, because the surface's rows are a stride apart and the bitmap hands out
    // its own by GetScanLine.
    std::memcpy(row, data + size_t(y) * size_t(stride), size_t(bitmap->GetWidth()) * 4);
    for (int x = 0; x < bitmap->GetWidth(); ++x) row[x * 4 + 3] = 0xFF;
  }
}

}  // namespace

// ---------------- TSpinButtonBitmaps ----------------

TSpinButtonBitmaps::TSpinButtonBitmaps(TSpinButtonBitmapsManager* manager, int width, int height,
                                       TXwSpinButtonStyle style, bool customGlyphs)
    : FManager(manager),
      FWidth(width),
      FHeight(height),
      FStyle(style),
      FCustomGlyphs(customGlyphs) {}

TSpinButtonBitmaps::~TSpinButtonBitmaps() = default;

void TSpinButtonBitmaps::RemoveClient() {
  if (--FClientCount > 0) return;
  // The set leaves the manager's list before it is deleted, so that WantButtons cannot return a
  // dead pointer.
  if (FManager != nullptr) FManager->Remove(this);
  delete this;
}

void TSpinButtonBitmaps::Draw(TCanvas* canvas, TSpinButtonState down, bool enabled, bool mouseInTop,
                              bool mouseInBottom) {
  // Must come before a face is picked, as redrawing replaces the bitmap objects.
  if (FResetOnDraw) DrawAllBitmaps();
  TBitmap* face = FNotDownBtn.get();
  // The order sets the priority: disabled beats pressed, pressed beats hot. Hot faces are used
  // only with themes; a classic button shows its normal face under the mouse.
  if (!enabled) {
    face = FDisabledBtn.get();
  } else if (down == sbTopDown) {
    face = FTopDownBtn.get();
  } else if (down == sbBottomDown) {
    face = FBottomDownBtn.get();
  } else if (FIsThemed && mouseInTop) {
    face = FTopHotBtn.get();
  } else if (FIsThemed && mouseInBottom) {
    face = FBottomHotBtn.get();
  }
  canvas->Draw(0, 0, face);
}

void TSpinButtonBitmaps::DrawAllBitmaps() {
  FResetOnDraw = false;
  // Kept in the set so that Draw and DrawGlyphs go by the kind of face that was really drawn, even
  // if the setting changes before the next reset.
  FIsThemed = ThemeServicesEnabled();
  for (auto* b : {&FTopDownBtn, &FBottomDownBtn, &FNotDownBtn, &FDisabledBtn})
    *b = NewFace(FWidth, FHeight);
  FTopHotBtn.reset();
  FBottomHotBtn.reset();
  // Without an area there is nothing to paint, and the bitmaps made above stay blank.
  if (FWidth <= 0 || FHeight <= 0) return;
  if (FIsThemed) {
    FTopHotBtn = NewFace(FWidth, FHeight);
    FBottomHotBtn = NewFace(FWidth, FHeight);
    DrawThemed(FTopDownBtn.get(), fsPressed, fsNormal);
    DrawThemed(FBottomDownBtn.get(), fsNormal, fsPressed);
    DrawThemed(FNotDownBtn.get(), fsNormal, fsNormal);
    DrawThemed(FTopHotBtn.get(), fsHot, fsNormal);
    DrawThemed(FBottomHotBtn.get(), fsNormal, fsHot);
    DrawThemed(FDisabledBtn.get(), fsDisabled, fsDisabled);
    return;
  }
  const bool diagonal = FStyle == sbsDefault;
  // The last column is the enabled flag: the disabled face has the shape of the unpressed one and
  // differs only in its grey glyphs.
  const std::tuple<TBitmap*, TSpinButtonState, bool> states[] = {
      {FTopDownBtn.get(), sbTopDown, true},
      {FBottomDownBtn.get(), sbBottomDown, true},
      {FNotDownBtn.get(), sbNotDown, true},
      {FDisabledBtn.get(), sbNotDown, false},
  };
  for (const auto& [bitmap, state, enabled] : states) {
    if (diagonal) {
      DrawClassicDiagonal(bitmap, state, enabled);
    } else {
      DrawClassicHorizontal(bitmap, state, enabled);
    }
  }
}

void TSpinButtonBitmaps::DrawClassicDiagonal(TBitmap* bitmap, TSpinButtonState down, bool enabled) {
  TCanvas* canvas = bitmap->GetCanvas();
  const int w = FWidth, h = FHeight;
  canvas->GetBrush()->SetColor(clBtnFace);
  canvas->FillRect(TRect{0, 0, w, h});
  const bool topDown = down == sbTopDown, bottomDown = down == sbBottomDown;
  // The upper-left triangle's left and top edges, the lower-right's right
  // and bottom edges.
  const TColor topLight = topDown ? clBtnShadow : clBtnHighlight;
  Line(canvas, topLight, 0, h - 1, 0, 0);
  Line(canvas, topLight, 0, 0, w, 0);
  const TColor bottomDark = bottomDown ? clBtnHighlight : cl3DDkShadow;
  Line(canvas, bottomDark, w - 1, 0, w - 1, h - 1);
  Line(canvas, bottomDark, 0, h - 1, w, h - 1);
  TColor first = clBtnShadow, second = clBtnHighlight, third = cl3DDkShadow;
  // The comma joins both assignments under the one condition. A pressed half recolours the
  // diagonal as well, since that is its third edge.
  if (topDown) first = clBtnFace, third = clBtnHighlight;
  if (bottomDown) second = clWindowFrame, third = clBtnShadow;
  Diagonal(canvas, w, h, first, second, third);
  // Buttons with their own glyphs share a bare face; DrawGlyphs adds the arrows for each button
  // later.
  if (FCustomGlyphs) return;
  std::unique_ptr<TBitmap> upGlyph(LoadSpinGlyph("XwSpinUP"));
  std::unique_ptr<TBitmap> downGlyph(LoadSpinGlyph("XwSpinDOWN"));
  // Pressing the upper half moves its arrow one pixel further right and down, from a shift of 1 to
  // 2.
  DrawDiagonalGlyphs(canvas, upGlyph.get(), downGlyph.get(), topDown ? 2 : 1, enabled);
}

void TSpinButtonBitmaps::DrawDiagonalGlyphs(TCanvas* canvas, TBitmap* up, TBitmap* down,
                                            int upShift, bool enabled) {
  // A glyph that is missing (nullptr) leaves its half as the face has it.
  const auto place = [&](TBitmap* glyph, double quarterX, double quarterY, int shift) {
    if (glyph == nullptr) return;
    // The glyph is centred on the quarter point of its half, then shifted towards the middle. For
    // width 20 and a glyph 7 wide, the upper one starts at 5 - 3.5 = 1.5, rounded to 2, plus 1 =
    // 3; the lower at 11.5, rounded to 12, less 1 = 11.
    const int x = RoundHalfEven(quarterX - glyph->GetWidth() / 2.0) + shift;
    const int y = RoundHalfEven(quarterY - glyph->GetHeight() / 2.0) + shift;
    // Declared outside the condition so that the grey copy lives until Draw has used it.
    std::unique_ptr<TBitmap> grey;
    if (!enabled) grey.reset(MakeGreyedGlyph(glyph)), glyph = grey.get();
    canvas->Draw(x, y, glyph);
  };
  place(up, FWidth / 4.0, FHeight / 4.0, upShift);
  place(down, 3.0 * FWidth / 4.0, 3.0 * FHeight / 4.0, -1);
}

void TSpinButtonBitmaps::DrawClassicHorizontal(TBitmap* bitmap, TSpinButtonState down,
                                               bool enabled) {
  TCanvas* canvas = bitmap->GetCanvas();
  // An odd height gives the spare row to the lower half: 15 splits into 7 and 8.
  const int w = FWidth, h = FHeight, half = FHeight / 2;
  const TRect upper{0, 0, w, half}, lower{0, half, w, h};
  canvas->GetBrush()->SetColor(clBtnFace);
  canvas->FillRect(TRect{0, 0, w, h});
  SoftEdge(canvas, upper, down == sbTopDown);
  SoftEdge(canvas, lower, down == sbBottomDown);
  if (FCustomGlyphs) return;
  // The glyph size used for centring. In a face 15 by 15 the upper arrow goes to (4, 1) and the
  // lower to (4, 7 + 2 = 9); a pressed half adds 1 to both.
  const int gw = 7, gh = 4;
  const int shiftUp = down == sbTopDown ? 1 : 0, shiftDown = down == sbBottomDown ? 1 : 0;
  DrawGlyph(canvas, "XwSpinUPPOLE", (w - gw) / 2 + shiftUp, (half - gh) / 2 + shiftUp, enabled,
            &upper);
  DrawGlyph(canvas, "XwSpinDOWNPOLE", (w - gw) / 2 + shiftDown,
            half + (h - half - gh) / 2 + shiftDown, enabled, &lower);
}

void TSpinButtonBitmaps::DrawThemed(TBitmap* bitmap, int topState, int bottomState) {
  const int w = FWidth, h = FHeight, half = FHeight / 2;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  gdi::COLORREF face = ColorToRGB(clBtnFace);
  // The colour has red in its lowest byte. It fills the whole surface first, so that it shows
  // wherever the theme's face is see-through.
  cairo_set_source_rgb(cr, (face & 0xFF) / 255.0, ((face >> 8) & 0xFF) / 255.0,
                       ((face >> 16) & 0xFF) / 255.0);
  cairo_paint(cr);
  const bool diagonal = FStyle == sbsDefault;
  // The upper half (triangle or rectangle), then the lower.
  cairo_save(cr);
  if (diagonal) {
    cairo_move_to(cr, 0, 0), cairo_line_to(cr, w, 0), cairo_line_to(cr, 0, h);
  } else {
    // An upper half that is not in its normal state reaches one pixel further down.
    cairo_rectangle(cr, 0, 0, w, topState != fsNormal ? half + 1 : half);
  }
  cairo_clip(cr);
  // The face is drawn one pixel larger than the surface on its outer sides, so the clip cuts off a
  // one-pixel frame there. For height 20 the upper face spans -1 to 11: a normal clip ends at 10
  // and hides its bottom line, a hot or pressed one ends at 11 and shows it.
  RenderButtonFace(cr, topState, -1, -1, w + 2, diagonal ? h + 2 : half + 2);
  cairo_restore(cr);
  cairo_save(cr);
  if (diagonal) {
    cairo_move_to(cr, w, 0), cairo_line_to(cr, w, h), cairo_line_to(cr, 0, h);
  } else {
    // Starts exactly where the upper clip ended, so the halves neither overlap nor leave a gap.
    const int top = topState != fsNormal ? half + 1 : half;
    cairo_rectangle(cr, 0, top, w, h - top);
  }
  cairo_clip(cr);
  if (diagonal) {
    RenderButtonFace(cr, bottomState, -1, -1, w + 2, h + 2);
  } else {
    RenderButtonFace(cr, bottomState, -1, half - 1, w + 2, h - half + 2);
  }
  cairo_restore(cr);
  cairo_destroy(cr);
  // The copy overwrites the whole bitmap, so the diagonal and the glyphs can be drawn only after
  // it, and the surface must live until it is done.
  CopySurface(surface, bitmap);
  cairo_surface_destroy(surface);

  TCanvas* canvas = bitmap->GetCanvas();
  // Only the disabled face passes fsDisabled, and it does so for both halves, so looking at the
  // upper one is enough.
  const bool enabled = topState != fsDisabled;
  if (diagonal) {
    // Edge shadow, border hint and edge light, the diagonal's three lines.
    const TColor shadow = ThemeBorderColor(enabled ? fsNormal : fsDisabled);
    Diagonal(canvas, w, h, shadow, clBtnHighlight, cl3DLight);
    if (FCustomGlyphs) return;
    std::unique_ptr<TBitmap> up(LoadSpinGlyph("XwSpinUP")), down(LoadSpinGlyph("XwSpinDOWN"));
    DrawDiagonalGlyphs(canvas, up.get(), down.get(), 1, enabled);
    return;
  }
  const TRect upper{0, 0, w, half}, lower{0, half, w, h};
  DrawGlyph(canvas, "XwSpinUPPOLE", (w - 7) / 2, (half - 4) / 2, enabled, &upper);
  DrawGlyph(canvas, "XwSpinDOWNPOLE", (w - 7) / 2, half + (h - half - 4) / 2, enabled, &lower);
}

void TSpinButtonBitmaps::DrawGlyphs(TCanvas* canvas, TSpinButtonState down, bool enabled,
                                    TBitmap* upArrow, TBitmap* downArrow) {
  // A bitmap without width counts as no glyph.
  const bool hasUp = upArrow != nullptr && upArrow->GetWidth() > 0;
  const bool hasDown = downArrow != nullptr && downArrow->GetWidth() > 0;
  if (FStyle == sbsDefault) {
    // Only the button's own glyphs: a half without one shows none.
    const int shift = !FIsThemed && down == sbTopDown ? 2 : 1;
    DrawDiagonalGlyphs(canvas, hasUp ? upArrow : nullptr, hasDown ? downArrow : nullptr, shift,
                       enabled);
    return;
  }
  // Themed faces in this style already carry their arrows, drawn by DrawThemed whether or not the
  // set is marked for custom glyphs.
  if (FIsThemed) return;
  const int half = FHeight / 2;
  const TRect upper{0, 0, FWidth, half}, lower{0, half, FWidth, FHeight};
  auto place = [&](TBitmap* glyph, const TRect& r, bool pressed) {
    std::unique_ptr<TBitmap> grey;
    if (!enabled) grey.reset(MakeGreyedGlyph(glyph)), glyph = grey.get();
    const int s = pressed ? 1 : 0;
    gdi::HDC dc = canvas->GetHandle();
    int saved = gdi::SaveDC(dc);
    gdi::IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    // Centred in its half and clipped to it, so a glyph larger than the half cannot spill into the
    // other one.
    canvas->Draw((r.Width() - glyph->GetWidth()) / 2 + s,
                 r.Top + (r.Height() - glyph->GetHeight()) / 2 + s, glyph);
    gdi::RestoreDC(dc, saved);
  };
  if (hasUp) place(upArrow, upper, down == sbTopDown);
  if (hasDown) place(downArrow, lower, down == sbBottomDown);
}

// ---------------- TSpinButtonBitmapsManager ----------------

namespace {

// A theme change redraws every set before its next use.
void OnThemeChanged(GObject*, GParamSpec*, void* manager) {
  static_cast<TSpinButtonBitmapsManager*>(manager)->ResetAll();
}

}  // namespace

TSpinButtonBitmapsManager* TSpinButtonBitmapsManager::Instance() {
  if (FInstance != nullptr) return FInstance;
  FInstance = new TSpinButtonBitmapsManager;
  // GTK has no default settings without a display; the manager then works without theme notices.
  // The handler holds a bare pointer to the manager, so the destructor has to disconnect it.
  if (GtkSettings* settings = gtk_settings_get_default())
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(Guarded<OnThemeChanged>()),
                     FInstance);
  return FInstance;
}

TSpinButtonBitmapsManager::~TSpinButtonBitmapsManager() {
  if (GtkSettings* settings = gtk_settings_get_default())
    g_signal_handlers_disconnect_by_data(settings, this);
  std::vector<TSpinButtonBitmaps*> sets;
  sets.swap(FList);
  // Sets still listed go with the manager, whatever their client counts, so clients must release
  // their set before they release the manager.
  for (TSpinButtonBitmaps* set : sets) delete set;
  if (FInstance == this) FInstance = nullptr;
}

namespace {

// The sort key of a set: width, height, style, custom glyphs.
std::tuple<int, int, int, bool> KeyOf(const TSpinButtonBitmaps* b) {
  // Tuples compare from left to right: width decides first, then height, style and glyph kind.
  return {b->Width(), b->Height(), int(b->Style()), b->CustomGlyphs()};
}

}  // namespace

TSpinButtonBitmaps* TSpinButtonBitmapsManager::WantButtons(int width, int height,
                                                           TXwSpinButtonStyle style,
                                                           bool customGlyphs) {
  // The fields must stand in the same order as in KeyOf, or the binary search would look by
  // another order than the list has.
  const std::tuple<int, int, int, bool> key{width, height, int(style), customGlyphs};
  int low = 0, high = int(FList.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const auto found = KeyOf(FList[size_t(middle)]);
    if (found == key) return FList[size_t(middle)];
    if (found < key) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  auto* set = new TSpinButtonBitmaps(this, width, height, style, customGlyphs);
  // After a failed search low is the place that keeps the list sorted. With widths 10, 20 and 30
  // and a wish for 25, low moves to 2 and the new set goes in before 30. The client count is not
  // touched here.
  FList.insert(FList.begin() + low, set);
  return set;
}

void TSpinButtonBitmapsManager::RemoveClient() {
  if (--FClientCount > 0) return;
  delete this;
}

void TSpinButtonBitmapsManager::Remove(TSpinButtonBitmaps* bitmaps) {
  // Takes the pointer out and closes the gap, which keeps the order; deleting the set is left to
  // its RemoveClient.
  FList.erase(std::remove(FList.begin(), FList.end(), bitmaps), FList.end());
}

void TSpinButtonBitmapsManager::ResetAll() {
  // Only marks the sets, so a change costs no drawing for sets that are not shown again.
  for (TSpinButtonBitmaps* set : FList) set->Reset();
}
