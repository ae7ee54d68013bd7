// The main window's form and the forms of the information box and the
// progress window: every component the window's code and texts address
// exists with its class, where the layout places it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/SceneForms.h"
#include "controls/XwThreadTimer.h"
#include "controls/XwTimer.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "controls/zr_panels.h"
#include "controls/zr_plot_grid.h"
#include "controls/zr_tab_control.h"
#include "platform/rtl/Rtti.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_position.h"
#include "scene/zr_resources.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// Class holds the name of the run-time class itself: EveryComponentExistsWithItsClass compares it
// as text, so a component of a derived class does not pass for its base.
struct TNamed {
  std::string Name;
  std::string Class;
};

// Both ends belong to the run: stem "calcTextBox" with 7 and 9 adds calcTextBox7, calcTextBox8 and
// calcTextBox9. A first above last adds nothing.
void AddNumbered(std::vector<TNamed>& list, const std::string& stem, int first, int last,
                 const std::string& cls) {
  for (int k = first; k <= last; ++k) list.push_back({stem + std::to_string(k), cls});
}

// The list is put together from single names, numbered runs and groups that share a class. Its
// order has no meaning, since each entry is looked up by name. It does not name the whole form:
// Panel3 or Panel8, for example, are reached only by the layout test, and
// EveryComponentComesFromTheForm does the comparison with the form's text.
std::vector<TNamed> MainWindowComponents() {
  std::vector<TNamed> c = {{"ControlsScene", "TzoRurev"},
                           {"SceneStyle", "TzrResources"},
                           {"Backgroup", "TzrBackground"},
                           {"Panel1", "TzrPanel"},
                           {"ListBox1", "TzrListBox"},
                           {"ListBox2", "TzrListBox"},
                           {"Panel2", "TzrCalloutPanel"},
                           {"helpLayout", "TzrLayout"},
                           {"GroupBox1", "TzrGroupBox"},
                           {"GroupBox2", "TzrGroupBox"},
                           {"Circle1", "TzrCircle"},
                           {"Circle2", "TzrCircle"},
                           {"ColorKeyAnimation1", "TzrColorKeyAnimation"},
                           {"ColorKeyAnimation2", "TzrColorKeyAnimation"},
                           {"Label1", "TzrLabel"},
                           {"Label2", "TzrLabel"},
                           {"Label9", "TzrLabel"},
                           {"Label10", "TzrLabel"},
                           {"btnConnect", "TzrRoundButton"},
                           {"btnUpdate", "TzrButton"},
                           {"btnDefault", "TzrButton"},
                           {"StatusBar1", "TStatusBar"},
                           {"DevListBox", "TListBox"},
                           {"Timer1", "TXwTimer"},
                           {"ttMyThread", "TXwThreadTimer"},
                           {"XML", "TXMLDocument"},
                           {"web", "TWebBrowser"},
                           {"MainMenu1", "TMainMenu"},
                           {"SaveDialog1", "TSaveDialog"},
                           {"OpenDialog1", "TOpenDialog"},
                           {"imgLogo", "TzrImage"},
                           // Message areas, identity and firmware boxes.
                           {"eMessage", "TzrMemo"},
                           {"zrmMessage", "TzrMemo"},
                           {"sMessage", "TzrMemo"},
                           {"eController", "TzrTextBox"},
                           {"eHardware", "TzrTextBox"},
                           {"eFirmware", "TzrTextBox"},
                           {"tbController", "TzrTextBox"},
                           {"tbHardware", "TzrTextBox"},
                           {"tbFirmware", "TzrTextBox"},
                           {"cbFirmware", "TzrComboBox"},
                           {"scbFirmware", "TzrComboBox"},
                           {"lVersion", "TzrLabel"},
                           {"lbVersion", "TzrLabel"},
                           {"btnUpgrade", "TzrButton"},
                           {"btnUpgrade2", "TzrButton"},
                           {"btnScan", "TzrButton"},
                           {"gbChannel", "TzrGroupBox"},
                           {"Label8", "TzrLabel"},
                           // Channel tuning, analyzer, calculator and governor pages.
                           {"rbCW", "TzrRadioButton"},
                           {"rbCCW", "TzrRadioButton"},
                           {"btnRead", "TzrButton"},
                           {"btnWrite", "TzrButton"},
                           {"cbRed", "TzrCheckBox"},
                           {"cbGreen", "TzrCheckBox"},
                           {"cbBlue", "TzrCheckBox"},
                           {"lbColor", "TzrLabel"},
                           {"lbRotation", "TzrLabel"},
                           {"btnStart", "TzrButton"},
                           {"btnSave", "TzrButton"},
                           {"btnLoad", "TzrButton"},
                           {"btnPrint", "TzrButton"},
                           {"tabAnalyzer", "TzrTabControl"},
                           {"tabAnalyzerTable", "TzrTabItem"},
                           {"tabAnalyzerChart", "TzrTabItem"},
                           {"StringGrid1", "TzrStringGrid"},
                           {"StringGrid2", "TzrStringGrid"},
                           {"PlotGrid1", "TzrPlotGrid"},
                           {"calcTextBox16", "TzrCompoundTextBox"},
                           {"calcTextBox17", "TzrCompoundTextBox"},
                           {"calcLabel7", "TzrLabel"},
                           {"calcLabel10", "TzrLabel"},
                           {"calcLabel13", "TzrLabel"},
                           {"calcLabel16", "TzrLabel"},
                           {"tbPercent", "TzrTrackBar"},
                           {"nbPoles", "TzrNumberBox"},
                           {"rbDJC", "TzrRadioButton"},
                           {"nbDJC", "TzrNumberBox"},
                           {"nbZC", "TzrNumberBox"},
                           {"rbCB", "TzrRadioButton"},
                           {"nbCB", "TzrNumberBox"},
                           {"gbSelect", "TzrGroupBox"}};
  AddNumbered(c, "ListBoxItem", 1, 11, "TzrListBoxItem");
  AddNumbered(c, "tabLabel", 1, 11, "TzrLabel");
  AddNumbered(c, "tabImage", 1, 11, "TzrImage");
  AddNumbered(c, "tabLayout", 1, 13, "TzrLayout");
  // Labels 1, 2, 9 and 10 stand among the single names above. Label8 is in both places, which only
  // means that it is looked up twice.
  AddNumbered(c, "Label", 3, 8, "TzrLabel");
  AddNumbered(c, "lbLabel", 3, 7, "TzrLabel");
  AddNumbered(c, "cbChannel", 1, 8, "TzrCheckBox");
  AddNumbered(c, "rbChannel", 1, 8, "TzrRadioButton");
  // The calcTextBox numbers run on while the class changes, so the run is cut at each change: 1 to
  // 6 are TzrTextBox, 7 to 9 TzrComboTextBox, 10 to 15 TzrTextBox again, 16 and 17
  // TzrCompoundTextBox (among the single names above), 18 and 19 TzrTextBox. One run from 1 to 19
  // would expect the wrong class for five of them.
  AddNumbered(c, "calcTextBox", 1, 6, "TzrTextBox");
  AddNumbered(c, "calcTextBox", 7, 9, "TzrComboTextBox");
  AddNumbered(c, "calcTextBox", 10, 15, "TzrTextBox");
  AddNumbered(c, "calcTextBox", 18, 19, "TzrTextBox");
  // Of the labels above 6, only 7, 10, 13 and 16 are expected by class, each as a single name
  // above.
  AddNumbered(c, "calcLabel", 1, 6, "TzrLabel");
  AddNumbered(c, "nbRPM", 1, 3, "TzrNumberBox");
  for (const char* name : {"lblTH", "lblRPM", "lblPoles", "lblZC", "lblReRPM", "lblReTH",
                           "lblHighRPM", "lblLowRPM", "lblRightRPM", "lblTips"})
    c.push_back({name, "TzrLabel"});
  // Menu items are components of the form like the controls, so the same lookup finds them. Their
  // place in the menu is the concern of the MenuTree test.
  for (const char* name : {"File1",
                           "English1",
                           "Chinese1",
                           "N1",
                           "Export1",
                           "Import1",
                           "Print1",
                           "Style1",
                           "Default1",
                           "Modern1",
                           "Vista1",
                           "AIR1",
                           "Blend1",
                           "Extreme1",
                           "N2",
                           "Exit1",
                           "Device1",
                           "ESCSpeedController1",
                           "MotorChecker1",
                           "LCDProgramCard1",
                           "DATALINK1",
                           "DATALINK2",
                           "DATALINK3",
                           "DATALINK4",
                           "DATALINK5",
                           "Version1",
                           "Demo1",
                           "N3",
                           "Help1",
                           "Help2",
                           "Update1",
                           "DBUpdate",
                           "History1",
                           "About1",
                           "test1"})
    c.push_back({name, "TMenuItem"});
  return c;
}

