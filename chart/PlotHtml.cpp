/*
 * Lays out text with a small set of HTML tags on a canvas, either drawing it or only measuring it.
 * A run cuts the text into tags and pieces of text: tags change the canvas font, the position or
 * the line state, and text is placed at the current position and can enlarge the extent. Measuring
 * takes the same path with drawing switched off. A font is saved by writing it as a FONT tag on a
 * shared stack and restored by applying that tag, so the writer and the tag parser must agree.
 */
#include "chart/PlotHtml.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "chart/ColorIdents.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotRoutines.h"
#include "chart/PlotTextLines.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TrimText.h"
#include "platform/rtl/UserNumbers.h"

// Style tags in upper case, the newest last, for the empty closing tag to undo. Both stacks
// outlive a run, so a tag opened in one text can be closed in a later one.
std::vector<std::string> HtmlTagStack;
std::vector<std::string> HtmlFontStack;
// Makes a graphic for an upper-case file extension; PlaceImage takes ownership of the result and
// accepts null.
TGraphic* (*GraphicFileExtension)(const std::string& Extension) = nullptr;
// Zero means the download succeeded.
int (*GraphicDownload)(const std::string& Address, TStream* Stream) = nullptr;

namespace {

bool StartsWith(const std::string& S, const std::string& Prefix) {
  return S.compare(0, Prefix.size(), Prefix) == 0;
}

void ReplaceAll(std::string& S, const std::string& From, const std::string& To) {
  // The search goes on behind the inserted text, so a replacement is not itself replaced. From
  // must not be empty.
  for (size_t p = S.find(From); p != std::string::npos; p = S.find(From, p + To.size()))
    S.replace(p, From.size(), To);
}

// One surrounding pair of quotes (double or single) off.
std::string Unquoted(std::string S) {
  // Each end is tested by itself, so an unmatched quote goes too, and a lone quote gives an empty
  // string.
  if (!S.empty() && (S.front() == '"' || S.front() == '\'')) S.erase(0, 1);
  if (!S.empty() && (S.back() == '"' || S.back() == '\'')) S.pop_back();
  return S;
}

struct TAttribute {
  std::string Name, Value;
};

// Name=value pairs: each value runs to the last blank before the next "=".
std::vector<TAttribute> Attributes(const std::string& S) {
  std::vector<size_t> equals;
  for (size_t i = 0; i < S.size(); i++)
    if (S[i] == '=') equals.push_back(i);
  std::vector<TAttribute> result;
  size_t nameStart = 0;
  // For "size=12 name=Courier New color=255" the signs stand at 4, 12 and 30. The last blank
  // before 30 is at 24, so the second value is "Courier New" with its inner blank kept, and the
  // next name starts there.
  for (size_t k = 0; k < equals.size(); k++) {
    size_t valueStart = equals[k] + 1, valueEnd = S.size();
    if (k + 1 < equals.size()) {
      size_t blank = S.rfind(' ', equals[k + 1]);
      valueEnd = blank != std::string::npos && blank >= valueStart ? blank : equals[k + 1];
    }
    result.push_back({AsciiUpperCase(TrimBlanks(S.substr(nameStart, equals[k] - nameStart))),
                      TrimBlanks(S.substr(valueStart, valueEnd - valueStart))});
    nameStart = valueEnd;
  }
  return result;
}

// A font size the canvas can draw (PlotMaxFontSize either way at most).
float DrawableSize(double Size) {
  // This also brings the infinities that ToFloat accepts down to a finite size before narrowing to
  // float.
  return float(std::clamp(Size, -double(PlotMaxFontSize), double(PlotMaxFontSize)));
}

// A number with the locale's decimal separator, or with "." in any locale
// (texts written under another locale keep their sizes), or an infinity
// ("inf", "+INF", "-Infinity"); anything else, "nan" included, raises
// EConvertError.
double ToFloat(const std::string& S) {
  double v = 0;
  if (TryUserStrToFloat(S, v)) return v;
  const bool negative = !S.empty() && S[0] == '-';
  const std::string word =
      AsciiUpperCase(S.substr(!S.empty() && (S[0] == '-' || S[0] == '+') ? 1 : 0));
  if (word == "INF" || word == "INFINITY")
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  throw EConvertError("'" + S + "' is not a valid floating point value");
}

bool ToInteger(const std::string& S, int& Value) {
  try {
    size_t used = 0;
    Value = std::stoi(S, &used);
    // The whole text must be used, so "12px" fails, though Value then already holds 12. Empty and
    // overflowing texts make stoi throw and fail as well.
    return used == S.size() && !S.empty();
  } catch (const std::exception&) {
    return false;
  }
}

// Writes styles in the form Weight reads back: bold and italic give "BOLD, ITALIC", and an empty
// set gives "NORMAL".
std::string StyleWords(TFontStyles S) {
  std::string words;
  auto add = [&](TFontStyle Style, const char* Word) {
    if (!(S & FontStyleBit(Style))) return;
    if (!words.empty()) words += ", ";
    words += Word;
  };
  add(fsBold, "BOLD");
  add(fsItalic, "ITALIC");
  add(fsUnderline, "UNDERLINE");
  add(fsStrikeOut, "STRIKE");
  return words.empty() ? "NORMAL" : words;
}

}  // namespace

