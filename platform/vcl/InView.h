#pragma once
// Bringing a part of a scrolled content into its view.

// How far the content must move (positive: towards the end) for the span
// Start .. End to lie within the view ViewStart .. ViewEnd: as little as it
// takes, and its start in view where the span is longer than the view.
double InViewShift(double Start, double End, double ViewStart, double ViewEnd);
