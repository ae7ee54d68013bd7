// The property inspector over a rectangle: rows from the type information,
// nested objects, events, disabled names, the editors, commits, keys and the
// editor's place when the row scrolls away.

#include "controls/zr_brush_design.h"
#include "controls/zr_buttons.h"
#include "controls/zr_gradient_edit.h"
#include "controls/zr_inspector.h"
#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_popup_buttons.h"
#include "controls/zr_text_box.h"
#include "controls/zr_text_control.h"
#include "controls_fixture.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/WinControls.h"
#include "scene/zr_brush.h"
#include "scene/zr_font.h"
#include "scene/zr_gradient.h"
#include "tests/support/CommaLocale.h"

namespace {

// Fixture with a 50 x 50 rectangle at 300,300 and a 300 x 200 inspector at the origin, so the two
// never overlap. Tests pick an object with SetSelectedObject, find rows by name, select one to
// open its editor, then read the rectangle and the row's label back.
class InspectorTest : public ControlsTest {
 protected:
  // Neither size is passed for the rectangle, so its default 50 x 50 is what the height and width
  // checks expect. Show comes last, once both controls are in place.
  InspectorTest() {
    Root->SetBounds(0, 0, 400, 400);
    Shape = Make<TzrRectangle>(300, 300);
    Shape->SetName("Rect1");
    Inspector = Make<TzrInspector>(0, 0);
    Inspector->SetBounds(0, 0, 300, 200);
    Show();
  }
  // The hooks are globals and a test may set one to a lambda that captures its locals by
  // reference. Clearing them here keeps a later test from calling into a finished one.
  ~InspectorTest() override {
    BrushDialogHook = nullptr;
    FontDialogHook = nullptr;
  }
  // The names of a node's rows, in order.
  std::vector<std::string> Names(TzrTreeViewItem* Parent = nullptr) {
    std::vector<std::string> names;
    // A null parent means the inspector's top rows. Nested rows are not walked, so a caller must
    // name the row that holds them.
    const int n = Parent ? Parent->GetCount() : Inspector->GetCount();
    for (int i = 0; i < n; ++i)
      names.push_back((Parent ? Parent->GetItem(i) : Inspector->GetItem(i))->GetTagString());
    return names;
  }
  // Searches one level only and compares the name exactly, case included. A missing row gives
  // null, which the tests use to prove that a property is hidden.
  TzrTreeViewItem* Row(const std::string& Name, TzrTreeViewItem* Parent = nullptr) {
    const int n = Parent ? Parent->GetCount() : Inspector->GetCount();
    for (int i = 0; i < n; ++i) {
      TzrTreeViewItem* row = Parent ? Parent->GetItem(i) : Inspector->GetItem(i);
      if (row->GetTagString() == Name) return row;
    }
    return nullptr;
  }
  // R must not be null. The text can be read while the label is hidden under the editor, so a test
  // may check it straight after a commit.
  std::u16string Label(TzrTreeViewItem* R) { return TzrInspector::RowLabel(R)->GetText(); }
  // Selects a row as a click would, with its editor focused.
  void Edit(const std::string& Name) {
    // Looks among the top rows only, so a nested row has to be selected directly. A failed ASSERT
    // leaves just this helper and the test body runs on with the earlier selection.
    TzrTreeViewItem* row = Row(Name);
    ASSERT_NE(row, nullptr) << Name;
    Inspector->SetSelected(row);
  }
  // SetText alone writes nothing to the property; it is Change that commits the text. Tests that
  // need an uncommitted edit call SetText by themselves.
  void Type(const std::u16string& Text) {
    Inspector->GetEditBox()->SetText(Text);
    Inspector->GetEditBox()->Change();
  }
  // DialogKey clears the key it is given when it uses it, so the result is 0 for a consumed key
  // and the key itself for one left to the editor.
  uint16_t Press(uint16_t K) {
    Inspector->DialogKey(K, 0);
    return K;
  }
  TzrRectangle* Shape = nullptr;
  TzrInspector* Inspector = nullptr;
};

TEST_F(InspectorTest, RectangleRowsAreSortedWithNestedBrushesAndNoEvents) {
  Inspector->SetSelectedObject(Shape);
  const std::vector<std::string> names = Names();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& A, const auto& B) {
    return CompareTextUtf8(A, B) < 0;
  }));
  for (const char* name : {"Align", "Fill", "Height", "Width", "Stroke"})
    EXPECT_NE(Row(name), nullptr) << name;
  // Events stay out of the list until SetShowEvents(true) is called, as the next test does.
  EXPECT_EQ(Row("OnClick"), nullptr);
  TzrTreeViewItem* fill = Row("Fill");
  EXPECT_FALSE(fill->GetIsExpanded());
  EXPECT_EQ(Label(fill), u"TzrBrush");
  // The nested rows exist while their parent is still collapsed, so they can be looked up without
  // expanding it.
  EXPECT_NE(Row("Color", fill), nullptr) << "the brush's own properties";
  // A nested row carries the object it belongs to, here the brush and not the rectangle, so an
  // edit reaches the right instance.
  EXPECT_EQ(Row("Color", fill)->GetTagObject(), Shape->GetFill());
  EXPECT_EQ(Label(Row("Height")), u"50");
  EXPECT_EQ(Label(Row("Align")), u"vaNone");
  EXPECT_EQ(Label(Row("Name")), u"Rect1");
}

