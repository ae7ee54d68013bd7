// Destinations, outlines, annotations and the open action.

#include <gtest/gtest.h>

#include "files/PdfOutlines.h"
#include "tests/files/pdf_test_util.h"

namespace {

// Checks the navigation parts of a document by comparing exact written bytes. The fixture switches
// outlines on before NewDoc and adds one page, and the object numbers in the expected texts rest
// on that sequence. Value renders the array that GetValue hands over and frees it again, so a
// destination can be changed and looked at repeatedly. Outline entries, annotations and the open
// action are checked in the saved file instead, since an indirect object on its own writes just a
// reference.
class PdfOutlinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FDoc.SetUseOutlines(true);
    FDoc.NewDoc();
    FDoc.AddPage();
  }
  std::string Value(TPdfDestination* ADestination) {
    std::unique_ptr<TPdfArray> value(ADestination->GetValue());
    return Written(*value);
  }
  TPdfDoc FDoc;
};

TEST_F(PdfOutlinesTest, DestinationValues) {
  // With outlines the root is object 2 and the page object 5.
  TPdfDestination* destination = FDoc.CreateDestination();
  EXPECT_EQ("[5 0 R /XYZ 0 0 1 ]", Value(destination));
  // The upper limit 10 itself is accepted. Both refused values leave it in place, which the Zoom
  // check after them shows.
  destination->SetZoom(10);
  EXPECT_EQ("Zoom property cannot set to over 10.",
            MessageOf<EPdfInvalidValue>([&] { destination->SetZoom(10.5f); }));
  EXPECT_EQ("Zoom property cannot set to under 0.",
            MessageOf<EPdfInvalidValue>([&] { destination->SetZoom(-0.1f); }));
  EXPECT_EQ(10, destination->Zoom());
  // Values below -1 are raised to -1, so -5 is read back as -1.
  destination->SetLeft(-5);
  EXPECT_EQ(-1, destination->Left());
  destination->SetTop(700);
  EXPECT_EQ("[5 0 R /XYZ -1 700 10 ]", Value(destination));
  destination->SetDestinationType(dtFitR);
  // Right at -1 is written as null, while Left at -1 comes out as the number. Top still holds the
  // 700 set under XYZ, as a change of type resets no field.
  destination->SetRight(-1);
  destination->SetBottom(20);
  EXPECT_EQ("[5 0 R /FitR -1 20 null 700 ]", Value(destination));
  destination->SetBottom(-1);
  destination->SetRight(30);
  EXPECT_EQ("[5 0 R /FitR -1 -1 30 700 ]", Value(destination))
      << "each value in its own slot: Left, Bottom, Right, Top";
  // FitBH writes Top alone and Fit no value, whatever the other fields hold.
  destination->SetDestinationType(dtFitBH);
  EXPECT_EQ("[5 0 R /FitBH 700 ]", Value(destination));
  destination->SetDestinationType(dtFit);
  EXPECT_EQ("[5 0 R /Fit ]", Value(destination));
  EXPECT_EQ(842, destination->PageHeight());
}

TEST_F(PdfOutlinesTest, DestinationsNeedADocumentWithAPage) {
  TPdfDoc empty;
  EXPECT_EQ("TPdfDestination --cannot destination object.",
            MessageOf<EPdfInvalidOperation>([&] { TPdfDestination d(&empty); }));
  EXPECT_EQ("TPdfDestination --cannot destination object.",
            MessageOf<EPdfInvalidOperation>([&] { TPdfDestination d(nullptr); }));
  // After NewDoc the document itself is accepted, and the failure moves on to the page it still
  // lacks.
  empty.NewDoc();
  EXPECT_EQ("GetPage --the Page is nil",
            MessageOf<EPdfInvalidOperation>([&] { empty.CreateDestination(); }));
  EXPECT_EQ("CreateEntry --invalid parent.", MessageOf<Exception>([&] {
              // The cast selects the constructor that takes a parent entry.
              TPdfOutlineEntry e(static_cast<TPdfOutlineEntry*>(nullptr));
            }));
}

