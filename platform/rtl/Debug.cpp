/*
 * Hands debug texts to the error queue, UTF-16 ones converted to UTF-8 first.
 */
#include "platform/rtl/Debug.h"

#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/SysUtils.h"

void OutputDebugString(const std::string& text) { WriteErrorLine(text); }

void OutputDebugString(const std::u16string& text) { OutputDebugString(UTF16ToUTF8(text)); }
