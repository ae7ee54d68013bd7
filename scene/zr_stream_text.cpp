/*
 * Converts object streams between the binary form and the text form, in both directions. Binary to
 * text walks the records through a TReader and collects the text in a buffer that is passed on in
 * blocks; names the parser could not read back are refused. Text to binary loads the whole input,
 * and a scanner with one token of lookahead feeds a recursive descent parser, which writes each
 * value through a TWriter as soon as it is recognised. On request the parser also notes the binary
 * offset and source line of each record and property, which StreamLineAt searches later.
 */
#include "scene/zr_stream_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"

namespace {

// Whether A is the keyword K, ignoring ASCII case.
bool IsKeywordText(const std::string& A, const char* K) { return AsciiSameText(A, K); }

// Identifiers of the text form: ASCII letters, "_" and every byte of a UTF-8
// sequence start one; digits and "." may follow. Names such as "Rööt" are
// therefore written and read as raw UTF-8.
bool IsIdentStart(char c) {
  // The cast is needed because char may be signed; a byte such as 0xC3 would then be negative and
  // fail the comparison.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || uint8_t(c) >= 0x80;
}
// The dot makes a path such as Font.Color a single token.
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }

// Words that open or close a record in the text form: a property of that name
// would not read back as a property.
bool IsRecordKeyword(const std::string& S) {
  return IsKeywordText(S, "end") || IsKeywordText(S, "object") || IsKeywordText(S, "inherited") ||
         IsKeywordText(S, "inline");
}

// ================================================================ binary to text

class TBinToText {
 public:
  TBinToText(TStream* Input, TStream* Output) : FReader(Input), FOutput(Output) {}

  void Run() {
    FReader.ReadSignature();
    ConvertObject(0);
    NewLine(0);
    // NewLine flushes only when the buffer has grown large, so the rest of the text has to be
    // written here; no destructor does it.
    Flush();
  }

 private:
  void Put(const std::string& S) { FText += S; }
  void NewLine(int Indent) {
    FText += "\r\n";
    FText.append(size_t(Indent), ' ');
    if (FText.size() > 8192) Flush();
  }
  // The text converter reads back only identifiers: a name, class, property
  // or identifier value it could not read is refused here, so that the text
  // written always converts back.
  std::string Ident(const std::string& S, const char* What) {
    if (!IsTextFormIdent(S))
      throw EObjectStreamError(std::string("Invalid stream format: ") + What + " '" + S +
                               "' cannot be written as text");
    return S;
  }
  // InItem: a property of a collection item, which only "end" closes.
  std::string PropName(const std::string& S, bool InItem = false) {
    if (InItem ? IsKeywordText(S, "end") : IsRecordKeyword(S))
      throw EObjectStreamError("Invalid stream format: property '" + S +
                               "' cannot be written as text");
    return Ident(S, "property");
  }

  void Flush() {
    if (FText.empty()) return;
    FOutput->WriteBuffer(FText.data(), int32_t(FText.size()));
    FText.clear();
  }

  void ConvertObject(int Indent) {
    FReader.EnterNesting();
    int flags, position;
    FReader.ReadPrefix(flags, position);
    const std::string cls = FReader.ReadStr();
    const std::string name = FReader.ReadStr();
    Put((flags & 1) ? "inherited " : (flags & 4) ? "inline " : "object ");
    Ident(cls, "class name");
    if (cls.size() >= 0xF0)  // its length byte would read as a prefix
      throw EObjectStreamError("Invalid stream format: class name too long for the text form");
    // A component without a name is written as its class alone. The parser takes a single
    // identifier without a colon as the class, so this reads back the same.
    Put(name.empty() ? cls : Ident(name, "name") + ": " + cls);
    if (flags & 2) Put(" [" + std::to_string(position) + "]");
    // Two lists follow the names, first the properties and then the child records, each ended by a
    // null tag. EndOfList only looks at that tag; the ReadValue after each loop consumes it.
    while (!FReader.EndOfList()) {
      NewLine(Indent + 2);
      Put(PropName(FReader.ReadStr()) + " = ");
      ConvertValue(Indent + 2);
    }
    FReader.ReadValue();
    while (!FReader.EndOfList()) {
      NewLine(Indent + 2);
      ConvertObject(Indent + 2);
    }
    FReader.ReadValue();
    NewLine(Indent);
    Put("end");
    FReader.LeaveNesting();
  }

