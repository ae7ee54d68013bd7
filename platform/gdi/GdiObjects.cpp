// Handles, pens, brushes, fonts, bitmaps and the stock objects.

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdi/GdiInternal.h"

namespace gdi {
namespace detail {

namespace {

// The handle table: a slot for each live object, found from its handle
// directly. A handle holds its slot's number above kHandleBase in its low
// 32 bits and the slot's generation in its high ones; the generation moves
// on when the object leaves, so the handle of a deleted object never finds
// the slot's next object, and no handle value comes back.
static_assert(sizeof(uintptr_t) >= 8, "handles carry a generation in their high 32 bits");
// Handle values below this are refused by SlotOf, so null and small integers never reach a slot.
constexpr uintptr_t kHandleBase = 0x10000;

// A null Live marks a free slot. Its Generation has by then moved past the last handle given out
// for it.
struct HandleSlot {
  std::shared_ptr<Object> Live;
  uint32_t Generation = 0;
};

// Lock guards both vectors. Slots only grows, and growing may move its elements, so a HandleSlot
// pointer or reference must not be used once the lock is released.
struct Table {
  std::mutex Lock;
  std::vector<HandleSlot> Slots;
  std::vector<uint32_t> Free;  // slots without an object, taken again last in first out
};
Table& Handles() {
  static Table* table = new Table;  // outlives every static object that frees handles
  return *table;
}

// Slot 2 in generation 1 has the low half 0x10000 + (2 << 2) = 0x10008 and the high half 1. The
// shift leaves the two lowest bits clear, which SlotOf checks. SlotOf undoes this layout, so the
// two must change together.
uintptr_t HandleValue(uint32_t slot, uint32_t generation) {
  return (uintptr_t(generation) << 32) | (kHandleBase + (uintptr_t(slot) << 2));
}

// The live slot a handle names, or null.
HandleSlot* SlotOf(Table& t, HGDIOBJ h) {
  // The caller must hold the table's lock, both for this search and for as long as it uses the
  // returned pointer.
  const uintptr_t id = reinterpret_cast<uintptr_t>(h);
  const uintptr_t low = id & 0xFFFFFFFFu;
  if (low < kHandleBase || (low & 3)) return nullptr;
  const uintptr_t slot = (low - kHandleBase) >> 2;
  if (slot >= t.Slots.size()) return nullptr;
  HandleSlot& s = t.Slots[slot];
  // Both tests are needed: Live turns away a slot that stands empty, and the generation turns away
  // an old handle whose slot has since been filled again.
  return s.Live && s.Generation == uint32_t(id >> 32) ? &s : nullptr;
}

}  // namespace

// The object must not be null, since its Handle is written here. The table then shares ownership
// until Unregister. Handle is set under the lock and before the object goes into its slot, so a
// Lookup never returns an object without it.
HGDIOBJ Register(std::shared_ptr<Object> object) {
  Table& t = Handles();
  std::lock_guard<std::mutex> lock(t.Lock);
  uint32_t slot;
  if (!t.Free.empty()) {
    slot = t.Free.back();
    t.Free.pop_back();
  } else {
    slot = uint32_t(t.Slots.size());
    t.Slots.emplace_back();
  }
  HandleSlot& s = t.Slots[slot];
  const HGDIOBJ h = reinterpret_cast<HGDIOBJ>(HandleValue(slot, s.Generation));
  object->Handle = h;
  s.Live = std::move(object);
  return h;
}

// Returns a shared owner, so the object stays alive for the caller even if another thread
// unregisters the handle straight afterwards.
std::shared_ptr<Object> Lookup(HGDIOBJ h) {
  Table& t = Handles();
  std::lock_guard<std::mutex> lock(t.Lock);
  HandleSlot* s = SlotOf(t, h);
  return s ? s->Live : nullptr;
}

void Unregister(HGDIOBJ h) {
  // Locals are destroyed in reverse order, so the lock is released before this pointer. If it is
  // the last owner, the object's destructor runs unlocked and may use the table itself; the mutex
  // is not recursive.
  std::shared_ptr<Object> leaving;  // let go after the lock
  Table& t = Handles();
  std::lock_guard<std::mutex> lock(t.Lock);
  HandleSlot* s = SlotOf(t, h);
  if (!s) return;
  leaving = std::move(s->Live);
  ++s->Generation;
  // The slot's index is its distance from the start of the vector. An unknown or already removed
  // handle has returned above, so a slot is not put on the free list twice.
  t.Free.push_back(uint32_t(s - t.Slots.data()));
}

std::shared_ptr<Bitmap> NewBitmap(int w, int h, int bpp) {
  auto b = std::make_shared<Bitmap>();
  b->Width = w;
  b->Height = h;
  b->Bpp = bpp;
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes for 9 bytes of pixels.
  b->Stride = ((w * bpp + 31) / 32) * 4;
  b->Bits.assign(size_t(b->Stride) * size_t(h), 0);
  return b;
}

namespace {

// Each call registers a new object, so GetStockObject has to keep the result. The Stock flag is
// what makes DeleteObject leave these registered.
HGDIOBJ MakeStock(int i) {
  auto brush = [](UINT style, COLORREF c, bool dc = false) {
    auto b = std::make_shared<Brush>();
    b->Style = style;
    b->Color = c;
    b->FollowsDCColor = dc;
    b->Stock = true;
    return Register(b);
  };
  auto pen = [](DWORD style, COLORREF c, bool dc = false) {
    auto p = std::make_shared<Pen>();
    p->Style = style;
    p->Color = c;
    p->FollowsDCColor = dc;
    p->Stock = true;
    return Register(p);
  };
  switch (i) {
    case WHITE_BRUSH:
      return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
      return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
      return brush(BS_SOLID, 0);
    case NULL_BRUSH:
      return brush(BS_NULL, 0);
    case WHITE_PEN:
      return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
      return pen(PS_SOLID, 0);
    case NULL_PEN:
      return pen(PS_NULL, 0);
    case DC_BRUSH:
      return brush(BS_SOLID, 0, true);
    case DC_PEN:
      return pen(PS_SOLID, 0, true);
    case DEFAULT_GUI_FONT: {
      auto f = std::make_shared<Font>();
      f->Log.lfHeight = -11;
      const char16_t name[] = u"Tahoma";
      // The size includes the terminating zero.
      std::memcpy(f->Log.lfFaceName, name, sizeof(name));
      f->Stock = true;
      return Register(f);
    }
    default:
      return nullptr;
  }
}

}  // namespace
}  // namespace detail

using namespace detail;

HGDIOBJ GetStockObject(int i) {
  static std::mutex lock;
  static HGDIOBJ stock[DC_PEN + 1] = {};
  if (i < 0 || i > DC_PEN) return nullptr;
  // Held while MakeStock registers the object, so two threads cannot make the same one twice. The
  // table's lock is taken inside this one; taking them in the opposite order elsewhere could
  // deadlock.
  std::lock_guard<std::mutex> guard(lock);
  if (!stock[i]) stock[i] = MakeStock(i);
  return stock[i];
}

// Contexts are refused because DeleteDC must also release the handle of their default bitmap. A
// stock object reports success but stays registered.
BOOL DeleteObject(HGDIOBJ h) {
  auto o = Lookup(h);
  if (!o || o->Kind == OBJ_DC) return FALSE;
  // A device context keeps what it has selected alive until it selects
  // something else, so deleting a selected object never leaves it dangling.
  if (!o->Stock) Unregister(h);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
  auto o = Lookup(h);
  return o ? o->Kind : 0;
}

namespace {

// The handle of a selected object; a deleted object's handle is no longer live.
HGDIOBJ HandleOf(const std::shared_ptr<Object>& o) { return o ? o->Handle : nullptr; }

// The cast is unchecked, so the caller must have matched the object's Kind to T. The old handle is
// read first, since the assignment may destroy the old object. If that object was deleted while
// selected, the returned handle no longer finds anything.
template <class T>
HGDIOBJ Swap(std::shared_ptr<T>& slot, std::shared_ptr<Object> o) {
  HGDIOBJ old = HandleOf(slot);
  slot = std::static_pointer_cast<T>(std::move(o));
  return old;
}

}  // namespace

HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
  auto dc = DCOf(h);
  auto o = Lookup(obj);
  if (!dc || !o) return nullptr;
  switch (o->Kind) {
    case OBJ_PEN:
      return Swap(dc->S.CurPen, std::move(o));
    case OBJ_BRUSH:
      return Swap(dc->S.CurBrush, std::move(o));
    case OBJ_FONT:
      return Swap(dc->S.CurFont, std::move(o));
    case OBJ_BITMAP:
      if (dc->Vector) return nullptr;  // a surface's page stays selected
      return Swap(dc->S.CurBitmap, std::move(o));
    case OBJ_REGION:
      // This is the integer result of SelectClipRgn in the shape of a handle, not an earlier
      // region that could be selected back.
      return HGDIOBJ(uintptr_t(SelectClipRgn(h, obj)));
    default:
      return nullptr;
  }
}

