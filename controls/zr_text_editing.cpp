// Whole-character steps, word starts and the keys the text box and the memo
// share.

#include "controls/zr_text_editing.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;

}  // namespace

void TzrEditKeyTarget::CopyToClipboard() {
  // An empty selection leaves the clipboard's content as it was.
  const std::u16string text = SelectedText();
  if (text.empty()) return;
  Clipboard()->SetAsText(zrWholeCharacters(text));
}

// The copy comes first because clearing removes the text it reads. AcceptsEdits is not asked here,
// so whether the text may change is decided in the target's ClearSelection.
void TzrEditKeyTarget::CutToClipboard() {
  CopyToClipboard();
  ClearSelection();
}

void TzrEditKeyTarget::PasteFromClipboard() {
  if (!AcceptsPaste()) return;
  bool whole = true;
  std::u16string text = Clipboard()->GetAsText(PasteLimit(), whole);
  if (whole)
    TakePaste(std::move(text));
  else
    TakeLongPaste(text);
}

// The range test guards both reads: the gaps 0 and length have a unit on one side only.
bool zrInsidePair(const std::u16string& Text, int P) {
  return P > 0 && P < int(Text.size()) && IsHighSurrogate(Text[size_t(P - 1)]) &&
         IsLowSurrogate(Text[size_t(P)]);
}

int zrCharStart(const std::u16string& Text, int P) {
  P = std::clamp(P, 0, int(Text.size()));
  return zrInsidePair(Text, P) ? P - 1 : P;
}

int zrCharEnd(const std::u16string& Text, int P) {
  P = std::clamp(P, 0, int(Text.size()));
  return zrInsidePair(Text, P) ? P + 1 : P;
}

// Both ends are rounded. With a pair in units 1 and 2, P = 1 gives 2, which is inside the pair and
// becomes 3; P = 2 is first moved back to 1 and also ends at 3.
int zrNextCharPos(const std::u16string& Text, int P) {
  return zrCharEnd(Text, zrCharStart(Text, P) + 1);
}

int zrPriorCharPos(const std::u16string& Text, int P) {
  return zrCharStart(Text, zrCharEnd(Text, P) - 1);
}

std::u16string zrWholeCharacters(const std::u16string& Text) {
  std::u16string r = Text;
  for (size_t i = 0; i < r.size(); ++i) {
    // A valid pair is skipped whole, else its low half would be taken for an unpaired one.
    // Replacing is unit for unit, so the length stays the same.
    if (IsHighSurrogate(r[i]) && i + 1 < r.size() && IsLowSurrogate(r[i + 1])) {
      ++i;
      continue;
    }
    if (IsHighSurrogate(r[i]) || IsLowSurrogate(r[i])) r[i] = ReplacementCharacter;
  }
  return r;
}

int zrFirstGapWhere(const std::u16string& Text, int From, int To,
                    const std::function<bool(int Gap)>& Holds) {
  // The answer stays within From..To. For gaps 0 to 8 with Holds true from 3 on: 4 holds, so To =
  // 4; 2 fails, so From = 3; the middle is then 3 itself, which is tested and returned.
  while (From < To) {
    // Rounding back to a whole character can bring mid down to From; the last two branches then
    // test From itself, so the loop still advances.
    const int mid = zrCharStart(Text, From + (To - From) / 2);
    if (mid > From && Holds(mid)) {
      To = mid;
    } else if (mid > From) {
      From = zrNextCharPos(Text, mid);
    } else if (Holds(From)) {
      return From;
    } else {
      From = zrNextCharPos(Text, From);
    }
  }
  return To;
}

int zrNextWordStart(const std::u16string& Text, int P) {
  const int length = int(Text.size());
  P = std::clamp(P, 0, length);
  bool afterSpace = false, seenWord = false;
  // The last unit is never read here. From 0 in "ab  cd" the loop breaks at 4, the first letter
  // after the run of spaces.
  while (P + 2 <= length) {
    const bool space = Text[size_t(P)] == u' ';
    if (!space && afterSpace && seenWord) break;
    if (space) {
      afterSpace = true;
    } else {
      seenWord = true;
      afterSpace = false;
    }
    ++P;
  }
  // After a space P already stands on the last unit, as in "ab c", where 3 is the start of the
  // last word. Otherwise P steps past the last unit, and the min below holds it at the length when
  // it began there.
  if (!afterSpace) ++P;
  return std::min(P, length);
}