  // Writes plain ASCII in quotes and every other UTF-16 unit, the quote character included, as a
  // #code: it's becomes 'it'#39's'. Text over 64 units is cut into lines of 64 joined by "+", so
  // 130 units give lines of 64, 64 and 2. A cut between the halves of a surrogate pair does no
  // harm, as each half is a #code of its own.
  void ConvertString(const std::u16string& S, int Indent) {
    if (S.empty()) return Put("''");
    const bool long_ = S.size() > 64;
    for (size_t start = 0; start < S.size(); start += 64) {
      if (long_) {
        if (start) Put(" +");
        NewLine(Indent + 2);
      }
      bool quoted = false;
      for (size_t i = start; i < std::min(S.size(), start + 64); ++i) {
        const char16_t c = S[i];
        const bool plain = c >= 32 && c < 127 && c != u'\'';
        // A quote is written only where plain and coded units meet, so a run of plain characters
        // shares one pair of quotes.
        if (plain != quoted) {
          Put("'");
          quoted = plain;
        }
        if (plain)
          FText += char(c);
        else
          Put("#" + std::to_string(unsigned(c)));
      }
      if (quoted) Put("'");
    }
  }

  // InList: an element of a list, where the identifier Null would end it.
  void ConvertValue(int Indent, bool InList = false) {
    // The tag is only looked at here; each case then reads the value together with its tag.
    const TValueType tag = FReader.NextValue();
    switch (tag) {
      case TValueType::List:
        FReader.ReadValue();
        FReader.EnterNesting();
        Put("(");
        while (!FReader.EndOfList()) {
          NewLine(Indent + 2);
          ConvertValue(Indent + 2, true);
        }
        FReader.ReadValue();
        FReader.LeaveNesting();
        return Put(")");
      case TValueType::Int8:
      case TValueType::Int16:
      case TValueType::Int32:
      case TValueType::Int64:
        // The width is not kept in the text: WriteInteger picks the smallest tag on the way back,
        // so an Int32 holding 5 returns as an Int8.
        return Put(std::to_string(FReader.ReadInt64()));
      case TValueType::Extended:
      case TValueType::Double:
        // These two share the form without a suffix, so both come back through WriteFloat. The
        // three cases below add a letter that lets the parser restore their tag.
        return Put(StreamFloatText(FReader.ReadFloat()));
      case TValueType::Single:
        return Put(StreamFloatText(FReader.ReadFloat()) + "s");
      case TValueType::Currency:
        return Put(StreamFloatText(FReader.ReadFloat()) + "c");
      case TValueType::Date:
        return Put(StreamFloatText(FReader.ReadFloat()) + "d");
      case TValueType::String:
      case TValueType::LString:
      case TValueType::UTF8String:
      case TValueType::WString:
        return ConvertString(FReader.ReadWideString(), Indent);
      case TValueType::Ident: {
        const std::string ident = Ident(FReader.ReadIdent(), "identifier");
        if (InList && IsKeywordText(ident, "Null"))
          throw EObjectStreamError("Invalid stream format: Null in a list");
        return Put(ident);
      }
      case TValueType::False:
      case TValueType::True:
      case TValueType::Nil:
      case TValueType::Null:
        return Put(FReader.ReadIdent());
      // Members are short strings one after another, and an empty one ends the set.
      case TValueType::Set: {
        FReader.ReadValue();
        Put("[");
        bool first = true;
        for (std::string n = FReader.ReadStr(); !n.empty(); n = FReader.ReadStr()) {
          if (!first) Put(", ");
          Put(Ident(n, "set member"));
          first = false;
        }
        return Put("]");
      }
      case TValueType::Binary:
        return ConvertBinary(Indent);
      case TValueType::Collection:
        return ConvertCollection(Indent);
    }
  }