TEST_F(InspectorTest, EventsOnlyForTheSelectedObjectAndDisabledNamesInAnyCase) {
  Inspector->SetShowEvents(true);
  Inspector->SetSelectedObject(Shape);
  ASSERT_NE(Row("OnClick"), nullptr);
  EXPECT_EQ(Label(Row("OnClick")), u"");
  // rfind with position 0 can only match at the start, so a result of 0 means the name begins with
  // "On" and any other result means it does not.
  for (const std::string& nested : Names(Row("Fill")))
    EXPECT_NE(nested.rfind("On", 0), 0u) << nested;
  Inspector->SetShowProperties(false);
  for (const std::string& name : Names()) EXPECT_EQ(name.rfind("On", 0), 0u) << name;
  Inspector->SetShowProperties(true);
  // The names are spelled in the wrong case on purpose: "wIDTH" must hide Width and "onclick" must
  // hide OnClick. One is a property and the other an event, so both kinds are filtered.
  TStringList disabled;
  disabled.Add("wIDTH");
  disabled.Add("onclick");
  Inspector->SetDisabledProperties(&disabled);
  EXPECT_EQ(Row("Width"), nullptr);
  EXPECT_EQ(Row("OnClick"), nullptr);
  EXPECT_NE(Row("Height"), nullptr);
}

TEST_F(InspectorTest, EditorsByKindWriteTheProperty) {
  std::vector<std::string> changed;
  Inspector->OnChangeProperty = [&](TObject*, const std::string& N) { changed.push_back(N); };
  Inspector->SetSelectedObject(Shape);
  Edit("Width");
  EXPECT_EQ(Inspector->Editor(), Inspector->GetEditBox());
  EXPECT_EQ(Inspector->GetEditBox()->GetText(), u"50");
  EXPECT_FALSE(TzrInspector::RowLabel(Row("Width"))->GetVisible()) << "the editor covers it";
  Type(u"80.5");
  EXPECT_FLOAT_EQ(Shape->GetWidth(), 80.5f);
  EXPECT_EQ(Label(Row("Width")), u"80.5");
  Edit("Align");
  EXPECT_EQ(Inspector->Editor(), Inspector->GetComboBox());
  EXPECT_TRUE(TzrInspector::RowLabel(Row("Width"))->GetVisible());
  // The list follows the order of the enumeration, so the ordinal of vaRight serves as the item
  // index. Choosing an item commits at once, without a call to Change.
  Inspector->GetComboBox()->SetItemIndex(int(vaRight));
  EXPECT_EQ(Shape->GetAlign(), vaRight);
  EXPECT_EQ(Label(Row("Align")), u"vaRight");
  // Leaving the Width row commits its text once more; filling the list
  // writes nothing.
  EXPECT_EQ(changed, (std::vector<std::string>{"Width", "Width", "Align"}));
}

TEST_F(InspectorTest, MovingToAnotherRowCommitsTheTypedText) {
  Inspector->SetSelectedObject(Shape);
  Edit("Height");
  // No Change follows, so only leaving the row can write the 33.
  Inspector->GetEditBox()->SetText(u"33");
  Edit("Width");
  EXPECT_FLOAT_EQ(Shape->GetHeight(), 33);
  EXPECT_EQ(Label(Row("Height")), u"33");
}