// Tries the fixed names first, then "#RRGGBB", colour identifiers and whole numbers; text that
// fits none gives black. The number form is needed for saved fonts, whose colour PushFont writes
// in decimal.
TColor HtmlColorFromText(const std::string& Value) {
  std::string s = TrimBlanks(AsciiUpperCase(Value));
  if (!s.empty() && s.front() == '"') s.erase(0, 1);
  if (!s.empty() && s.back() == '"') s.pop_back();
  static const std::pair<const char*, TColor> names[] = {
      {"BLACK", 0x000000}, {"RED", 0x0000FF},   {"BLUE", 0xFF0000}, {"YELLOW", 0x00FFFF},
      {"WHITE", 0xFFFFFF}, {"GREEN", 0x008000}, {"LIME", 0x00FF00}};
  for (const auto& [name, color] : names)
    if (s == name) return color;
  if (StartsWith(s, "#")) {
    // A value shorter than "#RRGGBB" has no three pairs to read.
    if (s.size() < 7) throw EConvertError("'" + Value + "' is not a valid colour value");
    auto pair = [&](size_t At) {
      std::string hex = s.substr(At, 2);
      // Both characters are checked because stoi would accept a sign or stop quietly after one
      // good digit.
      if (!IsAsciiHexDigit(hex[0]) || !IsAsciiHexDigit(hex[1]))
        throw EConvertError("'" + hex + "' is not a valid integer value");
      return int(std::stoi(hex, nullptr, 16));
    };
    // Red goes into the lowest byte: "#FF8000" gives 255, 128 and 0, which makes 0x0080FF.
    return TColor(pair(1) | (pair(3) << 8) | (pair(5) << 16));
  }
  if (TColor color; ColorOfIdent(s, color)) return color;
  int number = 0;
  if (ToInteger(s, number)) return number;
  return clBlack;
}

namespace {

// The layout of one run over a text.
class THtmlRun {
 public:
  THtmlRun(TPlotCanvas* ACanvas, int AX, int AY, bool ADraw)
      : Canvas(ACanvas), Drawing(ADraw), X(AX), LineStartX(AX), Y(AY) {
    // The first line starts with the height of the font in force, so smaller text at its start is
    // already lowered to fit.
    LineHeight = Canvas->GetFontHeight();
  }

  TSize Run(std::string Text) {
    for (std::string token = NextToken(Text); !token.empty(); token = NextToken(Text))
      ApplyToken(token);
    return Extent;
  }