  void ConvertBinary(int Indent) {
    FReader.ReadValue();
    uint32_t n;
    FReader.ReadBytes(&n, 4);
    // The count comes from the stream, so it is checked against the remaining data before memory
    // of that size is allocated.
    FReader.Need(n);
    std::vector<uint8_t> bytes(n);
    FReader.ReadBytes(bytes.data(), n);
    static const char hex[] = "0123456789ABCDEF";
    Put("{");
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Each line holds 32 bytes, which is 64 digits. Empty data starts no line and gives "{}".
      if (i % 32 == 0) NewLine(Indent + 2);
      FText += hex[bytes[i] >> 4];
      FText += hex[bytes[i] & 15];
    }
    Put("}");
  }

  void ConvertCollection(int Indent) {
    FReader.ReadValue();
    FReader.EnterNesting();
    Put("<");
    while (!FReader.EndOfList()) {
      NewLine(Indent + 2);
      Put("item");
      const TValueType v = FReader.NextValue();
      // An integer ahead of the list tag is the item's optional number, written as "item [3]".
      if (v == TValueType::Int8 || v == TValueType::Int16 || v == TValueType::Int32)
        Put(" [" + std::to_string(FReader.ReadInt64()) + "]");
      if (FReader.ReadValue() != TValueType::List)
        throw EObjectStreamError("Invalid stream format: collection item");
      while (!FReader.EndOfList()) {
        NewLine(Indent + 4);
        Put(PropName(FReader.ReadStr(), true) + " = ");
        ConvertValue(Indent + 4);
      }
      FReader.ReadValue();
      NewLine(Indent + 2);
      Put("end");
    }
    FReader.ReadValue();
    FReader.LeaveNesting();
    Put(">");
  }

  TReader FReader;
  TStream* FOutput;
  std::string FText;
};

// ================================================================ text to binary

enum TToken { toEOF, toSymbol, toString, toInteger, toFloat, toChar };

// The Parse methods share one rule: on entry FToken is the first token of their construct, on
// return it is the first token after it. IntegerValue and FloatValue only convert the current
// token and leave the advance to the caller.
class TTextToBin {
 public:
  TTextToBin(TStream* Input, TStream* Output, std::vector<TStreamLine>* Lines)
      : FWriter(Output), FLines(Lines) {
    // Only the part from the stream's current position to its end is converted.
    const int64_t size = Input->GetSize() - Input->GetPosition();
    FText.resize(size_t(std::max<int64_t>(size, 0)));
    if (!FText.empty()) Input->ReadBuffer(FText.data(), int32_t(FText.size()));
    // A UTF-8 byte-order mark is skipped.
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FPos = 3;
    Next();
  }

  void Run() {
    FWriter.Write("TPF0", 4);
    ParseObject(0);
    if (FToken != toEOF) Error("Text after the last end");
    // A write error can be thrown to the caller from here, which the flush in the writer's
    // destructor normally could not do.
    FWriter.FlushBuffer();
  }

 private:
  // Notes where the record or entry about to be written comes from.
  void MarkLine() {
    // Called before the first byte of the record or entry is written, so the offset is where it
    // begins, the place the reader reports as ErrorPosition. Both count from the signature.
    // Offsets grow with every call, which keeps the list sorted for StreamLineAt.
    if (FLines) FLines->push_back({FWriter.Written(), FLine});
  }

  [[noreturn]] void Error(const std::string& Message) { ErrorOnLine(Message, FLine); }
  [[noreturn]] void ErrorOnLine(const std::string& Message, int Line) {
    throw EParserError(Message + " on line " + std::to_string(Line));
  }