TEST_F(InspectorTest, TextThatDoesNotConvertRaisesAndChangesNothing) {
  Inspector->SetSelectedObject(Shape);
  Edit("Height");
  Inspector->GetEditBox()->SetText(u"tall");
  // Calling the commit directly brings the conversion error to the test. The property and the
  // label must both keep 50, so the conversion has to come before either is touched.
  EXPECT_THROW(Inspector->DoEditorChange(Inspector->GetEditBox()), EConvertError);
  EXPECT_FLOAT_EQ(Shape->GetHeight(), 50);
  EXPECT_EQ(Label(Row("Height")), u"50");
  // Leaving a row commits its text again, so the box is given text that converts.
  Inspector->GetEditBox()->SetText(u"50");
}

// Floats as the user reads and types them: under German number settings a
// float row's label and editor show the decimal comma, and the editor takes
// the comma (and "." as in every locale); a text with digit groups or no
// number is refused and changes nothing.
TEST_F(InspectorTest, FloatsShowAndTakeTheUsersDecimalSeparator) {
  // The locale is switched before the rows are filled, because the first label check already
  // expects the comma in 12,5.
  TCommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "needs de_DE.UTF-8";
  Shape->SetWidth(12.5f);
  Inspector->SetSelectedObject(Shape);
  EXPECT_EQ(Label(Row("Width")), u"12,5");
  Edit("Width");
  EXPECT_EQ(Inspector->GetEditBox()->GetText(), u"12,5");
  struct TCase {
    std::u16string Typed;
    float Width;
  };
  // The last case combines surrounding spaces, a decimal comma and an exponent: 7,5e1 is 7.5 times
  // 10, so 75.
  for (const TCase& c : {TCase{u"80,25", 80.25f}, TCase{u"33.5", 33.5f}, TCase{u" 7,5e1 ", 75}}) {
    Type(c.Typed);
    EXPECT_FLOAT_EQ(Shape->GetWidth(), c.Width) << UTF16ToUTF8(c.Typed);
    // The label repeats the text as typed and is not formatted anew from the number: "33.5" keeps
    // its point and " 7,5e1 " its spaces.
    EXPECT_EQ(Label(Row("Width")), c.Typed);
  }
  // The first text mixes a group point with a decimal comma, the second has two commas and the
  // third is no number. The width stays at 75, left by the last accepted text above.
  for (const char16_t* refused : {u"1.234,5", u"2,5,0", u"abc"}) {
    Inspector->GetEditBox()->SetText(refused);
    EXPECT_THROW(Inspector->DoEditorChange(Inspector->GetEditBox()), EConvertError)
        << UTF16ToUTF8(refused);
    EXPECT_FLOAT_EQ(Shape->GetWidth(), 75);
  }
  Inspector->GetEditBox()->SetText(u"1");
}

TEST_F(InspectorTest, UpOnTheFirstAndDownOnTheLastRowDoNothing) {
  Inspector->SetSelectedObject(Shape);
  Inspector->SetSelected(Inspector->ItemByGlobalIndex(0));
  // Selecting a row also focuses its editor, so navigation keys arrive while an editor holds the
  // focus and the inspector has to sort them out.
  ASSERT_EQ(Scene.Focused, Inspector->Editor());
  // The key counts as used even where there is no row to move to, so it does not travel on to
  // another control.
  EXPECT_EQ(Press(VK_UP), 0) << "consumed";
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), 0);
  EXPECT_EQ(Press(VK_DOWN), 0);
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), 1);
  const int last = Inspector->GetGlobalCount() - 1;
  Inspector->SetSelected(Inspector->ItemByGlobalIndex(last));
  Press(VK_DOWN);
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), last);
  Press(VK_UP);
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), last - 1);
  // Keypad plus and minus open and close a row with nested rows.
  Edit("Fill");
  Press(107);
  EXPECT_TRUE(Row("Fill")->GetIsExpanded());
  Press(109);
  EXPECT_FALSE(Row("Fill")->GetIsExpanded());
}

TEST_F(InspectorTest, EditorOfARowScrolledOutIsTransparent) {
  Inspector->SetSelectedObject(Shape);
  Show();
  Edit("Align");
  TzrVisualObject* editor = Inspector->Editor();
  EXPECT_EQ(editor->GetOpacity(), 1);
  EXPECT_GE(editor->GetPosition()->GetX(), Inspector->GetWidth() / 2) << "on the right half";
  const float y = editor->GetPosition()->GetY();
  // The offsets are relative: -150 moves the rows up and the +150 below brings them back to where
  // they were.
  Inspector->ScrollTo(0, -150);
  Show();
  // A row out of view hides its editor through opacity alone; the editor still moves with the row,
  // as the next check shows.
  EXPECT_EQ(editor->GetOpacity(), 0) << "scrolled above the top";
  EXPECT_LT(editor->GetPosition()->GetY(), y) << "it follows the row";
  Inspector->ScrollTo(0, 150);
  Show();
  EXPECT_EQ(editor->GetOpacity(), 1);
}

