#include "controls/SceneForms.h"

#include <map>

#include "controls/zr_text_control.h"
#include "scene/zr_font.h"
#include "scene/zr_scene_forms.h"

void ReadSceneForm(TComponent* Form, const std::string& ResName) {
  RegisterSceneFormClasses();
  const std::vector<std::string> errors = ReadFormResource(Form, ResName);
  if (!errors.empty()) throw Exception("Form " + ResName + ": " + errors.front());
}

void ShowSymbolFontCaption(TzrTextControl* Control) {
  // The symbols of "Wingdings" the program's forms use, by the letter that
  // selects them in that font.
  static const std::map<std::u16string, std::u16string> wingdings = {{u"v", u"\u2756"}};
  TzrFont* font = Control->GetFont();
  if (font->GetFamily() != "Wingdings") return;
  const auto symbol = wingdings.find(Control->GetText());
  if (symbol == wingdings.end()) return;
  // DejaVu Sans carries these symbols in its bold face only; the caption
  // starts the box's top left, where the frame leaves room for it.
  font->SetFamily("DejaVu Sans");
  font->SetStyle(zrFontBold);
  Control->SetTextAlign(zrTextAlignNear);
  Control->SetText(symbol->second);
}