  void SkipBlanks() {
    while (FPos < FText.size()) {
      const char c = FText[FPos];
      // Only a line feed counts, so a CR LF pair is one line.
      if (c == '\n') ++FLine;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
      ++FPos;
    }
  }

  // Once the text is used up, further calls keep giving toEOF, so loops in the parser have to test
  // for it or run into an error.
  void Next() {
    SkipBlanks();
    FTokenText.clear();
    FWide.clear();
    if (FPos >= FText.size()) {
      FToken = toEOF;
      return;
    }
    const char c = FText[FPos];
    if (IsIdentStart(c)) {
      while (FPos < FText.size() && IsIdentChar(FText[FPos])) FTokenText += FText[FPos++];
      FToken = toSymbol;
    } else if (c == '\'' || c == '#') {
      ReadStringToken();
      FToken = toString;
    } else if (c == '$') {
      ++FPos;
      while (FPos < FText.size() && IsAsciiHexDigit(FText[FPos])) FTokenText += FText[FPos++];
      if (FTokenText.empty()) Error("Invalid hexadecimal number");
      // The "$" stays in front so that IntegerValue can tell the base: $FF is 255, while 10 stays
      // ten.
      FTokenText = "$" + FTokenText;
      FToken = toInteger;
    } else if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
      // A sign without a digit behind it is a token of its own. ParseValue needs this for the "+"
      // between string pieces and for "-INF".
      if ((c == '-' || c == '+') && (FPos + 1 >= FText.size() || !IsAsciiDigit(FText[FPos + 1]))) {
        FToken = toChar;
        FTokenText = c;
        ++FPos;
        return;
      }
      ReadNumberToken();
    } else {
      FToken = toChar;
      FTokenText = c;
      ++FPos;
    }
  }

  // Collects generously and leaves the checking to the conversion: 1.2.3 becomes one float token,
  // and FloatValue refuses it because from_chars stops before the second dot.
  void ReadNumberToken() {
    FToken = toInteger;
    if (FText[FPos] == '-' || FText[FPos] == '+') FTokenText += FText[FPos++];
    while (FPos < FText.size()) {
      const char c = FText[FPos];
      if (IsAsciiDigit(c)) {
        FTokenText += c;
      } else if (c == '.' || c == 'e' || c == 'E') {
        FToken = toFloat;
        FTokenText += c;
        // A sign belongs to the number only directly after the e, so 1e-5 stays one token.
        if ((c == 'e' || c == 'E') && FPos + 1 < FText.size() &&
            (FText[FPos + 1] == '+' || FText[FPos + 1] == '-'))
          FTokenText += FText[++FPos];
      } else {
        break;
      }
      ++FPos;
    }
    FSuffix = 0;
    // The letter counts as a suffix only when no identifier character follows: in 5sec the number
    // ends at 5 and sec is the next token. A suffix makes even a whole number a float, so 5s is a
    // Single.
    if (FPos < FText.size() && std::strchr("sScCdD", FText[FPos]) &&
        !(FPos + 1 < FText.size() && IsIdentChar(FText[FPos + 1]))) {
      FSuffix = AsciiLower(FText[FPos++]);
      FToken = toFloat;
    }
  }

  // Quoted pieces and #codes, side by side ('ab'#13#10'cd').
  void ReadStringToken() {
    for (;;) {
      // The end of the text is fine between pieces; inside quotes it is an error.
      if (FPos >= FText.size()) return;
      const char c = FText[FPos];
      if (c == '\'') {
        ++FPos;
        std::string piece;
        for (;;) {
          if (FPos >= FText.size() || FText[FPos] == '\n') Error("Unterminated string");
          if (FText[FPos] == '\'') {
            // A doubled quote stands for one quote character: 'it''s' gives it's.
            if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
              piece += '\'';
              FPos += 2;
              continue;
            }
            ++FPos;
            break;
          }
          piece += FText[FPos++];
        }
        // Each quoted piece is converted from UTF-8 by itself, while codes are appended as UTF-16
        // units. Two codes side by side can therefore form a surrogate pair: #55357#56832 is the
        // single character U+1F600.
        FWide += UTF8ToUTF16(piece);
      } else if (c == '#') {
        ++FPos;
        std::string digits;
        if (FPos < FText.size() && FText[FPos] == '$') {
          ++FPos;
          while (FPos < FText.size() && IsAsciiHexDigit(FText[FPos])) digits += FText[FPos++];
          // Four hexadecimal digits cannot exceed $FFFF, so the length check also covers the
          // range.
          if (digits.empty() || digits.size() > 4) Error("Invalid character code");
          FWide += char16_t(std::stoul(digits, nullptr, 16));
          continue;
        }
        while (FPos < FText.size() && IsAsciiDigit(FText[FPos])) digits += FText[FPos++];
        // The length is tested first, which keeps std::stoul from throwing on a long run of
        // digits. Five digits can still be too large: 70000 is refused by the last test.
        if (digits.empty() || digits.size() > 5 || std::stoul(digits) > 0xFFFF)
          Error("Invalid character code");
        FWide += char16_t(std::stoul(digits));
      } else {
        return;
      }
    }
  }

  bool IsChar(char c) const { return FToken == toChar && FTokenText[0] == c; }
  void Expect(char c) {
    if (!IsChar(c)) Error(std::string("'") + c + "' expected");
    Next();
  }
  bool IsKeyword(const char* K) const { return FToken == toSymbol && IsKeywordText(FTokenText, K); }
  bool IsObjectKeyword() const {
    return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
  }
  std::string ExpectSymbol() {
    if (FToken != toSymbol) Error("Identifier expected");
    std::string s = FTokenText;
    Next();
    return s;
  }

  int64_t IntegerValue() {
    int64_t v = 0;
    const char* begin = FTokenText.data();
    const char* end = begin + FTokenText.size();
    bool negative = false;
    if (*begin == '+' || *begin == '-') negative = *begin++ == '-';
    std::from_chars_result r;
    if (*begin == '$') {
      uint64_t u = 0;
      // Read as unsigned, so that all 64 bits can be given: $FFFFFFFFFFFFFFFF yields -1.
      r = std::from_chars(begin + 1, end, u, 16);
      v = int64_t(u);
    } else {
      uint64_t u = 0;
      r = std::from_chars(begin, end, u);
      // A negative number may be larger by one, which admits -9223372036854775808. A number beyond
      // even 64 unsigned bits leaves u at 0, passes here and is caught by the check of r below.
      if (u > uint64_t(INT64_MAX) + (negative ? 1 : 0)) Error("Integer out of range");
      v = int64_t(u);
    }
    if (r.ec != std::errc() || r.ptr != end) Error("Invalid integer");
    // Negated as unsigned, because negating the smallest int64_t directly would overflow.
    return negative ? int64_t(0 - uint64_t(v)) : v;
  }

  long double FloatValue() {
    long double v = 0;
    const char* begin = FTokenText.data();
    const char* end = begin + FTokenText.size();
    // std::from_chars accepts a leading minus but no plus.
    if (begin < end && *begin == '+') ++begin;
    auto r = std::from_chars(begin, end, v);
    if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
      Error("Invalid floating point number");
    if (r.ec == std::errc::result_out_of_range) {
      // Sixteen digits of a value at the end of the range may round past it:
      // such text gives the nearest value there is.
      const bool negative = *begin == '-';
      // On a range error from_chars leaves v unchanged, so the end of the range is told from the
      // text. The search for the minus starts at the e, so the sign of the number itself does not
      // count: 1e-5000 gives 0, -1e5000 the lowest value.
      const bool tiny = FTokenText.find_first_of("eE") != std::string::npos &&
                        FTokenText.find("-", FTokenText.find_first_of("eE")) != std::string::npos;
      v = tiny ? 0.0L : std::numeric_limits<long double>::max();
      if (negative) v = -v;
    }
    return v;
  }

  void ParseObject(int Depth) {
    // Depth is also handed to the values, so lists and collections count on top of the objects
    // around them.
    if (Depth > MaxStreamNesting) Error("Objects nested too deep");
    MarkLine();
    int flags = 0;
    if (IsKeyword("inherited"))
      flags = 1;
    else if (IsKeyword("inline"))
      flags = 4;
    else if (!IsKeyword("object"))
      Error("'object' expected");
    Next();
    // ExpectSymbol moves on to the next token, which may stand on a later line; the line of the
    // class name is kept for the length error.
    int classLine = FLine;
    std::string name, cls = ExpectSymbol();
    // The first identifier is taken for the class until a colon shows that it was the name.
    if (IsChar(':')) {
      Next();
      name = cls;
      classLine = FLine;
      cls = ExpectSymbol();
    }
    // A record starting with a byte of the form $Fx holds a prefix: the
    // length byte of the class name must stay below it.
    if (cls.size() >= 0xF0) ErrorOnLine("Class name too long", classLine);
    int64_t position = -1;
    if (IsChar('[')) {
      Next();
      if (FToken != toInteger) Error("Integer expected");
      position = IntegerValue();
      Next();
      Expect(']');
      flags |= 2;
    }
    // The prefix is left out when there is nothing to say. "inherited" with [3] gives flags 1 + 2
    // = 3, so the byte 0xF3 is written, followed by the integer 3 that bit 2 announces.
    if (flags) {
      FWriter.WriteByte(uint8_t(0xF0 | flags));
      if (flags & 2) FWriter.WriteInteger(position);
    }
    FWriter.WriteStr(cls);
    FWriter.WriteStr(name);
    while (FToken == toSymbol && !IsKeyword("end") && !IsObjectKeyword()) ParseProperty(Depth);
    // Written even when there are no properties, as the reader expects both lists of a record.
    FWriter.WriteListEnd();
    while (IsObjectKeyword()) ParseObject(Depth + 1);
    // A property placed after a child object also ends here: the binary form holds all properties
    // of a record ahead of its children.
    if (!IsKeyword("end")) Error("'end' expected");
    Next();
    FWriter.WriteListEnd();
  }

  void ParseProperty(int Depth) {
    MarkLine();
    FWriter.WriteStr(ExpectSymbol());
    Expect('=');
    ParseValue(Depth);
  }

  void ParseValue(int Depth) {
    if (Depth > MaxStreamNesting) Error("Values nested too deep");
    switch (FToken) {
      case toInteger:
        FWriter.WriteInteger(IntegerValue());
        return Next();
      case toFloat: {
        const long double v = FloatValue();
        // The suffix picks the tag. Currency is stored in ten-thousandths and rounded to the
        // nearest: 1.5c is written as 15000.
        if (FSuffix == 's')
          FWriter.WriteSingle(float(v));
        else if (FSuffix == 'c')
          FWriter.WriteCurrency(int64_t(std::llround(v * 10000)));
        else if (FSuffix == 'd')
          FWriter.WriteDate(double(v));
        else
          FWriter.WriteFloat(v);
        return Next();
      }
      case toString: {
        // Copied first, because Next clears FWide. Pieces joined by "+" are gathered and written
        // as one value, which undoes the line splitting of ConvertString.
        std::u16string text = FWide;
        Next();
        while (IsChar('+')) {
          Next();
          if (FToken != toString) Error("String expected");
          text += FWide;
          Next();
        }
        return FWriter.WriteWideString(text);
      }
      // The two float words are compared with exact case, so Inf or nan is written as an
      // identifier.
      case toSymbol:
        // The float text of the writer for values without digits.
        if (FTokenText == "NAN" || FTokenText == "INF")
          FWriter.WriteFloat(FTokenText == "NAN" ? NAN : INFINITY);
        else
          FWriter.WriteIdent(FTokenText);
        return Next();
      // Values that start with a punctuation character are told apart after the switch.
      case toChar:
        break;
      case toEOF:
        Error("Value expected");
    }
    if (IsChar('[')) return ParseSet();
    if (IsChar('-')) {
      Next();
      if (FToken != toSymbol || FTokenText != "INF") Error("Invalid property value");
      FWriter.WriteFloat(-INFINITY);
      return Next();
    }
    if (IsChar('(')) {
      Next();
      FWriter.WriteListBegin();
      while (!IsChar(')')) {
        if (FToken == toEOF) Error("')' expected");
        // The binary form ends a list at its first null tag.
        if (IsKeyword("Null")) Error("Null cannot be an element of a list");
        // The deeper level is what bounds the recursion: each list inside a list adds one until
        // the check at the top stops it.
        ParseValue(Depth + 1);
      }
      Next();
      return FWriter.WriteListEnd();
    }
    if (IsChar('{')) return ParseBinary();
    if (IsChar('<')) return ParseCollection(Depth);
    Error("Invalid property value");
  }

  void ParseSet() {
    Next();
    FWriter.WriteValue(TValueType::Set);
    while (!IsChar(']')) {
      FWriter.WriteStr(ExpectSymbol());
      if (IsChar(',')) {
        Next();
        // A comma has to be followed by a member, so "[a, ]" is refused while "[]" is a valid
        // empty set.
        if (IsChar(']')) Error("Identifier expected");
      } else if (!IsChar(']')) {
        Error("']' expected");
      }
    }
    Next();
    // The zero byte is a short string of length 0, which marks the end of the set.
    FWriter.WriteByte(0);
  }

  void ParseBinary() {
    // Raw hexadecimal up to the closing brace, blanks and line ends allowed.
    std::vector<uint8_t> bytes;
    // Holds the first digit of a pair until the second arrives, or -1 when none is waiting. For 4F
    // it is 4, and 4 * 16 + 15 stores 79. Blanks may stand between the two digits.
    int half = -1;
    for (;;) {
      // FPos is directly behind the brace, since no token was read past it, so the digits are
      // taken from the text itself. The scanner would split 12AB into the number 12 and the name
      // AB.
      if (FPos >= FText.size()) Error("'}' expected");
      const char c = FText[FPos++];
      if (c == '}') break;
      if (c == '\n') ++FLine;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
      if (!IsAsciiHexDigit(c)) Error("Invalid binary data");
      const int v = IsAsciiDigit(c) ? c - '0' : (AsciiLower(c) - 'a' + 10);
      if (half < 0) {
        half = v;
      } else {
        bytes.push_back(uint8_t(half * 16 + v));
        half = -1;
      }
    }
    // An odd number of digits leaves half a byte over.
    if (half >= 0) Error("Invalid binary data");
    FWriter.WriteBinary(bytes.data(), bytes.size());
    Next();
  }

  void ParseCollection(int Depth) {
    Next();
    FWriter.WriteValue(TValueType::Collection);
    while (!IsChar('>')) {
      if (!IsKeyword("item")) Error("'item' expected");
      Next();
      if (IsChar('[')) {
        Next();
        if (FToken != toInteger) Error("Integer expected");
        FWriter.WriteInteger(IntegerValue());
        Next();
        Expect(']');
      }
      FWriter.WriteListBegin();
      // Only "end" closes an item, so a property called object is accepted here, unlike in
      // ParseObject. PropName makes the same distinction when writing.
      while (!IsKeyword("end")) {
        if (FToken != toSymbol) Error("'end' expected");
        ParseProperty(Depth + 1);
      }
      Next();
      FWriter.WriteListEnd();
    }
    Next();
    FWriter.WriteListEnd();
  }

  TWriter FWriter;
  std::vector<TStreamLine>* FLines;
  std::string FText;
  size_t FPos = 0;
  // Line of the current token. No token reaches across a line end, so it is enough to count in
  // SkipBlanks and ParseBinary.
  int FLine = 1;
  TToken FToken = toEOF;
  // Holds a symbol, a number with its sign or "$", or a single character, depending on FToken. The
  // value of a string token is in FWide instead.
  std::string FTokenText;
  std::u16string FWide;
  // One of s, c and d, or 0 for none. It belongs to the last number read, so it has a meaning only
  // while FToken is toFloat.
  char FSuffix = 0;
};

}  // namespace