// Finds a component by name and casts it to T; unlike the comparison of class names, the cast
// accepts derived classes too, so a base such as TzrVisualObject serves for many controls.
template <class T>
T* Named(const TComponent& form, const std::string& name) {
  // The cast gives null both for a name that is not there and for a component of another class, so
  // one check covers the two cases.
  auto* c = dynamic_cast<T*>(form.FindComponent(name));
  // This records a failure but does not end the test, and the null is then returned. A caller that
  // wants to go on past a missing component has to test the result, as ExpectPlace does.
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Position, width and height of a scene object as the form places it.
void ExpectPlace(const TComponent& form, const std::string& name, float x, float y, float w,
                 float h) {
  auto* o = Named<TzrVisualObject>(form, name);
  // The failure is already recorded with the name by Named; leaving here lets the places that
  // follow still be checked.
  if (!o) return;
  EXPECT_FLOAT_EQ(o->GetPosition()->GetX(), x) << name;
  EXPECT_FLOAT_EQ(o->GetPosition()->GetY(), y) << name;
  EXPECT_FLOAT_EQ(o->GetWidth(), w) << name;
  EXPECT_FLOAT_EQ(o->GetHeight(), h) << name;
}

// The one way the windows reach a component they need: a missing one, or
// one of another class, raises with the form's and the component's names.
TEST(MainWindowForm, ARequiredComponentIsThereOrNamed) {
  TComponent form;
  form.SetName("frmTest");
  // The form is passed as the owner, which is how a lookup by name on the form can reach the item.
  auto* box = new TMenuItem(&form);
  box->SetName("Box");
  EXPECT_EQ(SceneComponent<TMenuItem>(&form, "Box"), box);
  // "Box" exists but is a TMenuItem, not a TzrCheckBox; "Gone" was never made. Both must end in
  // the same message, for "Box": "Form frmTest: Box is missing or of another class".
  for (const char* name : {"Box", "Gone"}) {
    try {
      SceneComponent<TzrCheckBox>(&form, name);
      // Reached only when the call did not raise. Without it, a lookup that quietly returned
      // something would pass, because the check of the message stands in the handler alone.
      ADD_FAILURE() << name << " was found";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(),
                std::string("Form frmTest: ") + name + " is missing or of another class");
    }
  }
}

