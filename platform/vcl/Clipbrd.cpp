#include "platform/vcl/Clipbrd.h"

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8View.h"
#include "platform/vcl/Graphics.h"

namespace {

// The CLIPBOARD or PRIMARY selection of the default display, or nil
// without a display.
GtkClipboard* SystemSelection(bool Primary) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return nullptr;
  return gtk_clipboard_get_for_display(display,
                                       Primary ? GDK_SELECTION_PRIMARY : GDK_SELECTION_CLIPBOARD);
}

// The bytes of the first whole characters of valid UTF-8 Text that make at
// most MaxUnits UTF-16 units (a character beyond the BMP makes two).
size_t Utf8BytesOfUnits(std::string_view Text, size_t MaxUnits) {
  size_t units = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    const auto c = static_cast<unsigned char>(Text[i]);
    if ((c & 0xC0) == 0x80) continue;  // inside a character
    const size_t need = c >= 0xF0 ? 2 : 1;
    if (units + need > MaxUnits) return i;
    units += need;
  }
  return Text.size();
}

// The text this program offers on CLIPBOARD [0] and PRIMARY [1]; nil where
// it offers none (another program took the selection).
const gchar* gOffered[2] = {nullptr, nullptr};

// GTK asks for the data of one of the offered targets.
void GiveText(GtkClipboard*, GtkSelectionData* Data, guint, gpointer Owner) {
  gtk_selection_data_set_text(Data, static_cast<const gchar*>(Owner), -1);
}

// The clipboard was taken over or cleared: the text is no longer offered.
void DropText(GtkClipboard*, gpointer Owner) {
  for (const gchar*& offered : gOffered)
    if (offered == Owner) offered = nullptr;
  g_free(Owner);
}

// A copy outlives the program where a clipboard manager runs: every target
// offered may be stored (StoreClipboard hands them over at the end). The
// primary selection is what is selected now, and goes with the program.
void OfferForStoring(GtkClipboard* Clipboard) {
  if (Clipboard == SystemSelection(false)) gtk_clipboard_set_can_store(Clipboard, nullptr, 0);
}

// Text offered by its source, made and converted at the first request.
struct TTextOffer {
  std::function<std::u16string()> Source;
  std::string Utf8;
  bool Made = false;
};

void GiveOfferedText(GtkClipboard*, GtkSelectionData* Data, guint, gpointer Owner) {
  auto* offer = static_cast<TTextOffer*>(Owner);
  if (!offer->Made) {
    offer->Utf8 = UTF16ToUTF8(offer->Source());
    offer->Made = true;
  }
  // As a copied text, the offer ends at an embedded NUL.
  gtk_selection_data_set_text(Data, offer->Utf8.c_str(), -1);
}

void DropOffer(GtkClipboard*, gpointer Owner) { delete static_cast<TTextOffer*>(Owner); }

// Every text target GTK knows; the table is freed with gtk_target_table_free.
GtkTargetEntry* TextTargets(gint& Count) {
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_text_targets(list, 0);
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &Count);
  gtk_target_list_unref(list);
  return targets;
}

}  // namespace

bool TClipboard::HasText() {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  return clipboard && gtk_clipboard_wait_is_text_available(clipboard);
}

// The program's own text is known without asking; another program is asked
// only which formats it offers, its text left where it is.
bool TClipboard::HasTextToPaste() {
  if (const gchar* own = gOffered[FPrimary ? 1 : 0]) return *own != '\0';
  return HasText();
}

std::u16string TClipboard::GetAsText() {
  bool whole = true;
  return GetAsText(std::u16string::npos, whole);
}

std::u16string TClipboard::GetAsText(size_t MaxLength, bool& Whole) {
  Whole = true;
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) return {};
  gchar* text = gtk_clipboard_wait_for_text(clipboard);
  if (!text) return {};
  // Converted where GTK holds it: a long text is not copied first.
  const std::string_view utf8(text);
  const size_t kept =
      MaxLength == std::u16string::npos ? utf8.size() : Utf8BytesOfUnits(utf8, MaxLength);
  Whole = kept == utf8.size();
  std::u16string result = UTF8ViewToUTF16(utf8.substr(0, kept));
  g_free(text);
  return result;
}

void TClipboard::SetAsText(const std::u16string& Text) {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) throw EClipboardException("Cannot open the clipboard: there is no display");
  // Text with half a surrogate pair is refused rather than copied altered.
  const size_t unpaired = UnpairedSurrogateAt(Text);
  if (unpaired != std::u16string::npos)
    throw EClipboardException(
        "Cannot copy the text to the clipboard: an unpaired surrogate at position " +
        std::to_string(unpaired));
  // The clipboard offers a C string: the text ends at an embedded NUL.
  gchar* utf8 = g_strdup(UTF16ToUTF8(Text).c_str());
  gint count = 0;
  GtkTargetEntry* targets = TextTargets(count);
  const gboolean taken =
      gtk_clipboard_set_with_data(clipboard, targets, guint(count), GiveText, DropText, utf8);
  gtk_target_table_free(targets, count);
  if (taken) {
    gOffered[FPrimary ? 1 : 0] = utf8;
    OfferForStoring(clipboard);
    return;
  }
  g_free(utf8);
  throw EClipboardException("Cannot copy the text to the clipboard: the clipboard refused it");
}