int zrPriorWordStart(const std::u16string& Text, int P) {
  P = std::clamp(P, 0, int(Text.size()));
  bool seenWord = false;
  // Spaces directly left of P are passed before the word is: in "ab  cd" 6 gives 4, and 4 gives 0.
  while (P > 0) {
    const bool space = Text[size_t(P - 1)] == u' ';
    if (space && seenWord) break;
    if (!space) seenWord = true;
    --P;
  }
  return P;
}

void zrEditKey(TzrEditKeyTarget& Target, uint16_t Key, TShiftState Shift) {
  const bool ctrl = Shift & ssCtrl;
  switch (Key) {
    case zrKeyBack:
    case zrKeyDelete:
      // This stands above the AcceptsEdits test, which would return before anything was copied.
      if (Target.HasSelection() && zrShiftAlone(Shift)) {
        Target.CutToClipboard();
        return;
      }
      if (!Target.AcceptsEdits()) return;
      if (Target.HasSelection()) {
        Target.ClearSelection();
        return;
      }
      Target.DeleteCharacter(Key == zrKeyDelete);
      Target.KeyDeleted();
      return;
    case zrKeyEnd:
      // Only the kind of move is passed on, so extending a selection with Shift is left to the
      // editor.
      Target.MoveCaret(ctrl ? cmTextEnd : cmLineEnd);
      return;
    case zrKeyHome:
      Target.MoveCaret(ctrl ? cmTextBegin : cmLineBegin);
      return;
    case zrKeyLeft:
      Target.MoveCaret(ctrl ? cmWordLeft : cmCharLeft);
      return;
    case zrKeyRight:
      Target.MoveCaret(ctrl ? cmWordRight : cmCharRight);
      return;
    case zrKeyInsert:
      if (zrCtrlAlone(Shift)) Target.CopyToClipboard();
      if (zrShiftAlone(Shift)) {
        Target.PasteFromClipboard();
        Target.KeyPasted();
      }
      return;
    default:
      return;
  }
}

void zrEditCtrlLetter(TzrEditKeyTarget& Target, char16_t& KeyChar, TShiftState Shift) {
  if (KeyChar == 0 || !zrCtrlAlone(Shift)) return;
  switch (KeyChar) {
    case u'a':
    case u'A':
      Target.SelectAll();
      break;
    case u'c':
    case u'C':
      Target.CopyToClipboard();
      break;
    case u'v':
    case u'V':
      Target.PasteFromClipboard();
      Target.KeyPasted();
      break;
    case u'x':
    case u'X':
      Target.CutToClipboard();
      break;
    // Breaking instead of returning still clears the letter below, so the caller does not see it
    // as unhandled.
    case u'z':
    case u'Z':
      break;  // undo is no key
    default:
      return;
  }
  KeyChar = 0;
}

void zrOfferPrimary(std::weak_ptr<bool> Alive, std::function<std::u16string()> Selected) {
  try {
    PrimarySelection()->OfferText(
        [Alive = std::move(Alive), Selected = std::move(Selected)]() -> std::u16string {
          // The token is tested before Selected runs, since the request can come after the control
          // is gone.
          if (Alive.expired()) return {};
          return zrWholeCharacters(Selected());
        });
  } catch (const EClipboardException&) {
    // No display, or another program kept the selection: the text stays
    // selected, and the clipboard keys still copy it.
  }
}

std::u16string zrMiddleClickText() {
  bool whole = true;
  return zrMiddleClickText(std::u16string::npos, whole);
}

std::u16string zrMiddleClickText(size_t MaxLength, bool& Whole) {
  // Set before the choice, because with middle-click paste off nothing is read and the empty
  // result counts as whole.
  Whole = true;
  return MiddleClickPastes() ? PrimarySelection()->GetAsText(MaxLength, Whole) : std::u16string();
}
