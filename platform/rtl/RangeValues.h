#pragma once
// The rules by which a value within a range settles: on a stepped range (a
// track bar's value) and on a range that wraps round (a spin box's value).
// The widgets apply them to what the user does; the parameter model applies
// them to what a device or a file holds, so both settle a value alike.

// Value rounded to the nearest multiple of Step, halves to the even one.
float RoundedToStep(float Value, float Step);

// Value rounded to Step when Step is not 0, then held within Min and Max;
// where Min passes Max, the value is Min.
float SteppedValue(float Value, float Min, float Max, float Step);

// Value on a range that wraps round: above Max it becomes Min, below Min it
// becomes Max. A range of decimals compares the values as shown with that
// many decimals (0 to 9); a range of whole numbers compares them as they are.
float WrappedValue(float Value, float Min, float Max, bool Decimal, int Decimals);
