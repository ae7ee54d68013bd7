// The controls' published properties: values other than the constructors'
// are written and read back; the constructors' own values are not written.

#include <functional>
#include <memory>

#include "controls_fixture.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_brush.h"
#include "scene/zr_strings.h"
#include "tests/support/PublishedRoundTrip.h"

namespace {

TEST_F(ControlsTest, ControlsRoundTripTheirPublishedValues) {
  // A case names a class, changes some of its properties on an instance, and lists pieces of text
  // that the written form has to contain.
  const TPublishedCase cases[] = {
      {"TzrLabel",
       [](TzrObject* o) {
         auto* l = dynamic_cast<TzrLabel*>(o);
         l->SetText(u"速度 Speed");
         l->SetWordWrap(false);
         l->SetAutoTranslate(false);
         l->SetTextAlign(zrTextAlignFar);
       },
       {"WordWrap = False", "AutoTranslate = False", "TextAlign = zrTextAlignFar"}},
      {"TzrButton",
       [](TzrObject* o) {
         auto* b = dynamic_cast<TzrButton*>(o);
         b->SetDefault(true);
         b->SetModalResult(2);
         // StaysPressed goes before IsPressed, so that the pressed state is set on a button that
         // can stay down.
         b->SetStaysPressed(true);
         b->SetIsPressed(true);
         b->SetRepeatClick(true);
       },
       {"Default = True", "ModalResult = 2", "IsPressed = True", "RepeatClick = True"}},
      {"TzrSpeedButton",
       [](TzrObject* o) { dynamic_cast<TzrSpeedButton*>(o)->SetRepeatClick(false); },
       {"RepeatClick = False"}},
      {"TzrCornerButton",
       [](TzrObject* o) {
         auto* c = dynamic_cast<TzrCornerButton*>(o);
         // Sets are passed as bit masks in which the enumeration value is the bit number. One bit
         // set gives a list of one name in the text.
         c->SetCorners(1 << zrCornerTopLeft);
         c->SetSides(1 << zrSideTop | 1 << zrSideLeft);
         c->SetCornerType(zrCornerBevel);
       },
       {"Corners = [zrCornerTopLeft]", "CornerType = zrCornerBevel"}},
      {"TzrColorButton",
       [](TzrObject* o) {
         auto* c = dynamic_cast<TzrColorButton*>(o);
         // The colour is a string property, so its value stands in quotes in the text, unlike the
         // enumeration names of the other cases.
         c->SetColor("#FF102030");
         c->SetUseStandardDialog(false);
       },
       {"Color = '#FF102030'", "UseStandardDialog = False"}},
      {"TzrPopupBox",
       [](TzrObject* o) {
         auto* p = dynamic_cast<TzrPopupBox*>(o);
         // The items come before the index: with two entries, 1 selects the second.
         p->GetItems()->Add(u"Soft");
         p->GetItems()->Add(u"Hard");
         p->SetItemIndex(1);
       },
       {"ItemIndex = 1"}},
      {"TzrCalloutPanel",
       [](TzrObject* o) {
         auto* c = dynamic_cast<TzrCalloutPanel*>(o);
         c->SetCalloutPosition(zrCalloutLeft);
         // A negative offset checks that the sign survives; a whole number is written without a
         // fraction, as -8.
         c->SetCalloutOffset(-8);
       },
       {"CalloutPosition = zrCalloutLeft", "CalloutOffset = -8"}},
      {"TzrStatusBar",
       [](TzrObject* o) { dynamic_cast<TzrStatusBar*>(o)->SetShowSizeGrip(false); },
       {"ShowSizeGrip = False"}},
      {"TzrHudWindow",
       [](TzrObject* o) {
         auto* w = dynamic_cast<TzrHudWindow*>(o);
         // Any value but the constructor's would do here. The last check of this test relies on
         // that difference, expecting no StrokeThickness from an untouched window.
         w->SetStrokeThickness(3);
         w->SetShowCaption(false);
         w->SetButtonAlign(zrButtonAlignRight);
         w->SetTextAlign(zrTextAlignCenter);
         w->SetText(u"设置");
       },
       {"StrokeThickness = 3", "ShowCaption = False", "ButtonAlign = zrButtonAlignRight",
        "TextAlign = zrTextAlignCenter"}},
  };
  for (const TPublishedCase& c : cases) ExpectPublishedRoundTrip(c);
  // The temporary that owns the fresh window lives until the end of the full expression, so the
  // raw pointer stays valid while the text is made and searched.
  EXPECT_EQ(ObjectTextOf(FreshObject("TzrHudWindow").get()).find("StrokeThickness"), std::string::npos);
}

}  // namespace