 private:
  // Takes the next token off the front of S: a tag with its brackets, or the text up to the next
  // "<". An empty token ends the run. Without a closing ">" the rest comes back as text, less its
  // "<".
  static std::string NextToken(std::string& S) {
    size_t p = S.find('<');
    std::string token;
    if (p == std::string::npos) {
      token.swap(S);
    } else if (p == 0) {
      S.erase(0, 1);
      size_t close = S.find('>');
      if (close != std::string::npos) {
        token = "<" + S.substr(0, close + 1);
        S.erase(0, close + 1);
      } else {
        token.swap(S);
      }
    } else {
      token = S.substr(0, p);
      S.erase(0, p);
    }
    return token;
  }

  TPlotFont* Font() { return Canvas->GetFont(); }
  int FontHeight() { return Canvas->GetFontHeight(); }
  void AddStyle(TFontStyle S) { Font()->SetStyle(Font()->GetStyle() | FontStyleBit(S)); }
  void RemoveStyle(TFontStyle S) {
    Font()->SetStyle(TFontStyles(Font()->GetStyle() & ~FontStyleBit(S)));
  }

  // Must be called before the font changes, as the closing tag brings back exactly what was
  // written here. The name may hold blanks, which Attributes keeps.
  void PushFont() {
    TPlotFont* f = Font();
    HtmlFontStack.push_back("<FONT size=" + std::to_string(f->GetSize()) + " name=" + f->GetName() +
                            " color=" + std::to_string(f->GetColor()) +
                            " weight=" + StyleWords(f->GetStyle()) + ">");
    SavedFont = true;
  }

  void PopFont() {
    // A closing tag with no saved font leaves the font as it is.
    if (HtmlFontStack.empty()) return;
    std::string tag = HtmlFontStack.back();
    HtmlFontStack.pop_back();
    ApplyFontTag(tag);
  }

  void ApplyFontTag(const std::string& Tag) {
    // Six characters of opening and one closing bracket are cut off: a 13-character tag with
    // SIZE=9 leaves the 6 characters from position 6.
    if (Tag.size() < 7) return;
    for (const TAttribute& a : Attributes(Tag.substr(6, Tag.size() - 7))) {
      if (a.Name == "NAME" || a.Name == "FAMILY") {
        Font()->SetName(Unquoted(a.Value));
      } else if (a.Name == "SIZE") {
        std::string v = Unquoted(a.Value);
        double size = ToFloat(v);
        // A sign makes the size relative: at size 10, "+2" gives 12, while "2" sets the size to 2.
        if (!v.empty() && (v[0] == '+' || v[0] == '-'))
          Font()->SetSizeFloat(DrawableSize(Font()->GetSizeFloat() + size));
        else
          Font()->SetSizeFloat(DrawableSize(size));
      } else if (a.Name == "COLOR") {
        Font()->SetColor(HtmlColorFromText(a.Value));
      } else if (a.Name == "WEIGHT") {
        Font()->SetStyle(Weight(a.Value));
      } else {
        throw Exception("Unknown field in FONT: " + a.Name);
      }
    }
  }