// Makes the whole window without an owner and looks up each listed name on it, then compares the
// class name exactly.
TEST(MainWindowForm, EveryComponentExistsWithItsClass) {
  TfrmInterface form(nullptr);
  for (const TNamed& c : MainWindowComponents()) {
    const TComponent* found = form.FindComponent(c.Name);
    // Ends the test at the first missing name, because the next line reads through the pointer.
    ASSERT_NE(found, nullptr) << c.Name;
    EXPECT_EQ(found->ClassType()->Name(), c.Class) << c.Name;
  }
}

// Checks the sizes as the form gives them, before anything is clicked. Many of the numbers depend
// on one another, so a change to one usually needs a change to its neighbours.
TEST(MainWindowForm, LayoutAndNonVisualComponents) {
  TfrmInterface form(nullptr);
  EXPECT_EQ(form.GetClientWidth(), 797);
  EXPECT_EQ(form.GetClientHeight(), 623);
  EXPECT_EQ(form.GetBorderStyle(), bsSingle);
  EXPECT_FLOAT_EQ(TPeer::Backgroup(form)->GetWidth(), 797);
  // The background takes what the status bar leaves of the client area: 623 less the bar's height
  // of 19 is 604.
  EXPECT_FLOAT_EQ(TPeer::Backgroup(form)->GetHeight(), 604);
  // The sizes of the panels fill the background: Panel1, Panel8 and Panel6 add up to its width,
  // 124 + 447 + 226 = 797, and Panel3 and Panel4 to its height, 524 + 80 = 604.
  EXPECT_FLOAT_EQ(Named<TzrVisualObject>(form, "Panel1")->GetWidth(), 124);
  EXPECT_FLOAT_EQ(Named<TzrVisualObject>(form, "Panel8")->GetWidth(), 447);
  EXPECT_FLOAT_EQ(Named<TzrVisualObject>(form, "Panel3")->GetHeight(), 524);
  EXPECT_FLOAT_EQ(Named<TzrVisualObject>(form, "Panel4")->GetHeight(), 80);
  EXPECT_FLOAT_EQ(Named<TzrVisualObject>(form, "Panel6")->GetWidth(), 226);
  // The two lists share one place, 8 from the left in a panel 124 wide: 8 + 108 + 8 = 124. They do
  // not cover each other because ListBox2 starts hidden, as checked below.
  ExpectPlace(form, "ListBox1", 8, 8, 108, 590);
  ExpectPlace(form, "ListBox2", 8, 8, 108, 590);
  ExpectPlace(form, "GroupBox1", 8, 0, 166, 74);
  ExpectPlace(form, "GroupBox2", 181, 0, 218, 74);
  ExpectPlace(form, "Panel2", 12, 8, 204, 590);
  EXPECT_FLOAT_EQ(TPeer::Circle1(form)->GetWidth(), 17);
  EXPECT_FLOAT_EQ(TPeer::Circle2(form)->GetWidth(), 16);
  EXPECT_EQ(TPeer::Circle1(form)->GetFill()->GetColor(), "#FF004A00");
  EXPECT_FALSE(TPeer::btnUpdate(form)->GetEnabled());
  EXPECT_FALSE(TPeer::btnDefault(form)->GetEnabled());
  EXPECT_FALSE(TPeer::ListBox2(form)->GetVisible());
  EXPECT_EQ(TPeer::Panel2(form)->GetCalloutWidth(), 10);
  EXPECT_EQ(TPeer::Panel2(form)->GetCalloutLength(), 11);
  EXPECT_EQ(TPeer::Panel2(form)->GetCalloutPosition(), zrCalloutLeft);
  // Only the first entry stands in the navigation list; the tags say the pages.
  ASSERT_EQ(TPeer::ListBox1(form)->Count(), 1);
  // With the one entry in ListBox1 this makes eleven, as many as there are ListBoxItem components
  // in the loop below.
  EXPECT_EQ(TPeer::ListBox2(form)->Count(), 10);
  // Names count from 1 and tags from 0: ListBoxItem1 carries tag 0 and ListBoxItem11 tag 10.
  for (int k = 1; k <= 11; ++k)
    EXPECT_EQ(Named<TComponent>(form, "ListBoxItem" + std::to_string(k))->GetTag(), k - 1);
  // The array counts from 0 while the names count from 1, so element 0 is tabLayout1, the one page
  // shown at the start. The message of the loop below adds 1 to give the number in the name.
  EXPECT_TRUE(TPeer::tabLayout(form)[0]->GetVisible());
  for (int k = 1; k < 13; ++k) EXPECT_FALSE(TPeer::tabLayout(form)[k]->GetVisible()) << k + 1;

  TStatusBar* bar = TPeer::StatusBar1(form);
  EXPECT_EQ(bar->GetHeight(), 19);
  EXPECT_EQ(bar->GetAlign(), alBottom);
  // The count is asserted first because the lines below reach the panels by index.
  ASSERT_EQ(bar->GetPanels()->Count(), 2);
  EXPECT_EQ(bar->GetPanels()->Panel(0)->GetWidth(), 500);
  EXPECT_EQ(bar->GetPanels()->Panel(1)->GetWidth(), 262);
  EXPECT_EQ(bar->GetPanels()->Panel(1)->GetAlignment(), taRightJustify);
  EXPECT_EQ(TPeer::Timer1(form)->GetInterval(), 100u);
  EXPECT_EQ(form.GetMenu(), TPeer::MainMenu1(form));
}