// Other types, regions among them, give null. The handle may belong to an object deleted while
// selected, which Lookup no longer finds.
HGDIOBJ GetCurrentObject(HDC h, UINT type) {
  auto dc = DCOf(h);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return HandleOf(dc->S.CurPen);
    case OBJ_BRUSH:
      return HandleOf(dc->S.CurBrush);
    case OBJ_FONT:
      return HandleOf(dc->S.CurFont);
    case OBJ_BITMAP:
      return HandleOf(dc->S.CurBitmap);
    default:
      return nullptr;
  }
}

int GetObjectW(HGDIOBJ h, int size, void* out) {
  auto o = Lookup(h);
  if (!o || !out) return 0;
  // Copies the whole structure or nothing: a buffer that is too small gives 0 and is left
  // untouched.
  auto copy = [&](const auto& value) {
    if (size < int(sizeof(value))) return 0;
    std::memcpy(out, &value, sizeof(value));
    return int(sizeof(value));
  };
  switch (o->Kind) {
    case OBJ_PEN: {
      auto& p = static_cast<Pen&>(*o);
      LOGPEN lp;
      lp.lopnStyle = p.Style;
      lp.lopnWidth.x = p.Width;
      lp.lopnColor = p.Color;
      return copy(lp);
    }
    case OBJ_BRUSH: {
      auto& b = static_cast<Brush&>(*o);
      LOGBRUSH lb;
      lb.lbStyle = b.Style;
      lb.lbColor = b.Color;
      lb.lbHatch = uintptr_t(b.Hatch);
      return copy(lb);
    }
    case OBJ_FONT:
      return copy(static_cast<Font&>(*o).Log);
    case OBJ_BITMAP: {
      auto& b = static_cast<Bitmap&>(*o);
      BITMAP bm;
      bm.bmWidth = b.Width;
      bm.bmHeight = b.Height;
      bm.bmWidthBytes = b.Stride;
      bm.bmBitsPixel = WORD(b.Bpp);
      // Points into the bitmap's own storage, so it is good only while the bitmap lives.
      bm.bmBits = b.Bits.data();
      return copy(bm);
    }
    default:
      return 0;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Stops at PS_INSIDEFRAME, so user-defined and alternate dashes, as well as type, cap and join
  // bits, are accepted only by ExtCreatePen.
  if (style < 0 || style > int(PS_INSIDEFRAME)) return nullptr;
  auto p = std::make_shared<Pen>();
  // A wide cosmetic pen is drawn as a solid geometric one, as the platform does.
  p->Width = width < 1 ? 1 : width;
  p->Style = DWORD(style);
  // CreatePen(PS_DOT, 0, c) gives a dotted pen of width 1, while a width of 3 gives a solid
  // geometric one with round caps and joins. A null pen stays null at any width.
  if (p->Width > 1)
    p->Style =
        PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | (style == PS_NULL ? PS_NULL : PS_SOLID);
  p->Color = color;
  return Register(p);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styleEntries) {
  if (!brush || brush->lbStyle != BS_SOLID) return nullptr;
  DWORD dash = style & PS_STYLE_MASK;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  if (dash > PS_ALTERNATE) return nullptr;
  // A user style needs 1 to 16 entries, and the next check makes the other styles pass none.
  if (dash == PS_USERSTYLE && (styleCount == 0 || styleCount > 16 || !styleEntries)) return nullptr;
  if (dash != PS_USERSTYLE && styleCount != 0) return nullptr;
  // A cosmetic pen must have width 1 and cannot use PS_INSIDEFRAME; in turn, PS_ALTERNATE is
  // refused for geometric pens.
  if (!geometric && (width != 1 || dash == DWORD(PS_INSIDEFRAME))) return nullptr;
  if (geometric && dash == PS_ALTERNATE) return nullptr;
  auto p = std::make_shared<Pen>();
  p->Style = style;
  p->Width = int(width);
  p->Color = brush->lbColor;
  // The pen keeps its own copy, so the caller's array may go away after the call.
  if (dash == PS_USERSTYLE) p->User.assign(styleEntries, styleEntries + styleCount);
  return Register(p);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  // Only solid, null and hatched brushes pass. The hatch number is checked for hatched brushes
  // alone; the others store it as given.
  if (!lb || lb->lbStyle > BS_HATCHED) return nullptr;
  if (lb->lbStyle == BS_HATCHED && lb->lbHatch > uintptr_t(HS_DIAGCROSS)) return nullptr;
  auto b = std::make_shared<Brush>();
  b->Style = lb->lbStyle;
  b->Color = lb->lbColor;
  b->Hatch = int(lb->lbHatch);
  return Register(b);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}

// Only negative numbers are stopped here; the upper limit is left to CreateBrushIndirect.
HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < 0) return nullptr;
  LOGBRUSH lb{BS_HATCHED, color, uintptr_t(hatch)};
  return CreateBrushIndirect(&lb);
}