// Rounds once, to 16 significant digits in exponent form, and then places the decimal point among
// those digits by hand. For 0.05 the digits are 5 and fifteen zeros with exponent -2, which gives
// 0.050000000000000000. The fixed form has 18 decimals.
std::string StreamFloatText(long double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  char buf[64];
  // 16 significant digits; std::to_chars keeps "." whatever the locale.
  *std::to_chars(buf, buf + sizeof buf - 1, Value, std::chars_format::scientific, 15).ptr = 0;
  // buf: [-]d.ddddddddddddddde[+-]xx
  const std::string exponentForm = buf;
  std::string s = buf;
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);  // 16 digits
  // From here on the fixed form would need more digits before the point than the 16 that are
  // known.
  if (exponent >= 16) return exponentForm;
  // 19 + exponent is the number of significant digits that fit into 18 decimals. With exponent -3
  // all 16 fit; with -4 only 15 do, so 0.0005 is written as 5.000000000000000e-04.
  if (exponent < -1 && 19 + exponent < 16) {
    // Fewer significant digits fit into 18 decimals: the exponent form keeps
    // them, so a small increment does not read back as another value or as
    // 0. Only values below the normal extended range, which no double
    // reaches and whose text would not read back, are rounded there.
    if (std::fabs(Value) >= std::numeric_limits<long double>::min()) return exponentForm;
    *std::to_chars(buf, buf + sizeof buf - 1, Value, std::chars_format::fixed, 18).ptr = 0;
    std::string r = buf;
    // A value this small shows only zeros, so the minus is dropped.
    return r == "-0.000000000000000000" ? r.substr(1) : r;
  }
  std::string out;
  if (exponent >= 0) {
    out = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
  } else {
    out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  const size_t point = out.find('.');
  const size_t decimals = out.size() - point - 1;
  // There are never more than 18 decimals at this point, because smaller exponents have returned
  // above; padding is enough.
  if (decimals < 18) out.append(18 - decimals, '0');
  // A negative zero is written without its sign.
  if (negative && out.find_first_not_of("0.") != std::string::npos) out = "-" + out;
  return out;
}

void ObjectBinaryToText(TStream* Input, TStream* Output) {
  TBinToText converter(Input, Output);
  converter.Run();
}

void ObjectTextToBinary(TStream* Input, TStream* Output) {
  ObjectTextToBinary(Input, Output, nullptr);
}

// Lines may be null when no line numbers are wanted. Entries are appended without clearing, so the
// list should be empty at the start to stay sorted by offset.
void ObjectTextToBinary(TStream* Input, TStream* Output, std::vector<TStreamLine>* Lines) {
  TTextToBin converter(Input, Output, Lines);
  converter.Run();
}

int StreamLineAt(const std::vector<TStreamLine>& Lines, size_t Offset) {
  auto it = std::upper_bound(Lines.begin(), Lines.end(), Offset,
                             [](size_t O, const TStreamLine& L) { return O < L.Offset; });
  return it == Lines.begin() ? 1 : std::prev(it)->Line;
}

// Accepts exactly what the scanner reads as one symbol, since both use the same character tests.
// Keywords pass too; PropName checks those separately.
bool IsTextFormIdent(const std::string& S) {
  if (S.empty() || !IsIdentStart(S[0])) return false;
  for (char c : S)
    if (!IsIdentChar(c)) return false;
  return true;
}