TEST_F(PdfOutlinesTest, ChildrenCountUpToTheRoot) {
  TPdfOutlineRoot* root = FDoc.OutlineRoot();
  TPdfOutlineEntry* first = root->AddChild();
  TPdfOutlineEntry* second = root->AddChild();
  TPdfOutlineEntry* third = root->AddChild();
  EXPECT_EQ(3, root->Count());
  // A grandchild counts for each entry above it: first goes from 0 to 1 and the root from 3 to 4.
  first->AddChild()->SetTitle(u"Grandchild");
  EXPECT_EQ(1, first->Count());
  EXPECT_EQ(4, root->Count());
  EXPECT_EQ(first, root->First());
  EXPECT_EQ(third, root->Last());
  EXPECT_EQ(second, first->Next());
  EXPECT_EQ(second, third->Prev());

  second->SetTitle(u"Second");
  second->SetOpened(true);
  second->SetDest(FDoc.CreateDestination());
  const std::string file = SavedDocument(FDoc);
  // Entries are numbered as they were created, 8 to 11. The unopened first entry writes its one
  // child as -1, and the opened second writes 0 because it has none. Links without a target, such
  // as Prev of the first entry, are left out.
  const std::string bodies[] = {
      "2 0 obj\r\n<<\r\n/Type /Outlines\r\n/Count 4\r\n/First 8 0 R\r\n/Last 10 0 R\r\n>>",
      "9 0 obj\r\n<<\r\n/Count 0\r\n/Title (Second)\r\n/Dest [5 0 R /XYZ 0 0 1 ]\r\n/Prev 8 0 R\r\n"
      "/Next 10 0 R\r\n>>",
      "8 0 obj\r\n<<\r\n/Count -1\r\n/Title ()\r\n/First 11 0 R\r\n/Last 11 0 R\r\n/Next 9 0 "
      "R\r\n>>",
      "11 0 obj\r\n<<\r\n/Count 0\r\n/Title (Grandchild)\r\n>>",
  };
  for (const std::string& body : bodies) EXPECT_NE(std::string::npos, file.find(body)) << body;
  EXPECT_NE(std::string::npos, file.find("/Outlines 2 0 R"));
}

TEST_F(PdfOutlinesTest, RootDataIsWrittenInPlaceOfItsReference) {
  // Written() of an indirect object gives its reference; the body is in the file.
  EXPECT_EQ("2 0 R", Written(*FDoc.OutlineRoot()->Data()));
}

TEST_F(PdfOutlinesTest, AnnotationsAndOpenAction) {
  TPdfDictionary* link = FDoc.CreateAnnotation(asLink, {10, 20, 30, 40});
  FDoc.CreateAnnotation(asTextNotes, {1, 2, 3, 4});
  FDoc.Root()->SetOpenAction(FDoc.CreateDestination());
  const std::string file = SavedDocument(FDoc);
  EXPECT_NE(std::string::npos,
            file.find("<<\r\n/Type /Annot\r\n/Subtype /Link\r\n/Rect [10 20 30 40 ]\r\n>>"));
  EXPECT_NE(std::string::npos, file.find("/Subtype /Text\r\n"));
  // The second annotation was created right after the link, so its number is one higher.
  EXPECT_NE(std::string::npos,
            file.find("/Annots [" + std::to_string(link->ObjectNumber()) + " 0 R " +
                      std::to_string(link->ObjectNumber() + 1) + " 0 R ]"));
  EXPECT_NE(std::string::npos, file.find("/OpenAction [5 0 R /XYZ 0 0 1 ]"));
  // A null destination takes the entry out again, and the same document can be saved a second
  // time.
  FDoc.Root()->SetOpenAction(nullptr);
  EXPECT_EQ(std::string::npos, SavedDocument(FDoc).find("/OpenAction"));

  TPdfDoc empty;
  EXPECT_EQ("AddAnotation --document is null.",
            MessageOf<EPdfInvalidOperation>([&] { empty.CreateAnnotation(asLink, {}); }));
}

}  // namespace
