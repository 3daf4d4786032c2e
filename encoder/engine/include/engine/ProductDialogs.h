#pragma once
// The Yes/No warning the product asks the user (the save dialog is the
// product's AskSaveFile).
#include "interfaces/ObjectFactory.h"

// A Yes/No box with the warning icon through the host's message-box service,
// or, when there is none, the framework's message-box road (which unattended
// runs and tests redirect); whether Yes was answered.
bool AskYesNo(IKSOObjectFactory* context, const char* caption, const char* text);
