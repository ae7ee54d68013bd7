/*
 * Fits the end first, then the start: 50..200 in 0..100 gives -100, then -50.
 */
#include "platform/vcl/InView.h"

double InViewShift(double Start, double End, double ViewStart, double ViewEnd) {
  double shift = End > ViewEnd ? ViewEnd - End : 0;
  if (Start + shift < ViewStart) shift = ViewStart - Start;
  return shift;
}