  static TFontStyles Weight(const std::string& Value) {
    TFontStyles styles = 0;
    std::string rest = AsciiUpperCase(Value);
    size_t start = 0;
    // The end position is allowed too, so an empty value or a trailing comma yields an empty word,
    // which raises the exception below.
    while (start <= rest.size()) {
      size_t comma = rest.find(',', start);
      std::string word = TrimBlanks(
          rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (word == "BOLD")
        styles |= FontStyleBit(fsBold);
      else if (word == "ITALIC")
        styles |= FontStyleBit(fsItalic);
      else if (word == "UNDERLINE")
        styles |= FontStyleBit(fsUnderline);
      else if (word == "STRIKE")
        styles |= FontStyleBit(fsStrikeOut);
      else if (word != "NORMAL")
        throw Exception("Unknown field in FONT WEIGHT=" + Value);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return styles;
  }

  void NewLine() {
    X = LineStartX;
    // Zero marks a line without text, so the next piece sets the height. Moving Y down is left to
    // the caller.
    LineHeight = 0;
  }

  // The tags of the table; false for a token that is text.
  bool ApplyTag(const std::string& Token) {
    // Tags are compared in upper case, but Token is kept as written because an image address may
    // depend on its case.
    const std::string t = AsciiUpperCase(Token);
    if (t == "<BR>" || t == "<P>") {
      NewLine();
      int h = FontHeight();
      Y += h;
      Extent.cy += h + 2;
    } else if (t == "<BIG>") {
      PushFont();
      Font()->SetSize(Font()->GetSize() + 2);
      Y -= 4;
    } else if (t == "<SMALL>") {
      PushFont();
      Font()->SetSize(Font()->GetSize() - 2);
      Y -= 1;
    } else if (t == "</BIG>") {
      PopFont();
      Y += 2;
    } else if (t == "</SMALL>") {
      PopFont();
      Y -= 2;
    } else if (t == "</SUB>") {
      PopFont();
      Y -= FontHeight();
    } else if (t == "<SUB>") {
      PushFont();
      Font()->SetSize(Font()->GetSize() / 2);
      Y += FontHeight();
    } else if (t == "</SUPER>" || t == "</SUP>") {
      PopFont();
      Y += FontHeight() / 2;
    } else if (t == "<SUPER>" || t == "<SUP>") {
      PushFont();
      Font()->SetSize(Font()->GetSize() / 2);
      Y -= FontHeight() / 2;
    } else if (t.size() == 4 && StartsWith(t, "<H") && t[2] >= '1' && t[2] <= '6' && t[3] == '>') {
      static const int sizes[] = {48, 36, 24, 18, 12, 8};
      PushFont();
      // The digit picks the size: "3" gives index 2, which is 24.
      Font()->SetSize(sizes[t[2] - '1']);
    } else if (t == "<PRE>") {
      PushFont();
      ApplyFontTag("<FONT NAME=\"COURIER NEW\">");
    } else if (t == "<CENTER>") {
      Centring = true;
    } else if (t == "<B>" || t == "<BOLD>" || t == "<STRONG>") {
      AddStyle(fsBold);
      // The tag is remembered so that the empty closing tag can find it.
      HtmlTagStack.push_back(t);
    } else if (t == "<I>" || t == "<U>" || t == "<STRIKE>") {
      AddStyle(t == "<I>" ? fsItalic : t == "<U>" ? fsUnderline : fsStrikeOut);
      HtmlTagStack.push_back(t);
    } else if (StartsWith(t, "<IMG ")) {
      PlaceImage(Token);
    } else if (t == "</B>" || t == "</BOLD>" || t == "</STRONG>") {
      RemoveStyle(fsBold);
    } else if (t == "</I>" || t == "</U>" || t == "</STRIKE>") {
      RemoveStyle(t == "</I>" ? fsItalic : t == "</U>" ? fsUnderline : fsStrikeOut);
    } else if ((t.size() == 5 && StartsWith(t, "</H") && t[3] >= '1' && t[3] <= '6' &&
                t[4] == '>') ||
               StartsWith(t, "</FONT") || t == "</PRE>") {
      PopFont();
    } else if (t == "</CENTER>") {
      Centring = false;
    } else if (StartsWith(t, "<FONT ")) {
      PushFont();
      ApplyFontTag(t);
    } else if (t == "</>") {
      CloseLast();
    } else if (t == "<HR>") {
      Rule();
    } else {
      // An unknown tag is not dropped: the caller places it as ordinary text.
      return false;
    }
    return true;
  }

  // Closes whatever the latest tag opened. If that tag saved a font, the font is restored;
  // otherwise the newest style tag is taken off the stack, loses its opening bracket and is run
  // again as a closing tag, so B is undone by the branch for a closing B.
  void CloseLast() {
    if (PreviousSavedFont) {
      PopFont();
      return;
    }
    std::string last;
    if (!HtmlTagStack.empty()) {
      last = HtmlTagStack.back();
      HtmlTagStack.pop_back();
    }
    if (!last.empty()) last.erase(0, 1);
    ApplyToken("</" + last);
  }

  void Rule() {
    // The rule starts at the left edge of the line and is 100 long, whatever the width of the
    // text. It takes up one font height and leaves Extent unchanged.
    X = LineStartX;
    TPlotPen* pen = Canvas->GetPen();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    pen->SetColor(clGray);
    pen->SetVisible(true);
    if (Drawing) Canvas->Line(X, Y, X + 100, Y);
    Y += FontHeight();
  }

  void ApplyToken(std::string Token) {
    // PushFont sets this flag again if the coming tag saves a font. Only tags copy it to
    // PreviousSavedFont; text returns earlier, so after BIG and a word the empty closing tag still
    // knows that a font is to be restored.
    SavedFont = false;
    // A line break at the front of a token moves down and back to the left edge before the rest is
    // handled.
    if (StartsWith(Token, "\r\n")) {
      Y += FontHeight();
      NewLine();
      Token.erase(0, 2);
      if (Token.empty()) return;
    }
    if (!ApplyTag(Token)) {
      PlaceText(Token);
      return;
    }
    PreviousSavedFont = SavedFont;
  }

  void PlaceText(std::string Text) {
    ReplaceAll(Text, "&lt;", "<");
    ReplaceAll(Text, "&gt;", ">");
    // The ampersand comes after the two brackets, so "&amp;lt;" ends as "&lt;" and not as "<".
    ReplaceAll(Text, "&amp;", "&");
    ReplaceAll(Text, "&quot;", "\"");
    bool lineEnd = Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0;
    // The break is cut off before measuring and drawing, and ends the line only once the text is
    // placed.
    if (lineEnd) Text.resize(Text.size() - 2);
    if (!Text.empty()) {
      TPointF size = Canvas->TextSize(Text);
      if (Centring) {
        const TRect& b = Canvas->GetBounds();
        // The piece is centred within the canvas bounds and X is overwritten: bounds from 0 to 400
        // and a width of 100 give 150.
        X = (b.Left + b.Right) / 2 - PlotRound(size.x) / 2;
      }
      if (LineHeight == 0)
        LineHeight = FontHeight();
      else if (LineHeight > size.y)
        Y += LineHeight - PlotRound(size.y) - 1;
      if (Drawing) Canvas->TextOut(X, Y, Text);
      X += PlotRound(size.x);
      // X is a position, not a width, so Extent.cx is a true width only for a run that starts at
      // 0, as measuring does.
      Extent.cx = std::max(Extent.cx, X);
      if (LineHeight < size.y) LineHeight = PlotRound(size.y) - 1;
      Extent.cy = std::max(Extent.cy, LineHeight);
    }
    if (lineEnd) NewLine();
  }

  void Placeholder(int Width, int Height) {
    if (!Drawing) return;
    TPlotPen* pen = Canvas->GetPen();
    pen->SetStyle(psSolid);
    pen->SetColor(clRed);
    pen->SetWidth(1);
    pen->SetVisible(true);
    TPlotBrush* brush = Canvas->GetBrush();
    brush->SetStyle(bsSolid);
    brush->SetColor(clWhite);
    // Zero stands for a size not given, so width 0 and height 25 draw a box of 40 by 25.
    int w = Width ? Width : 40, h = Height ? Height : 40;
    Canvas->Rectangle(X, Y, X + w, Y + h);
    Canvas->Line(X, Y, X + w - 1, Y + h - 1);
    Canvas->Line(X, Y + h - 1, X + w - 1, Y);
  }

  void PlaceImage(std::string Token) {
    Token.erase(0, std::min<size_t>(5, Token.size()));
    if (StartsWith(Token, "\r\n")) Token.erase(0, 2);
    if (!Token.empty() && Token.back() == '>') Token.pop_back();
    int width = 0, height = 0;
    std::string source;
    for (const TAttribute& a : Attributes(Token)) {
      // ToInteger may have stored the leading digits of a bad number, so a failure has to clear
      // the size again.
      if (a.Name == "WIDTH" && !ToInteger(Unquoted(a.Value), width)) width = 0;
      if (a.Name == "HEIGHT" && !ToInteger(Unquoted(a.Value), height)) height = 0;
      if (a.Name == "SRC") source = a.Value;
    }
    // An image without a source is skipped, with no placeholder either.
    if (source.empty()) return;
    source = TrimBlanks(source);
    if (!source.empty() && source.front() == '"') source.erase(0, 1);
    if (!source.empty() && source.back() == '"') source.pop_back();
    std::unique_ptr<TGraphic> graphic(
        GraphicFileExtension ? GraphicFileExtension(AsciiUpperCase(ExtractFileExt(source)))
                             : nullptr);
    TMemoryStream stream;
    bool loaded =
        graphic && GraphicDownload && GraphicDownload(source, &stream) == 0 && stream.GetSize() > 0;
    if (!loaded) {
      Placeholder(width, height);
      return;
    }
    try {
      // The download wrote through this same stream position, so it goes back to the start before
      // loading.
      stream.SetPosition(0);
      graphic->LoadFromStream(stream);
      // Only a missing size is taken from the graphic: width 50 on a picture of 100 by 80 gives 50
      // by 80, without keeping the proportions.
      if (width == 0) width = graphic->GetWidth();
      if (height == 0) height = graphic->GetHeight();
      if (Drawing) DrawImage(graphic.get(), width, height);
    } catch (const std::exception&) {
      Placeholder(width, height);
      return;
    }
    X += width;
    // Text after the image continues near its lower edge: a height of 60 moves Y down by 50.
    Y += height - 10;
    LineHeight = height;
    Extent.cx = std::max(Extent.cx, width);
    Extent.cy = std::max(Extent.cy, height);
  }

  void DrawImage(TGraphic* Graphic, int Width, int Height) {
    if (Graphic->GetWidth() == Width && Graphic->GetHeight() == Height) {
      Canvas->Draw(X, Y, Graphic);
      return;
    }
    if (X <= 0 || Y <= 0) return;
    // When centring, X is the middle of the image: X 200 and width 100 fill 150 to 250.
    TRect r = Centring ? TRect{X - Width / 2, Y, X + Width / 2, Y + Height}
                       : TRect{X, Y, X + Width, Y + Height};
    Canvas->StretchDraw(r, Graphic);
  }

  TPlotCanvas* Canvas;
  bool Drawing;
  int X, LineStartX, Y;
  int LineHeight = 0;
  bool Centring = false;
  // Whether the tag in hand saved a font, and below it the same for the tag before.
  bool SavedFont = false;
  bool PreviousSavedFont = false;
  TSize Extent;
};

}  // namespace

void HtmlTextOut(TPlotCanvas* ACanvas, int X, int Y, const std::string& Text) {
  unsigned align = ACanvas->GetTextAlign();
  if (align == gdi::TA_CENTER || align == gdi::TA_RIGHT) {
    // The canvas would align each piece by itself, so the whole text is measured first and then
    // drawn left-aligned from a computed start. With X at 300 and a width of 100, centred text
    // starts at 250 and right-aligned text at 200.
    TSize size = HtmlTextExtent(ACanvas, Text);
    ACanvas->SetTextAlign(0);
    int x = align == gdi::TA_CENTER ? X - size.cx / 2 : X - size.cx;
    struct Restore {
      TPlotCanvas* C;
      unsigned A;
      // The caller's alignment comes back even when a bad tag raises an exception during the run.
      ~Restore() { C->SetTextAlign(A); }
    } restore{ACanvas, align};
    THtmlRun(ACanvas, x, Y, true).Run(Text);
    return;
  }
  THtmlRun(ACanvas, X, Y, true).Run(Text);
}

TSize HtmlTextExtent(TPlotCanvas* ACanvas, const std::string& Text) {
  return THtmlRun(ACanvas, 0, 0, false).Run(Text);
}

int HtmlMultiLineTextHeight(TPlotCanvas* ACanvas, const std::string& Text, int& NumLines) {
  const std::vector<std::string> lines = PlotTextLines(Text);
  NumLines = int(lines.size());
  int height = 0;
  // Each line is measured as a run of its own, with position and line height starting afresh; only
  // the canvas font and the two stacks carry over.
  for (const std::string& line : lines) height += HtmlTextExtent(ACanvas, line).cy;
  return height;
}
