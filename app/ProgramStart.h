#pragma once
// The program's layers in the order they start and stop: the application
// object (GTK), the drawing layers, the scene toolkit (its classes
// registered) and the chart texts, the shape, effect and plot grid classes
// and the add-on widgets. The program entry, and whatever runs the program's
// window in process, go through these.

// Starts every layer and the application object, before any form is made.
void StartProgramLayers();
// Ends the application object and stops the layers, after the last form.
void StopProgramLayers();
