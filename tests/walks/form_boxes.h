#pragma once
// The objects of the shipped forms (resources/forms/*.txt, text object
// streams), read through the stream reader: what a walk that covers every
// box of a kind lists, so that a box added to a form is covered without a
// new test.

#include <string>
#include <vector>

namespace walk {

struct TFormObject {
  std::string Form;  // the file's name without ".txt"
  std::string Name;
  std::string Class;
  int Tag = 0;
  // The names of the objects it sits in, outermost first.
  std::vector<std::string> Owners;

  bool In(const std::string& Owner) const;
};

// Every named object of every form file, in stream order.
std::vector<TFormObject> FormObjects();

}  // namespace walk