// Whether the object lies on the layout, at any depth.
bool OnLayout(TzrObject* object, const TzrObject* layout) {
  // The walk begins with the object itself, so a layout counts as lying on itself, and ends with
  // false once there is no further parent. Whether anything on the way is visible plays no part.
  for (TzrObject* o = object; o; o = o->GetParent())
    if (o == layout) return true;
  return false;
}

// Each fixed page holds the controls its code addresses, so that the
// navigation entry that shows the page shows them.
TEST(MainWindowForm, EveryFixedPageHoldsItsControls) {
  TfrmInterface form(nullptr);
  // Page is the number in the layout's name, from 1 to 13, not the index into the array.
  const struct {
    int Page;
    std::vector<std::string> Controls;
  } pages[] = {
      {1, {"imgLogo"}},
      {8,
       {"eController", "eHardware", "eFirmware", "cbFirmware", "lVersion", "btnUpgrade",
        "eMessage"}},
      {9,
       {"tabAnalyzer", "StringGrid1", "PlotGrid1", "btnStart", "btnSave", "btnLoad", "btnPrint"}},
      {10, {"calcTextBox1", "calcTextBox15", "calcTextBox16", "calcTextBox19", "calcLabel1"}},
      {11, {"tbPercent", "nbPoles", "rbDJC", "nbCB", "nbRPM1", "nbRPM3", "lblTips", "gbSelect"}},
      {12,
       {"tbController", "tbFirmware", "scbFirmware", "btnUpgrade2", "btnScan", "gbChannel",
        "cbChannel8", "zrmMessage"}},
      {13,
       {"rbChannel1", "rbChannel8", "rbCW", "rbCCW", "btnRead", "btnWrite", "cbBlue", "sMessage"}},
  };
  for (const auto& page : pages)
    for (const std::string& name : page.Controls) {
      // A missing control is recorded as a failure by Named and then passed over, so the rest of
      // the page is still checked.
      auto* control = Named<TzrVisualObject>(form, name);
      if (!control) continue;
      // Page 8, for example, is element 7 of the array, which is tabLayout8.
      EXPECT_TRUE(OnLayout(control, TPeer::tabLayout(form)[page.Page - 1]))
          << name << " on page " << page.Page;
    }
}

