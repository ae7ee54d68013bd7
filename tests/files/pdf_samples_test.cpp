// Sample documents written to build/gallery/ and read back by qpdf and
// poppler: the file structure, the pages and the text that comes out.

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/PdfOutlines.h"
#include "tests/files/pdf_test_util.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/RunCommand.h"

namespace {

// Builds sample documents through the canvas and document calls, saves them to the gallery folder
// and lets command line tools judge the result. Save comes before any command in each test, as it
// creates the folder and the file the command reads. DrawEnglish serves both the text test and the
// picture test, so a change to its first page also changes what is compared with the reference
// picture. The tests look at a command's status before they search its output. Each test writes
// under its own file names.
void Save(TPdfDoc& ADoc, const std::string& APath) {
  std::filesystem::create_directories(GalleryFolder());
  // The stream is closed when the function returns, so the tools find a complete file.
  TFileStream file(APath, fmCreate);
  ADoc.SaveToStream(file);
}

// Two pages in English: every operator, text in rectangles, a frame and an image.
void DrawEnglish(TPdfDoc& ADoc) {
  ADoc.SetUseOutlines(true);
  ADoc.NewDoc();
  ADoc.Info()->SetTitle(u"Sample sheet (English)");
  ADoc.AddPage();
  TPdfCanvas& c = *ADoc.Canvas();
  c.SetFont("Arial-Bold", 18);
  c.TextOut(50, 780, u"ESC setup sheet");
  c.SetFont("Arial", 10);
  c.TextOut(50, 760, u"Throttle range (low/high): 1100 us to 1940 us");
  c.SetLineWidth(1.5f);
  c.SetRGBStrokeColor(0x804020);
  c.SetRGBFillColor(0xF0E0D0);
  // The frame covers x 50 to 300 and y 600 to 740. The wrapped text below gets a rectangle 10
  // points inside it on every side.
  c.Rectangle(50, 600, 250, 140);
  c.FillStroke();
  // Text is painted in the fill colour; without the return to black it would vanish into the
  // frame's background.
  c.SetRGBFillColor(0);
  c.SetLeading(12);
  c.MultilineTextRect(
      {60, 730, 290, 610},
      u"Timing medium, brake off, battery cut-off at 3.2 volts per cell; the governor "
      u"holds the head speed while the pack sags.",
      true);
  c.TextRect({50, 590, 300, 570}, u"Centred line", paCenter, true);
  c.TextRect({50, 570, 300, 550}, u"Right-justified line", paRightJustify, false);
  c.SetDash({3, 2}, 0);
  c.SetLineCap(lcRound_End);
  c.SetLineJoin(ljRoundJoin);
  c.SetMiterLimit(10);
  c.SetFlat(1);
  c.MoveTo(50, 540);
  c.LineTo(300, 540);
  c.Stroke();
  // The dash pattern stays in force until it is changed, so it is emptied here to draw the ellipse
  // and the curves solid.
  c.SetDash({}, 0);
  c.SetRGBStrokeColor(0x0000FF);
  c.Ellipse(320, 600, 200, 140);
  c.Stroke();
  c.MoveTo(320, 520);
  c.CurveToC(360, 580, 420, 460, 520, 520);
  // The V form takes the current point as its first control point, and the Y form below takes its
  // end point as the second, hence four numbers in place of six.
  c.CurveToV(540, 540, 560, 520);
  c.CurveToY(580, 500, 590, 520);
  c.Stroke();
  // The shift and the clipping last until GRestore; without the pair everything drawn later would
  // be moved and cut as well.
  c.GSave();
  // Moves the origin down by 20, so the clip rectangle at y 460 lies at 440 on the page.
  c.Concat(1, 0, 0, 1, 0, -20);
  c.Rectangle(320, 460, 60, 30);
  c.Closepath();
  c.Eoclip();
  // Ends the path without painting it, which is when the clip takes effect. Otherwise the clip
  // rectangle would still belong to the path filled next.
  c.NewPath();
  c.SetRGBFillColor(0x00A000);
  // Larger than the clip by 10 on each side, so just the inner 60 by 30 is painted.
  c.Rectangle(310, 450, 80, 50);
  c.Eofill();
  c.GRestore();
  c.BeginText();
  c.SetFont("Times-Italic", 12);
  c.MoveTextPoint(50, 500);
  c.SetCharSpace(0.5f);
  c.SetWordSpace(2);
  c.SetHorizontalScaling(90);
  c.SetTextRise(2);
  c.SetTextRenderingMode(trFill);
  c.ShowText(u"Times italic (spaced)");
  c.MoveToNextLine();
  // This call moves down a line itself before it shows the text. After MoveToNextLine the text
  // therefore stands two lines below the first.
  c.ShowTextNextLine(u"Next line");
  c.EndText();
  // Spacing and scaling outlive EndText, so they are set back for the texts that follow.
  c.SetCharSpace(0);
  c.SetWordSpace(0);
  c.SetHorizontalScaling(100);
  c.SetFont("FixedWidth", 10);
  c.TextOut(50, 460, u"Courier 600/1000");

  auto* image = new TPdfImage(ADoc.Xref());
  TPdfDictionary* attributes = image->Attributes();
  attributes->AddNameItem(u"Type", u"XObject");
  attributes->AddNameItem(u"Subtype", u"Image");
  attributes->AddNumberItem(u"Width", 2);
  attributes->AddNumberItem(u"Height", 2);
  attributes->AddNameItem(u"ColorSpace", u"DeviceRGB");
  attributes->AddNumberItem(u"BitsPerComponent", 8);
  // Two rows of two pixels with three bytes each, 12 bytes in all: red and green, then blue and
  // yellow. The count has to agree with Width, Height, ColorSpace and BitsPerComponent above.
  const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  image->Stream()->WriteBuffer(pixels, sizeof(pixels));
  // The name given here is the one the drawing calls use to find the image.
  ADoc.AddXObject(u"Im1", image);
  c.DrawXObject(400, 380, 60, 60, u"Im1");
  c.DrawXObjectEx(470, 380, 60, 60, 470, 380, 30, 30, u"Im1");
  c.ExecuteXObject(u"Im1");  // outside a frame: drawn as a 1 by 1 point
  ADoc.CreateAnnotation(asLink, {50, 760, 300, 772});
  // Made while the first page is the current one, so it has to come before the second AddPage. The
  // open action and the outline entry share it.
  TPdfDestination* top = ADoc.CreateDestination();
  ADoc.Root()->SetOpenAction(top);
  TPdfOutlineEntry* entry = ADoc.OutlineRoot()->AddChild();
  entry->SetTitle(u"First page");
  entry->SetDest(top);

  ADoc.AddPage();
  // No font is set for this page, yet its text is expected back from pdftotext, so a new page has
  // to start with a font.
  ADoc.Canvas()->TextOut(50, 780, u"Second page");
}

// Draws texts in multi-byte fonts, with characters whose second byte equals a backslash. Written
// unescaped, that byte would be read as the start of an escape and the character would be lost.
// The last line returns to a Latin font on the same page.
void DrawChinese(TPdfDoc& ADoc) {
  ADoc.NewDoc();
  ADoc.AddPage();
  TPdfCanvas& c = *ADoc.Canvas();
  c.SetFont("Chinese", 16);
  c.TextOut(50, 780, u"\u7535\u8C03\u8BBE\u7F6E\u8868");  // 电调设置表
  c.SetFont("Chinese", 12);
  c.TextOut(50, 750, u"\u4E58\u6CD5 \u4E57\u5BA2");  // 乘法 乗客: 乗 is 0x81 0x5C in GBK
  c.SetFont("Gothic,Bold", 12);
  c.TextOut(50, 720,
            u"\u30BD\u30D5\u30C8\u4E57\u308A");  // ソフト乗り: ソ is 0x83 0x5C in Shift-JIS
  c.SetFont("Arial", 12);
  c.TextOut(50, 690, u"Mixed: English");
}

TEST(PdfSamplesTest, FilesPassQpdfAndPopplerReadThem) {
  TPdfDoc english;
  DrawEnglish(english);
  const std::string englishPath = GalleryFolder() + "/pdf_sample_english.pdf";
  Save(english, englishPath);
  TPdfDoc chinese;
  DrawChinese(chinese);
  const std::string chinesePath = GalleryFolder() + "/pdf_sample_chinese.pdf";
  Save(chinese, chinesePath);

  for (const std::string& path : {englishPath, chinesePath}) {
    const TRun check = RunCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(0, check.Status) << check.Output;
    EXPECT_NE(std::string::npos, check.Output.find("No syntax or stream encoding errors"))
        << check.Output;
  }

  const TRun info = RunCommand("pdfinfo '" + englishPath + "'");
  // Stops the test here, since the output of a failed command would only add misleading failures.
  ASSERT_EQ(0, info.Status) << info.Output;
  // pdfinfo pads its labels to 17 columns, so the blanks are part of the searched text.
  EXPECT_NE(std::string::npos, info.Output.find("Pages:           2")) << info.Output;
  EXPECT_NE(std::string::npos, info.Output.find("Page size:       596 x 842 pts")) << info.Output;
  EXPECT_NE(std::string::npos, info.Output.find("Title:           Sample sheet (English)"))
      << info.Output;
  EXPECT_NE(std::string::npos, info.Output.find("PDF version:     1.2")) << info.Output;

  // The layout option keeps words that stand on one line together, which the longer phrases below
  // need.
  const TRun englishText = RunCommand("pdftotext -layout '" + englishPath + "' -");
  ASSERT_EQ(0, englishText.Status) << englishText.Output;
  for (const char* expected : {"ESC setup sheet", "Throttle range (low/high): 1100 us to 1940 us",
                               "Centred line", "Courier 600/1000", "Second page"})
    EXPECT_NE(std::string::npos, englishText.Output.find(expected)) << expected << "\n"
                                                                    << englishText.Output;

  const TRun chineseText = RunCommand("pdftotext '" + chinesePath + "' -");
  ASSERT_EQ(0, chineseText.Status) << chineseText.Output;
  // The two words drawn with a blank between them are looked for separately, so the blank itself
  // is not tested.
  for (const char* expected : {"电调设置表", "乘法", "乗客", "ソフト乗り", "Mixed: English"})
    EXPECT_NE(std::string::npos, chineseText.Output.find(expected)) << expected << "\n"
                                                                    << chineseText.Output;
}

// Texts beyond Windows-1252 in the information and the outlines come back
// whole from poppler and qpdf; texts within it stay literal strings.
TEST(PdfSamplesTest, TextStringsBeyondWindows1252ReadBackWhole) {
  TPdfDoc doc;
  doc.SetUseOutlines(true);
  doc.NewDoc();
  doc.Info()->SetTitle(u"\u6D4B\u8BD5 Caf\u00E9 \U0001F600");  // 测试 Café 😀
  // All of these characters fit a literal string, while the title above needs the UTF-16 form, so
  // one file holds both kinds.
  doc.Info()->SetAuthor(u"M\u00FCller");
  doc.AddPage();
  TPdfDestination* top = doc.CreateDestination();
  TPdfOutlineEntry* first = doc.OutlineRoot()->AddChild();
  first->SetTitle(u"\u8BBE\u7F6E (1)");  // 设置 (1)
  first->SetDest(top);
  TPdfOutlineEntry* second = doc.OutlineRoot()->AddChild();
  second->SetTitle(u"\u00DCberblick");
  second->SetDest(top);
  const std::string path = GalleryFolder() + "/pdf_sample_text_strings.pdf";
  Save(doc, path);

  const TRun check = RunCommand("qpdf --check '" + path + "'");
  EXPECT_EQ(0, check.Status) << check.Output;
  const TRun info = RunCommand("pdfinfo '" + path + "'");
  ASSERT_EQ(0, info.Status) << info.Output;
  // The line end in the searched text makes sure that nothing follows the title.
  EXPECT_NE(std::string::npos, info.Output.find("Title:           测试 Café 😀\n")) << info.Output;
  EXPECT_NE(std::string::npos, info.Output.find("Author:          Müller\n")) << info.Output;
  // pdfinfo does not list outline titles, so they are read from qpdf's JSON.
  const TRun outlines = RunCommand("qpdf --json --json-key=outlines '" + path + "'");
  ASSERT_EQ(0, outlines.Status) << outlines.Output;
  EXPECT_NE(std::string::npos, outlines.Output.find("\"title\": \"设置 (1)\"")) << outlines.Output;
  EXPECT_NE(std::string::npos, outlines.Output.find("\"title\": \"Überblick\"")) << outlines.Output;
}

// A string of the document that holds characters beyond Windows-1252
// (Chinese, Greek, an emoji), or of it that readers take otherwise from a
// literal string (the euro sign, quotes), loses none of them: poppler and
// qpdf read it back whole; one they read alike stays the literal string it
// was, byte for byte.
TEST(PdfSamplesTest, StringsBeyondWindows1252LoseNoCharacter) {
  TPdfDoc doc;
  doc.NewDoc();
  // The strings go straight into the information dictionary, past the setters for title and
  // author, to test TPdfString itself.
  doc.Info()->Data()->AddItem(
      u"Subject", new TPdfString(u"\u6D4B\u8BD5 \u03A9 \U0001F600 \u20AC \u201Cx\u201D"));
  doc.Info()->Data()->AddItem(u"Keywords", new TPdfString(u"Caf\u00E9 \u00FC (1)"));
  doc.AddPage();
  const std::string path = GalleryFolder() + "/pdf_sample_strings.pdf";
  Save(doc, path);

  const TRun check = RunCommand("qpdf --check '" + path + "'");
  EXPECT_EQ(0, check.Status) << check.Output;
  const TRun info = RunCommand("pdfinfo '" + path + "'");
  ASSERT_EQ(0, info.Status) << info.Output;
  EXPECT_NE(std::string::npos, info.Output.find("Subject:         测试 Ω 😀 € “x”\n"))
      << info.Output;
  EXPECT_NE(std::string::npos, info.Output.find("Keywords:        Café ü (1)\n")) << info.Output;
  // pdfinfo shows the same text for either written form. The raw bytes alone tell that this one
  // stayed literal, with one byte per character and its parentheses escaped.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, bytes.find("/Keywords (Caf\xE9 \xFC \\(1\\))"));
}

TEST(PdfSamplesTest, PageRendersToAPicture) {
  TPdfDoc english;
  DrawEnglish(english);
  const std::string path = GalleryFolder() + "/pdf_sample_render.pdf";
  Save(english, path);
  const std::string picture = GalleryFolder() + "/pdf_sample_english";
  // A picture left by an earlier run must not pass for the result of this one.
  std::filesystem::remove(picture + ".png");
  // At 72 dots per inch a point becomes a pixel, so the page gives 596 by 842. With singlefile the
  // name gets no page number, just the ending .png.
  const TRun render =
      RunCommand("pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + path + "' '" + picture + "'");
  ASSERT_EQ(0, render.Status) << render.Output;
  cairo_surface_t* page = cairo_image_surface_create_from_png((picture + ".png").c_str());
  ExpectMatchesReference("pdf_sample_english", page);
  cairo_surface_destroy(page);
}

// The document's creation and change dates name the moment they were made
// wherever the writer's clock stands: poppler reads them with the offset of
// the writer's zone (a quarter-hour zone ahead, a half-hour zone behind, and
// UTC), and the moment it gives is now.
TEST(PdfSamplesTest, DatesCarryTheirZonesOffset) {
  const char* before = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer. Afterwards the pointer only
  // tells whether TZ was set at all.
  const std::string kept = before ? before : "";
  const struct {
    const char* Zone;
    const char* Offset;  // as pdfinfo gives it, in December
  } zones[] = {{"Pacific/Chatham", "+13:45"}, {"America/St_Johns", "-03:30"}, {"UTC", "Z"}};
  for (const auto& z : zones) {
    SCOPED_TRACE(z.Zone);
    setenv("TZ", z.Zone, 1);
    // Makes the C library take over the changed variable before the document reads the clock.
    tzset();
    TPdfDoc doc;
    doc.NewDoc();
    doc.AddPage();
    const std::string path = GalleryFolder() + "/pdf_dates.pdf";
    Save(doc, path);
    // Put back right after saving, before an assertion can leave the test, so that later tests
    // keep their own zone.
    before ? setenv("TZ", kept.c_str(), 1) : unsetenv("TZ");
    tzset();
    const TRun info = RunCommand("pdfinfo -isodates '" + path + "'");
    ASSERT_EQ(0, info.Status) << info.Output;
    for (const char* key : {"CreationDate:", "ModDate:"}) {
      const size_t at = info.Output.find(key);
      ASSERT_NE(at, std::string::npos) << info.Output;
      // The value runs from the first character after the label's padding to the end of the line.
      const size_t start = info.Output.find_first_not_of(' ', at + std::strlen(key));
      const std::string date = info.Output.substr(start, info.Output.find('\n', start) - start);
      // December: the zones' summer and winter times.
      const std::string month = date.substr(5, 2);
      // In other months a zone may have another offset; the comparison of moments below holds all
      // year.
      if (month == "12") {
        EXPECT_TRUE(date.ends_with(z.Offset)) << date;
      }
      const TRun moment = RunCommand("date -u -d '" + date + "' +%s");
      ASSERT_EQ(0, moment.Status) << date << ": " << moment.Output;
      // The two minutes leave time for saving and for the commands. An offset wrong by a quarter
      // of an hour is 900 seconds and still fails.
      EXPECT_LE(std::llabs(std::atoll(moment.Output.c_str()) - std::time(nullptr)), 120) << date;
    }
  }
}

}  // namespace
