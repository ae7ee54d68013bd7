#pragma once
// The toolkit's editor forms (bitmap editor, path designer) read their
// layout strictly from their form resources and reach its components by name.

#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_form_components.h"

// Registers the classes the editor forms name (once) and reads the form
// resource ResName into Form; raises when an entry of it was skipped.
void ReadEditorForm(TComponent* Form, const std::string& ResName);