// A press on a navigation entry reaches the page switch: the entry's click
// shows its page.
TEST(MainWindowForm, NavigationEntriesShowTheirPages) {
  TfrmInterface form(nullptr);
  // Each pair is an entry's number and the page it must show. Entry 1 comes last on purpose of the
  // check: page 1 is visible from the start, so only after another page was shown does its click
  // prove a switch.
  const std::pair<int, int> entries[] = {{8, 8}, {9, 9}, {10, 10}, {1, 1}};
  for (const auto& [entry, page] : entries) {
    auto* item = Named<TzrListBoxItem>(form, "ListBoxItem" + std::to_string(entry));
    // Both the item and its handler are needed before the call: an entry with no click handler
    // fails here by number.
    ASSERT_TRUE(item && item->OnClick) << entry;
    // The handler is called directly with the entry as the sender, so the test needs no mouse
    // input and no window on the screen.
    item->OnClick(item);
    // All thirteen layouts are looked at after each click, on the same form. This shows that the
    // new page appears and also that the one shown before it is hidden again.
    for (int k = 1; k <= 13; ++k)
      EXPECT_EQ(TPeer::tabLayout(form)[k - 1]->GetVisible(), k == page) << entry << " " << k;
  }
}

// Outside the scene: the help column's web view out of sight, and the
// thread timer that nothing starts.
TEST(MainWindowForm, WebViewAndThreadTimer) {
  TfrmInterface form(nullptr);
  ASSERT_NE(TPeer::web(form), nullptr);
  EXPECT_EQ(TPeer::web(form)->GetParent(), form.Client());
  // The client area is 797 wide, so a left edge at 900 lies wholly beyond it; that is why
  // InsideParent is false below.
  EXPECT_EQ(TPeer::web(form)->GetLeft(), 900);
  EXPECT_EQ(TPeer::web(form)->GetTop(), 10);
  EXPECT_EQ(TPeer::web(form)->GetWidth(), 211);
  EXPECT_EQ(TPeer::web(form)->GetHeight(), 585);
  EXPECT_FALSE(TPeer::web(form)->InsideParent());
  ASSERT_NE(TPeer::DataLink(form).ttMyThread, nullptr);
  EXPECT_EQ(TPeer::DataLink(form).ttMyThread->GetInterval(), 2500u);
  EXPECT_FALSE(TPeer::DataLink(form).ttMyThread->GetEnabled());
  EXPECT_NE(TPeer::Updates(form).XML, nullptr);
}

