#pragma once
// The UI logic of the main dialog: its controls bound to the application's
// values and commands, and the conditions that enable them.
#include "app/DataflowElementList.h"

class App;

// Every element is owned by `owner`; E_OUTOFMEMORY ends the build, leaving
// the elements made so far with the owner.
HRESULT BuildMainDialogNetwork(App& app, CDataflowElementList& owner);

// The locale's time and decimal separators (':' and '.' unless the user's
// locale gives one character for each).
void GetLocaleSeparators(char* timeSeparator, char* decimalSeparator);
