// The PDF document: file layout, object table, fonts, images, catalog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "files/PdfDoc.h"
#include "tests/files/pdf_test_util.h"

namespace {

// An image with the two entries that the document checks before it takes one. The caller owns it
// until the document has accepted it.
TPdfImage* NewImage(TPdfObjectMgr* AXref) {
  auto* image = new TPdfImage(AXref);
  image->Attributes()->AddNameItem(u"Type", u"XObject");
  image->Attributes()->AddNameItem(u"Subtype", u"Image");
  return image;
}

// The objects are numbered as they are made: catalog 1, information 2, page tree 3, page 4, its
// contents 5 and Arial 6. A change in the order of creation shifts these numbers and every
// reference in the expected bodies.
TEST(PdfDocTest, OneEmptyPageWritesSixObjectsTableAndTrailer) {
  TPdfDoc doc;
  doc.NewDoc();
  doc.AddPage();
  const std::string file = SavedDocument(doc);

  // The header line is 11 bytes long with its blank and CR LF, so the first object starts at
  // offset 11.
  ASSERT_EQ("%PDF-1.2 \r\n", file.substr(0, 11));
  EXPECT_EQ(11u, file.find("1 0 obj\r\n"));
  // Object 2 is missing here because its dates change with each run. The stream's Length of 10
  // covers "/F0 10 Tf" and its line feed; the further line feed before endstream isn't counted.
  const std::pair<int, std::string> bodies[] = {
      {1, "<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n>>"},
      {3, "<<\r\n/Type /Pages\r\n/Kids [4 0 R ]\r\n/Count 1\r\n>>"},
      {4,
       "<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 596 842 ]\r\n/Resources <<\r\n/Font "
       "<<\r\n"
       "/F0 6 0 R\r\n>>\r\n/XObject <<\r\n>>\r\n/ProcSet [/PDF /Text /ImageC ]\r\n>>\r\n/Contents "
       "5 0 R\r\n>>"},
      {5, "<<\r\n/Length 10\r\n/Filter []\r\n>>\r\nstream\r\n/F0 10 Tf\n\nendstream"},
      {6,
       "<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
       "/LastChar 255\r\n/BaseFont /Helvetica\r\n/Name /F0\r\n>>"},
  };
  for (const auto& [number, body] : bodies) {
    const std::string object = std::to_string(number) + " 0 obj\r\n" + body + "\r\nendobj\r\n";
    EXPECT_NE(std::string::npos, file.find(object)) << object;
  }
  // The information object is matched by pattern: fourteen digits of local time, then Z or an
  // offset with its minutes between apostrophes.
  EXPECT_TRUE(std::regex_search(
      file, std::regex("2 0 obj\r\n<<\r\n/Producer \\(PDF writer version 0.9\\)\r\n"
                       "/CreationDate \\(D:\\d{14}(Z|[+-]\\d\\d'\\d\\d')\\)\r\n"
                       "/ModDate \\(D:\\d{14}(Z|[+-]\\d\\d'\\d\\d')\\)\r\n>>")));

  // Seven entries: the six objects and entry 0, the head of the free list.
  const size_t xref = file.find("xref\r\n0 7\r\n");
  ASSERT_NE(std::string::npos, xref);
  // The two lines just found take 6 + 5 = 11 bytes, so the entries start right after them.
  const size_t table = xref + 11;
  EXPECT_EQ("0000000000 65535 f\r\n", file.substr(table, 20));
  // An entry is exactly 20 bytes with its line end, which lets a reader find entry i at 20 * i
  // without reading the others.
  for (int i = 1; i < 7; ++i) {
    const std::string line = file.substr(table + 20 * i, 20);
    ASSERT_TRUE(std::regex_match(line, std::regex("\\d{10} 00000 n\r\n"))) << line;
    // The ten digits must be the byte offset at which that object starts. The compared text "i 0
    // obj" has 7 characters, and 8 once the number has two digits.
    EXPECT_EQ(std::to_string(i) + " 0 obj",
              file.substr(std::stoul(line.substr(0, 10)), 7 + (i > 9)));
  }
  // Seven entries of 20 bytes make 140; the trailer follows with nothing in between.
  const std::string trailer = file.substr(table + 140);
  // startxref must repeat the offset of the xref line, since a reader starts from the end of the
  // file.
  EXPECT_EQ("trailer\r\n<<\r\n/Size 7\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n>>\r\nstartxref\r\n" +
                std::to_string(xref) + "\r\n%%EOF\r\n",
            trailer);
}

// Three states are gone through in order: no document, a document without a page, and a document
// freed and made anew. The messages are compared exactly, with their spelling as it stands.
TEST(PdfDocTest, MisuseIsReportedWithItsMessage) {
  TPdfDoc doc;
  TMemoryStream stream;
  EXPECT_EQ("SaveToStream --there is no document to save.",
            MessageOf<EPdfInvalidOperation>([&] { doc.SaveToStream(stream); }));
  EXPECT_EQ("GetCanvas --Document is null", MessageOf<EPdfInvalidOperation>([&] { doc.Canvas(); }));
  EXPECT_EQ("GetInfo --this method can not use this state..",
            MessageOf<EPdfInvalidOperation>([&] { doc.Info(); }));
  EXPECT_EQ("GetRoot --this method can not use this state..",
            MessageOf<EPdfInvalidOperation>([&] { doc.Root(); }));
  EXPECT_EQ("GetOutlineRoot --document is null..",
            MessageOf<EPdfInvalidOperation>([&] { doc.OutlineRoot(); }));
  EXPECT_EQ("GetFont --document is null.",
            MessageOf<EPdfInvalidOperation>([&] { doc.GetFont("Arial"); }));
  EXPECT_EQ("AddPage --current pages null.",
            MessageOf<EPdfInvalidOperation>([&] { doc.AddPage(); }));

  // Now there is a document but no page, so saving gets further and fails on the missing page
  // instead.
  doc.NewDoc();
  EXPECT_EQ("GetPage --the Page is nil",
            MessageOf<EPdfInvalidOperation>([&] { doc.SaveToStream(stream); }));
  EXPECT_EQ("GetOutlineRoot --not use outline mode..",
            MessageOf<EPdfInvalidOperation>([&] { doc.OutlineRoot(); }));
  // The catalog dictionary is already in the table as object 1, and an object can't be entered
  // twice.
  EXPECT_EQ("AddObject --wrong object type.",
            MessageOf<EPdfInvalidOperation>([&] { doc.Xref()->AddObject(doc.Root()->Data()); }));
  doc.AddPage();
  EXPECT_NE("", SavedDocument(doc)) << "the document stays usable after failed calls";

  // The canvas outlives the document's contents, so freeing has to clear its page too, or it would
  // keep a pointer to a deleted one.
  doc.FreeDoc();
  EXPECT_FALSE(doc.HasDoc());
  doc.NewDoc();
  EXPECT_EQ("GetPage --the Page is nil",
            MessageOf<EPdfInvalidOperation>([&] { doc.Canvas()->Page(); }))
      << "the page of the freed document is forgotten";
}

TEST(PdfDocTest, FontsAreMadeOncePerNameAndNumberedInOrder) {
  TPdfDoc doc;
  doc.NewDoc();
  // No page is added in this test, so Arial has not been taken yet and the first font asked for
  // gets F0.
  TPdfFont* times = doc.GetFont("Times-Roman");
  // The same pointer comes back for a known name, which keeps the file at one font object per
  // name.
  EXPECT_EQ(times, doc.GetFont("Times-Roman"));
  TPdfFont* courier = doc.GetFont("FixedWidth");
  EXPECT_EQ(u"F0", times->Data()->PdfNameByName(u"Name")->Value());
  EXPECT_EQ(u"F1", courier->Data()->PdfNameByName(u"Name")->Value());
  // A name without a font class throws; Arial, asked for next, gets F2 and not F3.
  EXPECT_EQ("Class PGothic not found", MessageOf<EClassNotFound>([&] { doc.GetFont("PGothic"); }));
  EXPECT_EQ(u"F2", doc.GetFont("Arial")->Data()->PdfNameByName(u"Name")->Value())
      << "a failed look-up takes no number";
}

TEST(PdfDocTest, FontsAskedForOnANewPageFollowArial) {
  TPdfDoc doc;
  doc.NewDoc();
  doc.AddPage();
  // Adding the page has already made Arial as F0, so these two become F1 and F2.
  doc.Canvas()->SetFont("Chinese", 10);
  doc.Canvas()->SetFont("Arial-BoldItalic", 10);
  EXPECT_EQ("/F0 10 Tf\n/F1 10 Tf\n/F2 10 Tf\n", PageContents(doc));
  // A font selected on the canvas must also be listed in the page's resources under the name the
  // Tf operator uses, and as the very dictionary that GetFont gives.
  TPdfDictionary* fonts =
      doc.Canvas()->Page()->PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"Font");
  EXPECT_EQ(doc.GetFont("Chinese")->Data(), fonts->ValueByName(u"F1"));
  EXPECT_EQ(doc.GetFont("Arial-BoldItalic")->Data(), fonts->ValueByName(u"F2"));
}

