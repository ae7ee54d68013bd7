#pragma once
// The program's forms whose content is a scene read from a form resource:
// reading it strictly, reaching its components, and captions in symbol fonts.

#include <string>

#include "controls/zr_form_classes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_form_components.h"

class TzrTextControl;

// Registers those classes and reads the form resource ResName into Form;
// raises when an entry of it was skipped.
void ReadSceneForm(TComponent* Form, const std::string& ResName);

// A caption set in the "Wingdings" symbol font is shown as the symbol that
// font draws for it (its "v" is U+2756), from a face that has that glyph
// (DejaVu Sans Bold), at the start of the caption.
void ShowSymbolFontCaption(TzrTextControl* Control);