void TClipboard::OfferText(std::function<std::u16string()> Source) {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) throw EClipboardException("Cannot open the clipboard: there is no display");
  auto* offer = new TTextOffer{std::move(Source)};
  gint count = 0;
  GtkTargetEntry* targets = TextTargets(count);
  const gboolean taken = gtk_clipboard_set_with_data(clipboard, targets, guint(count),
                                                     GiveOfferedText, DropOffer, offer);
  gtk_target_table_free(targets, count);
  if (taken) {
    OfferForStoring(clipboard);
    return;
  }
  delete offer;
  throw EClipboardException("Cannot offer the text on the clipboard: the clipboard refused it");
}

void TClipboard::SetAsBitmap(TBitmap* Bitmap) {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) throw EClipboardException("Cannot open the clipboard: there is no display");
  const int w = Bitmap->GetWidth();
  const int h = Bitmap->GetHeight();
  if (w < 1 || h < 1) throw EClipboardException("Cannot copy an empty picture to the clipboard");
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  TCanvas* canvas = Bitmap->GetCanvas();
  for (int y = 0; y < h; ++y) {
    guchar* row = pixels + y * stride;
    for (int x = 0; x < w; ++x) {
      const gdi::COLORREF c = ColorToRGB(canvas->GetPixels(x, y));
      row[x * 3] = guchar(c & 0xFF);
      row[x * 3 + 1] = guchar((c >> 8) & 0xFF);
      row[x * 3 + 2] = guchar((c >> 16) & 0xFF);
    }
  }
  gtk_clipboard_set_image(clipboard, pixbuf);
  g_object_unref(pixbuf);
  OfferForStoring(clipboard);
}

bool TClipboard::HasPicture() {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  return clipboard && gtk_clipboard_wait_is_image_available(clipboard);
}

bool TClipboard::GetAsBitmap(TBitmap* Bitmap) {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) return false;
  GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(clipboard);
  if (!pixbuf) return false;
  const int w = gdk_pixbuf_get_width(pixbuf);
  const int h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  Bitmap->SetPixelFormat(pf32bit);
  Bitmap->SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    const guchar* in = pixels + y * stride;
    uint8_t* out = Bitmap->GetScanLine(y);
    for (int x = 0; x < w; ++x, in += channels, out += 4) {
      const int a = alpha ? in[3] : 255;
      // Blue, green, red, alpha; colours premultiplied by the alpha.
      out[0] = uint8_t(in[2] * a / 255);
      out[1] = uint8_t(in[1] * a / 255);
      out[2] = uint8_t(in[0] * a / 255);
      out[3] = uint8_t(a);
    }
  }
  g_object_unref(pixbuf);
  return true;
}

namespace {
constexpr const char* kSvgTarget = "image/svg+xml";

void GiveSvg(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  const auto* svg = static_cast<const std::string*>(data);
  gtk_selection_data_set(selection, gdk_atom_intern_static_string(kSvgTarget), 8,
                         reinterpret_cast<const guchar*>(svg->data()), int(svg->size()));
}

void DropSvg(GtkClipboard*, gpointer data) { delete static_cast<std::string*>(data); }
}  // namespace

void TClipboard::SetAsSvg(const std::string& Data) {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) throw EClipboardException("Cannot open the clipboard: there is no display");
  if (Data.empty()) throw EClipboardException("Cannot copy an empty picture to the clipboard");
  GtkTargetEntry target{const_cast<gchar*>(kSvgTarget), 0, 0};
  auto* copy = new std::string(Data);
  if (!gtk_clipboard_set_with_data(clipboard, &target, 1, GiveSvg, DropSvg, copy)) {
    delete copy;
    throw EClipboardException("Cannot put the picture on the clipboard");
  }
  OfferForStoring(clipboard);
}

std::string TClipboard::GetAsSvg() {
  GtkClipboard* clipboard = SystemSelection(FPrimary);
  if (!clipboard) return std::string();
  GtkSelectionData* data =
      gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern_static_string(kSvgTarget));
  if (!data) return std::string();
  std::string out;
  const guchar* bytes = gtk_selection_data_get_data(data);
  const int length = gtk_selection_data_get_length(data);
  if (bytes && length > 0) out.assign(reinterpret_cast<const char*>(bytes), size_t(length));
  gtk_selection_data_free(data);
  return out;
}

void TClipboard::Clear() {
  if (GtkClipboard* clipboard = SystemSelection(FPrimary)) gtk_clipboard_clear(clipboard);
}

// GTK hands the clipboard to the manager only while it owns it with targets
// to store, and only where a manager owns CLIPBOARD_MANAGER; it waits for the
// manager's answer at most ten seconds.
void StoreClipboard() {
  if (GtkClipboard* clipboard = SystemSelection(false)) gtk_clipboard_store(clipboard);
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

TClipboard* PrimarySelection() {
  static TClipboard primary(true);
  return &primary;
}

bool MiddleClickPastes() {
  GtkSettings* settings = gdk_display_get_default() ? gtk_settings_get_default() : nullptr;
  if (!settings) return false;
  gboolean pastes = TRUE;
  g_object_get(settings, "gtk-enable-primary-paste", &pastes, nullptr);
  return pastes;
}