// What the page code relies on: the firmware lists' style and rows, the
// analyzer tabs' pages and the grids' columns.
TEST(MainWindowForm, FirmwareListsAndAnalyzerTables) {
  TfrmInterface form(nullptr);
  for (TzrComboBox* list : {TPeer::cbFirmware(form), TPeer::scbFirmware(form)}) {
    EXPECT_EQ(list->GetResource(), "comboboxstyle") << list->GetName();
    EXPECT_FLOAT_EQ(list->GetItemHeight(), 19) << list->GetName();
  }
  EXPECT_EQ(TPeer::Analyzer(form).tabAnalyzer->TabCount(), 2);
  EXPECT_EQ(TPeer::Analyzer(form).tabAnalyzer->GetItemIndex(), 0);
  // Controls on a tab page have the page's layout as their parent, not the tab item itself. Both
  // grids share the table page, while the plot grid lies on the chart page.
  EXPECT_EQ(TPeer::Analyzer(form).StringGrid1->GetParent(),
            TPeer::Analyzer(form).tabAnalyzerTable->GetLayout());
  EXPECT_EQ(TPeer::Analyzer(form).StringGrid2->GetParent(),
            TPeer::Analyzer(form).tabAnalyzerTable->GetLayout());
  EXPECT_EQ(TPeer::Analyzer(form).PlotGrid1->GetParent(),
            TPeer::Analyzer(form).tabAnalyzerChart->GetLayout());
  EXPECT_TRUE(TPeer::Analyzer(form).StringGrid1->GetUseSmallScrollBars());
  EXPECT_FLOAT_EQ(TPeer::Analyzer(form).StringGrid1->GetRowHeight(), 21);
  EXPECT_EQ(TPeer::Analyzer(form).StringGrid1->GetRowCount(), 100);
  // The loop below takes the columns by index from 0 to 3, so another count must end the test
  // here.
  ASSERT_EQ(TPeer::Analyzer(form).StringGrid1->GetColumnCount(), 4);
  const float widths[] = {62, 148, 148, 148};
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(TPeer::Analyzer(form).StringGrid1->ColumnByIndex(i)->GetWidth(), widths[i])
        << i;
  EXPECT_EQ(TPeer::Analyzer(form).StringGrid1->ColumnByIndex(3)->GetHeader(), u"Current (A)");
  ASSERT_EQ(TPeer::Analyzer(form).StringGrid2->GetColumnCount(), 4);
  // A hidden column keeps its index and is still counted: StringGrid2 has four columns although
  // column 0 is not shown.
  EXPECT_FALSE(TPeer::Analyzer(form).StringGrid2->ColumnByIndex(0)->GetVisible());
  EXPECT_EQ(TPeer::Analyzer(form).StringGrid2->GetRowCount(), 4);
}