TEST(PdfDocTest, ImagesAreRegisteredUnderUniqueNames) {
  TPdfDoc doc;
  doc.NewDoc();
  doc.AddPage();
  // Handed over to the document once AddXObject succeeds, so the test doesn't delete it. An
  // unknown name gives null and no exception.
  TPdfImage* first = NewImage(doc.Xref());
  doc.AddXObject(u"Im1", first);
  EXPECT_EQ(first, doc.GetXObject(u"Im1"));
  EXPECT_EQ(nullptr, doc.GetXObject(u"Im2"));

  // A refused image stays with the caller, hence the unique_ptr here and for the next one.
  std::unique_ptr<TPdfImage> second(NewImage(doc.Xref()));
  EXPECT_EQ("AddImage --the image named Im1 is already exists..",
            MessageOf<Exception>([&] { doc.AddXObject(u"Im1", second.get()); }));
  // Made without the Type and Subtype entries, so both ways of registering turn it down, each with
  // its own message.
  std::unique_ptr<TPdfImage> plain(new TPdfImage(doc.Xref()));
  EXPECT_EQ("AddImage --the image is not valid TPdfImage..",
            MessageOf<Exception>([&] { doc.AddXObject(u"Im3", plain.get()); }));
  EXPECT_EQ("RegisterXObject --AObject is null",
            MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(nullptr, u"Im3"); }));
  EXPECT_EQ("RegisterXObject --not XObject",
            MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(plain.get(), u"Im3"); }));
  // This one has the right entries and is in the object table, so what is left to refuse is its
  // name, already held by the first image.
  TPdfImage* third = NewImage(doc.Xref());
  doc.Xref()->AddObject(third);
  EXPECT_EQ("RegisterXObject --dupulicate name: Im1",
            MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(third, u"Im1"); }));

  // An image fills a unit square, so the matrix carries its size and place: 100 by 50 at 10, 20.
  // The second call first clips to the rectangle 15, 25 of size 40 by 30. q and Q keep matrix and
  // clip from reaching later drawing.
  doc.Canvas()->DrawXObject(10, 20, 100, 50, u"Im1");
  doc.Canvas()->DrawXObjectEx(10, 20, 100, 50, 15, 25, 40, 30, u"Im1");
  EXPECT_EQ(
      "/F0 10 Tf\nq\n100 0 0 50 10 20 cm\n/Im1 Do\nQ\n"
      "q\n15 25 40 30 re\nW\nn\n100 0 0 50 10 20 cm\n/Im1 Do\nQ\n",
      PageContents(doc));
  // Drawing enters the image in the page's resources under its name; drawn twice, it is still
  // listed once.
  TPdfDictionary* xobjects =
      doc.Canvas()->Page()->PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"XObject");
  EXPECT_EQ(first, xobjects->ValueByName(u"Im1"));
  EXPECT_EQ(1, xobjects->ItemCount());
  EXPECT_EQ("DrawXObject --XObject not found: Im9",
            MessageOf<EPdfInvalidValue>([&] { doc.Canvas()->DrawXObject(0, 0, 1, 1, u"Im9"); }));
  EXPECT_EQ("DrawXObjectEx --XObject not found: Im9", MessageOf<EPdfInvalidValue>([&] {
              doc.Canvas()->DrawXObjectEx(0, 0, 1, 1, 0, 0, 1, 1, u"Im9");
            }));
}

