#pragma once
// The framework clipboard: one object over the GTK clipboard (the desktop's
// CLIPBOARD selection), and one over the PRIMARY selection, which X programs
// fill with what the user selects and paste with a middle click. Text is
// UTF-16 on this side and UTF-8 on GTK's; the conversion is done here, so
// callers hand over and receive wide text. Text read back has GTK's line
// breaks: "\r\n" arrives as "\n".
//
// A hand-over that fails (no display, text that is no valid UTF-16, GTK
// refusing the ownership) raises EClipboardException and leaves the
// clipboard's previous content in place. Reading never raises: an empty or
// unreadable clipboard gives an empty text.

#include <functional>
#include <string>

#include "platform/rtl/SysUtils.h"

class TBitmap;

class EClipboardException : public Exception {
 public:
  using Exception::Exception;
};

class TClipboard {
 public:
  // Primary: the PRIMARY selection in place of CLIPBOARD.
  explicit TClipboard(bool Primary = false) : FPrimary(Primary) {}

  // Whether the clipboard offers text in any of the text formats.
  bool HasText();
  // Whether a paste would bring text: HasText, but an empty text this
  // program copied brings none. The text itself is not read.
  bool HasTextToPaste();
  // The clipboard's text; empty when it holds none.
  std::u16string GetAsText();
  // Its first whole characters, at most MaxLength UTF-16 units of them; Whole
  // tells whether that is all of it. Only what is kept is converted, so a
  // caller that keeps a few characters of a text of many megabytes pays for
  // the transfer alone.
  std::u16string GetAsText(size_t MaxLength, bool& Whole);
  // Puts Text on the clipboard in every text format; the program owns the
  // clipboard until another program or a later call takes it.
  void SetAsText(const std::u16string& Text);
  // Offers text without making it: Source gives it when another program
  // first asks, and that answer, converted once, serves every later request
  // until the next offer. A selection of megabytes then costs nothing until
  // it is pasted. Source must give whole characters (no unpaired surrogate);
  // it is called on the main loop and must stay callable while offered.
  void OfferText(std::function<std::u16string()> Source);
  // Puts the bitmap on the clipboard as an image (GTK offers it in every
  // image format it can write); raises EClipboardException without a display.
  void SetAsBitmap(TBitmap* Bitmap);
  // Whether the clipboard offers a picture in any image format.
  bool HasPicture();
  // Bitmap becomes the clipboard's picture as a 32-bit device-independent
  // bitmap (premultiplied alpha); false, leaving Bitmap as it was, when the
  // clipboard holds no picture.
  bool GetAsBitmap(TBitmap* Bitmap);
  // Puts an SVG document on the clipboard as "image/svg+xml"; raises
  // EClipboardException without a display or for empty data.
  void SetAsSvg(const std::string& Data);
  // The clipboard's SVG document; empty when it holds none.
  std::string GetAsSvg();
  // Empties the clipboard when this program owns it.
  void Clear();

 private:
  bool FPrimary;
};

// The program's one clipboard object.
TClipboard* Clipboard();
// The program's one object over the PRIMARY selection.
TClipboard* PrimarySelection();
// Hands what the program copied to the desktop's clipboard manager (one
// that owns CLIPBOARD_MANAGER), so that a copy can be pasted after the
// program ends, as a GTK program's can; does nothing without a manager.
void StoreClipboard();
// Whether a middle click pastes the primary selection: the desktop's GTK
// setting (gtk-enable-primary-paste, on unless the user turned it off).
bool MiddleClickPastes();