// Walks the menu from its root item, whose children are the entries of the menu bar, and compares
// names by position, so that a changed order fails as well as a missing entry.
TEST(MainWindowForm, MenuTree) {
  TfrmInterface form(nullptr);
  TMenuItem* bar = TPeer::MainMenu1(form)->Items();
  const std::vector<std::string> top = {"File1", "Device1", "Version1", "Help1"};
  // A different count ends the test, since the loop reads four entries by index, and so does the
  // later use of entry 1 as the device menu.
  ASSERT_EQ(bar->Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->Items(i)->GetName(), top[i]);
  const std::vector<std::string> modes = {"ESCSpeedController1", "MotorChecker1", "LCDProgramCard1",
                                          "DATALINK1",           "DATALINK2",     "DATALINK3",
                                          "DATALINK4",           "DATALINK5"};
  TMenuItem* device = bar->Items(1);
  ASSERT_EQ(device->Count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(device->Items(i)->GetName(), modes[i]);
    // The radio setting is what makes the modes exclude one another, which the change of the check
    // mark below depends on.
    EXPECT_TRUE(device->Items(i)->GetRadioItem());
  }
  EXPECT_TRUE(TPeer::ESCSpeedController1(form)->GetChecked());
  EXPECT_FALSE(TPeer::MotorChecker1(form)->GetVisible());
  // Checking a mode moves the one check mark of the group.
  TPeer::DATALINK3(form)->SetChecked(true);
  // This item was checked a few lines above and nothing here cleared it directly; checking
  // DATALINK3 did.
  EXPECT_FALSE(TPeer::ESCSpeedController1(form)->GetChecked());
  EXPECT_EQ(TPeer::Chinese1(form)->Parent()->GetName(), "File1");
  EXPECT_EQ(TPeer::Chinese1(form)->GetTag(), 1);
  EXPECT_EQ(TPeer::English1(form)->GetTag(), 2);
  EXPECT_EQ(TPeer::Demo1(form)->Parent(), TPeer::Version1(form));
  EXPECT_FALSE(TPeer::Demo1(form)->GetVisible());
  EXPECT_TRUE(Named<TMenuItem>(form, "Vista1")->GetChecked());
  EXPECT_FALSE(Named<TMenuItem>(form, "Style1")->GetVisible());
  EXPECT_FALSE(Named<TMenuItem>(form, "test1")->GetVisible());
  EXPECT_EQ(Named<TMenuItem>(form, "Help2")->Parent()->GetName(), "Help1");
}