TEST_F(InspectorTest, EditButtonOpensTheDesignerOfTheObject) {
  Inspector->SetSelectedObject(Shape);
  Edit("Fill");
  ASSERT_EQ(Inspector->Editor(), Inspector->GetEditButton());
  EXPECT_EQ(Inspector->GetEditButton()->GetText(), u"Edit...");
  // The brush designer is shared and stays open after Click returns, so the test can inspect it
  // and must close it itself.
  Inspector->GetEditButton()->Click();
  ASSERT_NE(SharedBrushDesign(), nullptr);
  EXPECT_EQ(SharedBrushDesign()->GetBrush(), Shape->GetFill());
  SharedBrushDesign()->Close();
  auto* text = Make<TzrText>(0, 0);
  Inspector->SetSelectedObject(text);
  Edit("Font");
  // The hook takes the place of the user. It sees the dialog already filled from the text's font,
  // changes it, and returns true to accept, after which the values are written back to the font.
  FontDialogHook = [](TFontDialog& D) {
    EXPECT_EQ(D.GetFamily(), "Tahoma");
    D.SetFamily("Serif");
    D.SetSize(20);
    D.SetBold(true);
    return true;
  };
  Inspector->GetEditButton()->Click();
  EXPECT_EQ(text->GetFont()->GetFamily(), "Serif");
  EXPECT_EQ(text->GetFont()->GetSize(), 20);
  EXPECT_EQ(text->GetFont()->GetStyle(), zrFontBold);
  // The object is deleted while its Font row is still selected, the hardest moment for the
  // inspector: it must drop both the object and all its rows.
  delete text;
  EXPECT_EQ(Inspector->GetSelectedObject(), nullptr) << "a freed object leaves the inspector";
  EXPECT_EQ(Inspector->GetCount(), 0);
}

}  // namespace

namespace {

TEST_F(InspectorTest, NestedGradientOpensTheGradientDialogAndEndKeepsToTheTextBox) {
  Shape->GetFill()->SetStyle(zrBrushGradient);
  Inspector->SetSelectedObject(Shape);
  TzrTreeViewItem* fill = Row("Fill");
  fill->SetIsExpanded(true);
  // The row lies below Fill, where Edit does not look, so it is found through its parent and
  // selected directly.
  Inspector->SetSelected(Row("Gradient", fill));
  ASSERT_EQ(Inspector->Editor(), Inspector->GetEditButton());
  int opened = 0;
  // Plays the user in the dialog: pick the second point, recolour it, then report the change by
  // calling the handler. Returning mrOk accepts the result, which must then appear in the
  // rectangle's own gradient. The brush list is hidden because only a gradient is being edited.
  BrushDialogHook = [&](TzrBrushDesign& F) {
    ++opened;
    EXPECT_FALSE(F.brushList->GetVisible());
    F.gradEditor->SetCurrentPoint(1);
    F.gradEditor->GetGradient()->GetPoints()->GetPoint(1)->SetIntColor(0xFF00FF00);
    F.gradEditorChange(nullptr);
    return int(mrOk);
  };
  Inspector->GetEditButton()->Click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Shape->GetFill()->GetGradient()->GetPoints()->GetPoint(1)->GetIntColor(), 0xFF00FF00u);
  // End and Home move the caret of a text box, not the row.
  Edit("Height");
  const int at = Inspector->GetSelected()->GetGlobalIndex();
  // The key comes back unchanged, so the text box may still act on it, and the selected row stays
  // the same.
  EXPECT_EQ(Press(VK_END), VK_END);
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), at);
  Edit("Align");
  // Align is edited in a drop-down list, which leaves End to the inspector, so the selection jumps
  // to the last row.
  Press(VK_END);
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), Inspector->GetGlobalCount() - 1);
  Edit("Visible");
  Press(VK_HOME);
  EXPECT_EQ(Inspector->GetSelected()->GetGlobalIndex(), 0);
}

}  // namespace
