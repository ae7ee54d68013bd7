#pragma once
// A small window that says the program waits for something outside it, with
// a button that ends the wait; its close box ends the wait too. It holds no
// loop of its own: the code that waits lets it handle what the person did
// between its own looks (Turn).

#include <string>

typedef struct _GtkWidget GtkWidget;

class TWaitWindow {
 public:
  TWaitWindow() = default;
  ~TWaitWindow();
  TWaitWindow(const TWaitWindow&) = delete;
  TWaitWindow& operator=(const TWaitWindow&) = delete;

  // Shows the window centred on the screen, its button (Stop) in the
  // keyboard's focus; false where there is no display to show it on.
  bool Show(const std::string& Title, const std::string& Text, const std::string& Stop);
  // Handles what the person did in the window; false once the wait was
  // stopped there.
  bool Turn();
  // Whether the person stopped the wait, in any window shown so far.
  bool Stopped() const { return FStopped; }
  // Takes the window away, where one is shown.
  void Close();

 private:
  GtkWidget* FWindow = nullptr;
  bool FStopped = false;
};