// Both small windows are made with the main window as their owner, so it is declared first and, as
// a local object, destroyed last.
TEST(SmallWindowForms, InformationBoxAndProgressWindow) {
  TfrmInterface main(nullptr);
  TfrmInfo info(&main);
  EXPECT_EQ(info.GetClientWidth(), 314);
  EXPECT_EQ(info.GetClientHeight(), 152);
  EXPECT_EQ(info.GetBorderStyle(), bsDialog);
  EXPECT_EQ(info.GetCaption(), "提示信息");
  ExpectPlace(info, "Label1", 20, 30, 280, 60);
  // The button stands in the middle of the box: 117 plus half its width of 80 is 157, half of the
  // client width of 314.
  ExpectPlace(info, "btnOk", 117, 106, 80, 22);
  EXPECT_EQ(info.Label1->GetText(), u"信息");
  EXPECT_EQ(info.btnOk->GetText(), u"确定");
  // A button with a modal result closes a window shown modally and hands that result to the
  // caller, so the box needs this value for OK to end it.
  EXPECT_EQ(info.btnOk->GetModalResult(), mrOk);
  EXPECT_EQ(info.btnOk->ClassName(), "TzrRoundButton");

  TfrmProgress progress(&main);
  EXPECT_EQ(progress.GetClientWidth(), 350);
  EXPECT_EQ(progress.GetClientHeight(), 91);
  EXPECT_EQ(progress.GetBorderStyle(), bsNone);
  ExpectPlace(progress, "ProgressBar1", 22, 50, 304, 18);
  // The frame leaves one unit free at each side: 1 + 348 + 1 is the window's width of 350.
  ExpectPlace(progress, "GroupBox1", 1, -2, 348, 91);
  EXPECT_EQ(progress.Label1->GetText(), u"Progress Status:Please Waiting");
  EXPECT_FLOAT_EQ(progress.ProgressBar1->GetMax(), 100);
  // The bar starts at 33 of 100 as the form sets it; no progress has been reported at this point.
  EXPECT_FLOAT_EQ(progress.ProgressBar1->GetValue(), 33);
  // The frame's "Wingdings" "v" is that font's symbol, from a font that has it.
  EXPECT_EQ(progress.GroupBox1->GetText(), u"\u2756");
  EXPECT_NE(progress.GroupBox1->GetFont()->GetFamily(), "Wingdings");
}

// The window's components are those its form holds (named, or unnamed like
// the grids' columns), the udev monitor's helper and the timer that runs
// the picks held while the window was busy: nothing of
// the design is made in code.
TEST(MainWindowForm, EveryComponentComesFromTheForm) {
  // The path is joined at compile time from ESCTOOL_SOURCE_DIR, which the build has to define. If
  // the file cannot be opened, no line is read and the form's components then show up as extra, so
  // the test fails rather than passing on nothing.
  std::ifstream text(ESCTOOL_SOURCE_DIR "/resources/forms/frmInterface.txt");
  // Group 1 is the name, when there is one, and group 2 the class. "object Label1: TzrLabel" gives
  // "Label1" and "TzrLabel"; a line with a class alone leaves group 1 unmatched. The blanks
  // allowed at the end also cover a carriage return.
  const std::regex object(R"(^\s*object (?:(\w+): )?(\w+)\s*$)");
  // A multiset, because unnamed components are entered by class: several columns of one class must
  // be counted, not merged into one entry.
  std::multiset<std::string> expected = {"DeviceChangeTimer", "HeldClickTimer"};
  std::smatch match;
  for (std::string line; std::getline(text, line);)
    if (std::regex_search(line, match, object) && match[1] != "frmInterface")
      expected.insert(match[1].matched ? match[1].str() : match[2].str());
  // The form's own line is left out above because a form is not among the components it owns.
  TfrmInterface form(nullptr);
  std::multiset<std::string> owned;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const TComponent* c = form.Component(i);
    // The same rule as for the expected entries, the name or else the class, so that the two sets
    // can be compared.
    owned.insert(c->GetName().empty() ? c->ClassName() : c->GetName());
  }
  std::vector<std::string> extra, missing;
  // Needs sorted input, which a multiset gives, and respects counts: five of a class owned against
  // four expected leaves one in extra. The second call, with the sets exchanged, finds what the
  // form's text names and the window does not own.
  std::set_difference(owned.begin(), owned.end(), expected.begin(), expected.end(),
                      std::back_inserter(extra));
  std::set_difference(expected.begin(), expected.end(), owned.begin(), owned.end(),
                      std::back_inserter(missing));
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the names concerned.
  EXPECT_EQ(extra, std::vector<std::string>{}) << "made in code";
  EXPECT_EQ(missing, std::vector<std::string>{}) << "in the form but not made";
}

}  // namespace