HFONT CreateFontIndirectW(const LOGFONTW* log) {
  if (!log) return nullptr;
  auto f = std::make_shared<Font>();
  f->Log = *log;
  // A name that fills the whole array loses its last character, so later readers always find a
  // terminator.
  f->Log.lfFaceName[LF_FACESIZE - 1] = 0;
  return Register(f);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD) {
  // Cleared first, so each failure below leaves the caller with null.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32)) return nullptr;
  // Widened to 64 bits before the sign is changed, because the lowest 32-bit height has no
  // positive counterpart.
  int64_t w = h.biWidth, ht = h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight;
  if (w <= 0 || ht <= 0 || w * ht > 64LL * 1024 * 1024) return nullptr;
  auto b = NewBitmap(int(w), int(ht), h.biBitCount);
  // The caller writes straight into the vector's memory and does not own it. Bits must therefore
  // not be resized while the bitmap lives, or this pointer would dangle.
  if (bits) *bits = b->Bits.data();
  return Register(b);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  // The cast comes before the multiplication: 65536 by 65536 does not fit in 32 bits and could
  // otherwise slip under the limit. The limit counts pixels, so 8192 by 8192 is just allowed.
  if (width <= 0 || height <= 0 || int64_t(width) * height > 64LL * 1024 * 1024) return nullptr;
  return Register(NewBitmap(width, height, 32));
}

namespace detail {
// Kept outside the unnamed namespace so that GdiDC.cpp can link to it. It returns the bitmap
// unregistered; CreateCompatibleDC gives it its handle.
std::shared_ptr<Bitmap> NewDefaultBitmap() { return NewBitmap(1, 1, 32); }
}  // namespace detail

}  // namespace gdi
