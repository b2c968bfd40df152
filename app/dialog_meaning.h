// What the main dialog means to a pupil who hears it rather than sees it: which controls make up
// each function row, the colour its curve is drawn in, and the Spanish words that name the rows,
// the graph, the panel and the notice. Read by whatever describes the dialog to assistive
// technology, in every build. Texts are Windows-1252, as every text of the program.
#ifndef GRAFEXP_DIALOG_MEANING_H
#define GRAFEXP_DIALOG_MEANING_H

#include <windows.h>

typedef struct DialogMeaning {
  int rowCount;
  const int* buttonIds;           // each row's button, first row first
  const int* aIds;                // each row's a box
  const int* bIds;                // each row's b box
  const COLORREF* colors;         // each row's curve colour
  const char* const* colorWords;  // each row's colour as said of its curve: "roja"
  const char* rowFormula;         // what a row's labels and boxes show together, a hyphen for minus
  const char* rowName;            // followed by the row's number: "Fila"
  const char* buttonName;         // after the row's name, followed by the colour word
  const char* aBoxName;           // after the row's name
  const char* bBoxName;           // after the row's name
  const char* graphName;          // the graph when its title cannot be read
  const char* titledGraphName;    // followed by the graph's title
  const char* noCurvesDrawn;      // the graph's description while it shows no curve
  const char* curvesDrawn;        // followed by the drawn curves, each as curveRowName, number, colour
  const char* curveRowName;
  const char* propertiesName;
  const char* noticeName;
  const char* instructionsName;
  const char* dialogDescription;  // how to use the dialog without seeing it
} DialogMeaning;

extern const DialogMeaning g_dialogMeaning;

#endif
