#pragma once
// A bitmap of the given pixel format and size filled with one colour.

#include <memory>

#include "platform/vcl/Graphics.h"

inline std::unique_ptr<TBitmap> FilledBitmap(TPixelFormat f, int w, int h, TColor c) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(f);
  b->SetSize(w, h);
  b->GetCanvas()->GetBrush()->SetColor(c);
  b->GetCanvas()->FillRect(Rect(0, 0, w, h));
  return b;
}