// The filter array is there but empty, and no name ending in "Decode" may occur anywhere, so the
// operators can be read in the file as they were drawn.
TEST(PdfDocTest, PageContentsAreWrittenUncompressed) {
  TPdfDoc doc;
  EXPECT_EQ(cmNone, doc.CompressionMethod());
  doc.SetCompressionMethod(cmNone);
  doc.NewDoc();
  doc.AddPage();
  doc.Canvas()->TextOut(138, 54, u"ABC");
  const std::string file = SavedDocument(doc);
  EXPECT_NE(std::string::npos, file.find("/Filter []"));
  EXPECT_EQ(std::string::npos, file.find("Decode"));
  EXPECT_NE(std::string::npos, file.find("138 54 Td\n(ABC) Tj\n"));
}

TEST(PdfDocTest, InformationAndCatalogSettings) {
  TPdfDoc doc;
  doc.NewDoc();
  TPdfInfo* info = doc.Info();
  info->SetTitle(u"Setup sheet");
  EXPECT_EQ(u"Setup sheet", info->Title());
  // An entry that was never set reads as an empty text.
  EXPECT_EQ(u"", info->Author());
  // tm counts years from 1900 and months from 0, so 11 is December. With tm_isdst at -1 mktime
  // finds out itself whether summer time applies.
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 8;
  local.tm_hour = 22;
  local.tm_min = 45;
  local.tm_isdst = -1;
  info->SetModInstant(std::mktime(&local));
  // The date is read back as the local clock time, so the result is the same in whatever zone the
  // test runs.
  EXPECT_EQ(EncodePdfDateTime(2026, 12, 8, 22, 45, 0), info->ModDate());
  // A date read back with its zone, as another writer's too; a broken zone
  // is no date.
  for (const char16_t* zoned :
       {u"D:20261208224500-03'30'", u"D:20261208224500+13'45", u"D:20261208224500Z"}) {
    // The three zones give the same result because the clock time is returned as written, without
    // converting it. The closing apostrophe may be missing, as in the second one.
    info->Data()->AddItem(u"ModDate", new TPdfText(zoned));
    EXPECT_EQ(EncodePdfDateTime(2026, 12, 8, 22, 45, 0), info->ModDate());
  }
  // Refused are a text that is no date, an offset without the apostrophe after its hours, and an
  // offset of 25 hours. Each reads as 0.
  for (const char16_t* bad : {u"yesterday", u"D:20261208224500+1345", u"D:20261208224500+25'00'"}) {
    info->Data()->AddItem(u"ModDate", new TPdfText(bad));
    EXPECT_EQ(0, info->ModDate());
  }

  TPdfCatalog* root = doc.Root();
  // The catalog has no layout entry yet, and its absence reads as a single page.
  EXPECT_EQ(plSinglePage, root->PageLayout());
  root->SetPageLayout(plTwoColumnRight);
  root->SetPageMode(pmUseThumbs);
  EXPECT_EQ(plTwoColumnRight, root->PageLayout());
  EXPECT_EQ(pmUseThumbs, root->PageMode());
  root->SetViewerPreference(0);
  EXPECT_EQ(nullptr, root->Data()->ValueByName(u"ViewerPreferences"))
      << "an empty set adds nothing";
  // The preferences are a set of bits, with the enumerator as the bit number, hence the shifts.
  root->SetViewerPreference((1 << vpHideToolbar) | (1 << vpCenterWindow));
  root->SetNonFullScreenPageMode(pmUseOutlines);
  EXPECT_EQ((1 << vpHideToolbar) | (1 << vpCenterWindow), root->ViewerPreference());
  EXPECT_EQ(pmUseOutlines, root->NonFullScreenPageMode());
  // Full screen makes no sense as the mode for leaving full screen. It reads back as pmUseNone,
  // and the outlines entry is gone: the dictionary written below holds just the two flags.
  root->SetNonFullScreenPageMode(pmFullScreen);
  EXPECT_EQ(pmUseNone, root->NonFullScreenPageMode());
  EXPECT_EQ("<<\r\n/HideToolbar true\r\n/CenterWindow true\r\n>>",
            Written(*root->Data()->PdfDictionaryByName(u"ViewerPreferences")));
  // A dictionary without a Type of Pages is passed over silently, and the former page tree stays
  // in place.
  TPdfDictionary notPages(nullptr);
  root->SetPages(&notPages);
  EXPECT_EQ(u"Pages", DictionaryType(root->Pages())) << "only a page-tree node is taken";
  root->Data()->RemoveItem(u"Pages");
  EXPECT_EQ("GetPages --page object is null..",
            MessageOf<EPdfInvalidOperation>([&] { root->Pages(); }));
}

