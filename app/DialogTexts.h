#pragma once
// The fixed texts of the desktop's dialogs (their buttons, with the letter
// Alt picks them by after "_", and the titles the program gives none of its
// own) in the language in force, from the language file's keys with their
// built-in defaults.

#include <functional>
#include <string>

#include "platform/vcl/Dialogs.h"

// The dialogs' texts in the words Text gives for the language file's keys.
TDialogTexts LanguageDialogTexts(const std::function<std::string(const char* key)>& Text);