// The creation date names the instant it was given: its local time and the
// offset in force at that instant, in the hour a clock is set back too, where
// one local time names two instants an hour apart.
TEST(PdfDocTest, CreationDateCarriesTheOffsetOfItsInstant) {
  const char* before = std::getenv("TZ");
  // Copied at once, because setenv may change or move the text that getenv points to. Afterwards
  // the pointer serves only to tell whether TZ was set at all.
  const std::string kept = before ? before : "";
  const struct {
    const char* Zone;
    std::time_t Instant;
    // The zones come in pairs 3600 seconds apart that show the same local time and differ in the
    // offset alone. Chatham and St. John's add offsets with minutes: 09:00 UTC less 3:30 is 05:30.
    const char* Written;
  } cases[] = {
      {"America/New_York", 1793511000, "D:20261101013000-04'00'"},  // 05:30 UTC, still EDT
      {"America/New_York", 1793514600, "D:20261101013000-05'00'"},  // 06:30 UTC, EST again
      {"Europe/Berlin", 1792888200, "D:20261025023000+02'00'"},
      {"Europe/Berlin", 1792891800, "D:20261025023000+01'00'"},
      {"Pacific/Chatham", 1775309400, "D:20260405031500+13'45'"},
      {"Pacific/Chatham", 1775313000, "D:20260405031500+12'45'"},
      {"America/St_Johns", 1796720400, "D:20261208053000-03'30'"},
      {"UTC", 1796720400, "D:20261208090000Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Zone) + " " + std::to_string(c.Instant));
    // The local time functions take up a changed TZ only with tzset, so both calls must come
    // before the date is made.
    setenv("TZ", c.Zone, 1);
    tzset();
    TPdfDoc doc;
    doc.SetCompressionMethod(cmNone);
    doc.NewDoc();
    doc.AddPage();
    // Replaces the creation date that the new document was given, so the expected text doesn't
    // depend on the clock.
    doc.Info()->SetCreationInstant(c.Instant);
    const std::string file = SavedDocument(doc);
    EXPECT_NE(std::string::npos, file.find("/CreationDate (" + std::string(c.Written) + ")"))
        << file.substr(file.find("/CreationDate"), 40);
  }
  // An unset TZ means the system's zone and an empty one does not, so a variable that was absent
  // is removed again instead of being set to an empty text. Tests run later in this process would
  // otherwise keep the last zone.
  before ? setenv("TZ", kept.c_str(), 1) : unsetenv("TZ");
  tzset();
}

}  // namespace
